/*
 * Turns a patient list file into PatientSheetRow values. KindOf judges the file by its first
 * bytes, so a workbook is recognised by its content whatever its suffix, and only a file that
 * matches neither signature falls back to the .csv suffix. ReadRows then hands the file to the
 * matching reader. ReadPatientSheet drops all-blank rows and takes the first remaining row as the
 * column names. It maps f1 to f5 to positions through ColumnPositions and copies the trimmed cells
 * at those positions from each later row, leaving out caption rows.
 */
#include "patients/import/patient_sheet.h"

#include "patients/import/csv_reader.h"
#include "patients/import/xls_reader.h"
#include "patients/import/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace tovra {
namespace {

constexpr int kUsedColumns = 5;  // f1 to f5

/// The captions of f1 to f5, as a caption row or a name row writes them.
const std::array<QStringList, kUsedColumns> kCaptions = {
    QStringList{QStringLiteral("Title")},
    QStringList{QStringLiteral("First Name"), QStringLiteral("Frist Name")},
    QStringList{QStringLiteral("Last Name")},
    QStringList{QStringLiteral("Sex")},
    QStringList{QStringLiteral("Mobile")},
};

const char* const kColumnMeanings[kUsedColumns] = {"title", "first name", "last name", "sex", "mobile"};

enum class FileKind { Xls, Xlsx, Csv };

FileKind KindOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("The file %1 cannot be opened: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reads at most 8 bytes; a shorter file matches neither signature and is judged by its suffix.
    const QByteArray start = file.read(8);
    if (start == QByteArray::fromHex("d0cf11e0a1b11ae1"))  // the compound file of .xls
        return FileKind::Xls;
    if (start.startsWith("PK\x03\x04"))  // the zip of .xlsx
        return FileKind::Xlsx;
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        return FileKind::Csv;
    throw SheetError(QStringLiteral("The file %1 is not an Excel workbook (.xls, .xlsx) or a CSV file (.csv).")
                         .arg(QDir::toNativeSeparators(path)));
}

SheetRows ReadRows(const QString& path)
{
    switch (KindOf(path)) {
    case FileKind::Xls:
        return ReadXlsSheet(path, kPatientSheetName);
    case FileKind::Xlsx:
        return ReadXlsxSheet(path, kPatientSheetName);
    case FileKind::Csv:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("The file %1 cannot be opened: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return ParseCsv(file.readAll());
}

bool IsBlank(const SheetRow& row)
{
    return std::all_of(row.cells.cbegin(), row.cells.cend(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

/// 0 to 4 for the names of f1 to f5 (or their captions), -1 for any other name.
int UsedColumnNamed(const QString& name, int position)
{
    // An empty name cell is named after its position, so in a names row ["", "First Name", ""]
    // position 0 becomes "F1" (f1) and position 2 becomes "F3" (f3).
    const QString trimmed = name.trimmed();
    const QString columnName = trimmed.isEmpty() ? QStringLiteral("F%1").arg(position + 1) : trimmed;
    for (int column = 0; column < kUsedColumns; ++column) {
        // A name matches either the code name fN or one of the column's captions, letter case
        // aside, and the first column in kCaptions order that matches wins.
        if (columnName.compare(QStringLiteral("f%1").arg(column + 1), Qt::CaseInsensitive) == 0 ||
            kCaptions[column].contains(columnName, Qt::CaseInsensitive))
            return column;
    }
    return -1;
}

/// Position in the row of each of f1 to f5.
std::array<int, kUsedColumns> ColumnPositions(const SheetRow& names)
{
    std::array<int, kUsedColumns> positions;
    positions.fill(-1);
    for (int position = 0; position < names.cells.size(); ++position) {
        const int column = UsedColumnNamed(names.cells.at(position), position);
        // Only the first cell naming a column counts, so a repeated name later in the row is
        // ignored; cells naming f6, f7 or anything else give -1 and are passed over.
        if (column >= 0 && positions[column] < 0)
            positions[column] = position;
    }
    // All of f1 to f5 must be present, so an empty names row fails here on f1.
    for (int column = 0; column < kUsedColumns; ++column) {
        if (positions[column] < 0)
            throw SheetError(QStringLiteral("The patient list has no column f%1 (%2): its first row must "
                                            "name the columns f1 to f7.")
                                 .arg(column + 1)
                                 .arg(QLatin1String(kColumnMeanings[column])));
    }
    return positions;
}

bool IsCaptionRow(const std::array<QString, kUsedColumns>& cells)
{
    for (int column = 0; column < kUsedColumns; ++column) {
        // Unlike the names row, this compares exactly and with letter case, and one matching cell
        // is enough; because kCaptions[1] holds both spellings, a first name of "First Name" or
        // "Frist Name" marks the row.
        if (kCaptions[column].contains(cells[column]))
            return true;
    }
    return false;
}

}  // namespace

QList<PatientSheetRow> ReadPatientSheet(const QString& path)
{
    SheetRows rows = ReadRows(path);
    // Blank rows are removed before the names row is taken, so leading empty rows never serve as
    // names.
    rows.removeIf(IsBlank);
    // With no rows left, an empty SheetRow is passed, which makes ColumnPositions throw for f1.
    const std::array<int, kUsedColumns> positions = ColumnPositions(rows.isEmpty() ? SheetRow{} : rows.takeFirst());

    QList<PatientSheetRow> patients;
    patients.reserve(rows.size());
    for (const SheetRow& row : std::as_const(rows)) {
        std::array<QString, kUsedColumns> cells;
        for (int column = 0; column < kUsedColumns; ++column)
            cells[column] = row.cells.value(positions[column]).trimmed();
        if (!IsCaptionRow(cells))
            patients.append({row.number, cells[0], cells[1], cells[2], cells[3], cells[4]});
    }
    return patients;
}

}  // namespace tovra
