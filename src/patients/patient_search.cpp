#include "patients/patient_search.h"

#include "data/helpers.h"
#include "reports/formula_text.h"

#include <QStringList>

namespace tovra {
namespace {

const QStringList kTextColumns = {
    QStringLiteral("patient_firstname"), QStringLiteral("patient_lastname"),
    QStringLiteral("patient_mobileno"), QStringLiteral("patient_regno")};

QString Field(const QString& column)
{
    return FormulaField(QStringLiteral("patient_details.") + column);
}

QString Equals(const QString& column, qint64 value)
{
    return Field(column) + u'=' + QString::number(value);
}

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

SqlFilter PatientListFilter(const PatientSearch& search)
{
    SqlFilter filter;
    const auto add = [&filter](const QString& condition, const QVariantList& binds) {
        filter.conditions += QStringLiteral(" and ") + condition;
        filter.binds << binds;
    };
    if (search.patientId > 0) {
        add(QStringLiteral("patientid = ?"), {search.patientId});
    } else if (!search.text.isEmpty()) {
        QStringList matches;
        QVariantList patterns;
        for (const QString& column : kTextColumns) {
            matches << QStringLiteral("lower(%1) like lower(?)%2").arg(column, kLikeEscape);
            patterns << ContainsPattern(search.text);
        }
        add(u'(' + matches.join(QStringLiteral(" or ")) + u')', patterns);
    }
    if (search.doctor > 0)
        add(QStringLiteral("patient_doctor = ?"), {search.doctor});
    if (search.insurance > 0)
        add(QStringLiteral("patient_insurance = ?"), {search.insurance});
    if (search.sex != PatientSearch::AnySex)
        add(QStringLiteral("patient_sex = ?"), {int(search.sex)});
    return filter;
}

QString PatientListFormula(const PatientSearch& search)
{
    QStringList clauses{Equals(QStringLiteral("patient_status"), kActivePatient)};
    if (search.patientId > 0) {
        clauses << Equals(QStringLiteral("patientid"), search.patientId);
    } else if (!search.text.isEmpty()) {
        QStringList matches;
        for (const QString& column : kTextColumns)
            matches << Field(column) + QStringLiteral(" like ") + FormulaContains(search.text);
        clauses << matches.join(QStringLiteral(" or "));  // FormulaAnd brackets each clause
    }
    if (search.doctor > 0)
        clauses << Equals(QStringLiteral("patient_doctor"), search.doctor);
    if (search.insurance > 0)
        clauses << Equals(QStringLiteral("patient_insurance"), search.insurance);
    if (search.sex != PatientSearch::AnySex)
        clauses << Equals(QStringLiteral("patient_sex"), search.sex);
    return FormulaAnd(clauses);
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
