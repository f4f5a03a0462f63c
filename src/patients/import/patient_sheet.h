#pragma once

#include <QList>
#include <QString>

namespace tovra {

/// The sheet of a workbook that holds the patient list.
inline const QString kPatientSheetName = QStringLiteral("PatientDetails");

/// One patient row of the list: its row number in the file and the trimmed cells of the
/// columns f1 to f5, empty where the cell is.
struct PatientSheetRow {
    int number = 0;
    QString title;      ///< f1, a title code
    QString firstName;  ///< f2
    QString lastName;   ///< f3
    QString sex;        ///< f4, a sex code
    QString mobile;     ///< f5
};

/// The patient rows of a list: the sheet "PatientDetails" of an Excel 97-2003 (.xls) or
/// 2007+ (.xlsx) workbook, or a CSV file in UTF-8 (.csv), told apart by their content.
/// The first non-empty row names the columns: "f1" to "f7" (letter case aside), or the
/// captions "Title", "First Name" (or "Frist Name"), "Last Name", "Sex" and "Mobile" for f1
/// to f5; an empty name cell stands for "F" and its column's position, so the first column
/// of a sheet whose names are empty is f1. f6 and f7 are not used. Rows whose cells are all
/// empty are left out, and so are caption rows: rows whose title is "Title", first name
/// "Frist Name", last name "Last Name", sex "Sex" or mobile "Mobile".
/// Throws SheetError when the file cannot be read or lacks the sheet or one of f1 to f5.
QList<PatientSheetRow> ReadPatientSheet(const QString& path);

}  // namespace tovra
