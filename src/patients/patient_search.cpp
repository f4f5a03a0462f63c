#include "patients/patient_search.h"

#include "data/search_text.h"

#include <QStringList>

namespace tovra {
namespace {

QString Field(const QString& column)
{
    return QStringLiteral("patient_details.") + column;
}

/// The typed text is sought in the full name, the mobile number and the file number, all
/// kept folded in one column (PatientSearchText), so case is ignored for every alphabet.
const QString kTextField = Field(QStringLiteral("patient_search"));

/// The list shows active patients only, and so does its print.
constexpr qint64 kActivePatient = 1;

struct Grouping {
    QString caption;
    int report;
};

const QList<Grouping> kGroupings = {
    {QStringLiteral("None"), 20},      {QStringLiteral("Doctor"), 22},
    {QStringLiteral("Insurance"), 24}, {QStringLiteral("Nationality"), 25},
    {QStringLiteral("Disease"), 21},   {QStringLiteral("Employer"), 23},
    {QStringLiteral("Referral"), 28},
};

}  // namespace

SearchCriteria PatientListCriteria(const PatientSearch& search)
{
    SearchCriteria criteria;
    criteria.chosen(Field(QStringLiteral("patient_status")), kActivePatient);
    if (search.patientId > 0)
        criteria.chosen(Field(QStringLiteral("patientid")), search.patientId);
    else
        criteria.contains({kTextField}, FoldedForSearch(search.text));
    criteria.chosen(Field(QStringLiteral("patient_doctor")), search.doctor);
    criteria.chosen(Field(QStringLiteral("patient_insurance")), search.insurance);
    criteria.chosen(Field(QStringLiteral("patient_sex")), search.sex);
    return criteria;
}

const QStringList& PatientListGroupings()
{
    static const QStringList captions = [] {
        QStringList list;
        for (const Grouping& grouping : kGroupings)
            list << grouping.caption;
        return list;
    }();
    return captions;
}

int PatientListReportNumber(int groupingIndex)
{
    return kGroupings.value(groupingIndex, kGroupings.first()).report;
}

PatientPickerQuery PatientSearchPickerQuery()
{
    return {.columns = QStringLiteral("patientid, patient_firstname || ' ' || patient_lastname as \"Name\", "
                                      "patient_mobileno as \"Mobile\", patient_regno as \"File #\""),
            .condition = QString(),
            .header = QStringLiteral("No|Patient Id|Patine Name|Mobile|File #"),
            .widths = QStringLiteral("400|0|1200|1000|800"),
            .matchesFileNumber = true};
}

}  // namespace tovra
