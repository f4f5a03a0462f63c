#pragma once

#include "data/search_criteria.h"
#include "ui/patient_picker.h"

#include <QString>
#include <QStringList>

namespace tovra {

/// The patient screen's search fields.
struct PatientSearch {
    enum Sex { AnySex = 0, Male = 1, Female = 2 };

    qint64 patientId = 0;  ///< a patient picked in the drop-down; wins over the text
    QString text;          ///< trimmed search text
    qint64 doctor = 0;     ///< 0 for "All"
    qint64 insurance = 0;  ///< 0 for "All"
    Sex sex = AnySex;
};

/// The patient list's search, for the list and its print. The text is found anywhere in
/// the first name, the last name, the mobile number or the file number, ignoring case; a
/// patient picked in the drop-down wins over the text.
SearchCriteria PatientListCriteria(const PatientSearch& search);

/// The patient screen's type-to-pick drop-down: name, mobile and file number.
PatientPickerQuery PatientSearchPickerQuery();

/// The "Group By" choices in list order, and the patient list report of each.
const QStringList& PatientListGroupings();
int PatientListReportNumber(int groupingIndex);

}  // namespace tovra
