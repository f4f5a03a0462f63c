#pragma once

#include "ui/patient_picker.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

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

/// Conditions over patient_details, each starting with " and ", with their bound values.
struct SqlFilter {
    QString conditions;
    QVariantList binds;
};

/// The patient list's filter. The text is found anywhere in the first name, the last name,
/// the mobile number or the file number, ignoring case.
SqlFilter PatientListFilter(const PatientSearch& search);
/// The same selection as a report selection formula, active patients only as in the list.
QString PatientListFormula(const PatientSearch& search);

/// The patient screen's type-to-pick drop-down: name, mobile and file number.
PatientPickerQuery PatientSearchPickerQuery();

/// The "Group By" choices in list order, and the patient list report of each.
const QStringList& PatientListGroupings();
int PatientListReportNumber(int groupingIndex);

}  // namespace tovra
