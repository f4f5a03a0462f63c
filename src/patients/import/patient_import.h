#pragma once

#include "patients/import/patient_sheet.h"

#include <QList>
#include <QString>
#include <functional>

namespace tovra {

/// A sheet row that was not imported, and why.
struct SkippedRow {
    int number = 0;
    QString reason;
};

/// What an import did.
struct ImportSummary {
    int added = 0;
    int updated = 0;
    QList<SkippedRow> skipped;
    QString doctor;                 ///< name of the doctor the new patients were given
    bool doctorOneInactive = false; ///< doctor 1 is not an active doctor, so another was given
    bool numberedAutomatically = false;  ///< the clinic numbers files by hand
    QString firstFileNo;            ///< numbers of the new patients, first and last
    QString lastFileNo;
};

/// Called after each row with the rows done and the total.
using ImportProgress = std::function<void(int done, int total)>;

/// Stores the rows as patients, all in one transaction on the working database: all or
/// nothing. A row updates the title and sex of the one stored patient with the same first
/// name, last name and mobile number, and adds a new patient when there is none; a row that
/// matches two stored patients, or holds an unknown title or sex code, a mobile number with
/// other characters than digits, blanks, "+" and "-", or a text longer than its column, is
/// skipped with its reason. Empty cells take the defaults: title 1, last name "Null", sex 1,
/// mobile "0"; a row without a first name is skipped. New patients get the next file numbers
/// of the clinic's numbering mode (automatic "0000#" when it types them by hand), no
/// insurance (the company "None"), and doctor 1 when that is an active doctor, else the
/// active doctor first on the appointment board. Throws DbError, with nothing stored.
ImportSummary ImportPatients(const QList<PatientSheetRow>& rows, const ImportProgress& progress = {});

/// The summary as the window and the command show it, listing at most `listedSkips` of the
/// skipped rows.
QString DescribeImport(const ImportSummary& summary, int listedSkips);

}  // namespace tovra
