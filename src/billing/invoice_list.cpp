#include "billing/invoice_list.h"

#include "data/db_connection.h"
#include "data/dialect.h"
#include "data/formats.h"
#include "data/sql_text.h"
#include "reports/formula_text.h"

#include <QSqlQuery>

namespace tovra {
namespace {

QString LikeTyped(const QString& column)
{
    return QStringLiteral("lower(%1) like lower(?)").arg(column) + kLikeEscape;
}

/// How the listed rows get each invoice's line and payment sums.
enum class Sums {
    /// Each invoice's own, summed as its row is read: a page of the list costs its own rows.
    PerRow,
    /// Every invoice of the period's at once, grouped: cheaper when every row is read, as
    /// for the totals.
    GroupedOverPeriod,
};

/// Each invoice's sums in cents as the columns gross, whole_gross, pat_paid and ins_paid,
/// the tables joined for them and the conditions that keep the invoices with a line (of
/// the chosen treatment) and a payment, each with its binds.
struct InvoiceSums {
    BoundSql columns;
    BoundSql joins;
    BoundSql conditions;
};

InvoiceSums SumsOf(const InvoiceSearch& search, Sums sums)
{
    const bool oneTreatment = search.treatment > 0;
    const QVariantList treatment = oneTreatment ? QVariantList{search.treatment} : QVariantList{};
    const QString gross = RoundedToCents(oneTreatment ? QStringLiteral("sum(case when t.inv_treatid = ? then "
                                                              "t.inv_qty * t.inv_price end)")
                                             : QStringLiteral("sum(t.inv_qty * t.inv_price)"));
    const QString wholeGross = RoundedToCents(QStringLiteral("sum(t.inv_qty * t.inv_price)"));
    const QString joinedColumns = QStringLiteral("tl.gross, tl.whole_gross, pl.pat_paid, pl.ins_paid");
    if (JoinsLateralSubqueries()) {
        // The server sums each invoice as its row is read, for a page or a whole period:
        // misjudging how many invoices a period of text dates holds, its planner may join
        // the grouped sums of the period by a nested loop that sums them again per invoice.
        return {{joinedColumns, {}},
                {QStringLiteral("cross join lateral (select %1 as gross, %2 as whole_gross, count(%3) as lines "
                                "from inv_treatments t where t.inv_id = a.inv_id) tl "
                                "cross join lateral (select coalesce(sum(p.inv_pay_pat), 0) as pat_paid, "
                                "coalesce(sum(p.inv_pay_ins), 0) as ins_paid, count(*) as payments "
                                "from inv_payments p where p.inv_id = a.inv_id) pl ")
                     .arg(gross, wholeGross,
                          oneTreatment ? QStringLiteral("case when t.inv_treatid = ? then 1 end") : QStringLiteral("*")),
                 treatment + treatment},
                {QStringLiteral(" and tl.lines > 0 and pl.payments > 0"), {}}};
    }
    if (sums == Sums::PerRow) {
        const QString lines = QStringLiteral("(select %1 from inv_treatments t where t.inv_id = a.inv_id)");
        return {{QStringLiteral("%1 as gross, %2 as whole_gross, "
                                "(select coalesce(sum(p.inv_pay_pat), 0) from inv_payments p "
                                "where p.inv_id = a.inv_id) as pat_paid, "
                                "(select coalesce(sum(p.inv_pay_ins), 0) from inv_payments p "
                                "where p.inv_id = a.inv_id) as ins_paid")
                     .arg(lines.arg(gross), lines.arg(wholeGross)),
                 treatment},
                {},
                {QStringLiteral(" and exists (select 1 from inv_treatments t where t.inv_id = a.inv_id%1) "
                                "and exists (select 1 from inv_payments p where p.inv_id = a.inv_id)")
                     .arg(oneTreatment ? QStringLiteral(" and t.inv_treatid = ?") : QString()),
                 treatment}};
    }
    // Joining the sums keeps the invoices that have a line (of the treatment) and a payment.
    const QVariantList period{DbDate(search.from), DbDate(search.to)};
    return {{joinedColumns, {}},
            {QStringLiteral("join (select t.inv_id, %1 as gross, %2 as whole_gross from inv_treatments t "
                            "join invoices i on i.inv_id = t.inv_id where i.inv_date >= ? and i.inv_date <= ? "
                            "group by t.inv_id%3) tl on tl.inv_id = a.inv_id "
                            "join (select p.inv_id, coalesce(sum(p.inv_pay_pat), 0) as pat_paid, "
                            "coalesce(sum(p.inv_pay_ins), 0) as ins_paid from inv_payments p "
                            "join invoices i on i.inv_id = p.inv_id where i.inv_date >= ? and i.inv_date <= ? "
                            "group by p.inv_id) pl on pl.inv_id = a.inv_id ")
                 .arg(gross, wholeGross,
                      oneTreatment
                          ? QStringLiteral(" having sum(case when t.inv_treatid = ? then 1 else 0 end) > 0")
                          : QString()),
             treatment + period + treatment + period},
            {}};
}

/// A row each listed invoice names by a code of its own: an invoice is listed only when
/// its doctor, payment mode, status and insurer rows exist (and its patient's).
struct Lookup {
    const char* code;   ///< the invoice's column
    const char* table;  ///< with its alias
    const char* key;    ///< the table's column the code names, with the alias
    const char* shown;  ///< what the list shows of the row
    const char* as;
};
const Lookup kLookups[] = {
    {"inv_doctorid", "employees b", "b.empid", "coalesce(b.emp_firstname, '') || ' ' || coalesce(b.emp_lastname, '')",
     "doctor_name"},
    {"inv_modeid", "payment_modes e", "e.modeid", "e.mode", "mode"},
    {"inv_status", "payment_status f", "f.payment_statusid", "f.payment_status", "payment_status"},
    {"inv_insid", "patient_insurances g", "g.insid", "g.ins_name", "ins_name"},
};

/// `what` of the lookup's row for the invoice a: a subquery, not a join. A server plans a
/// join of four more tables far longer than it takes to read a page of the list.
QString OfLookupRow(const Lookup& lookup, const QString& what)
{
    return QStringLiteral("(select %1 from %2 where %3 = a.%4)")
        .arg(what, QLatin1String(lookup.table), QLatin1String(lookup.key), QLatin1String(lookup.code));
}

/// The searched invoices a, with their patient c: `columns` beside their sums (gross,
/// whole_gross, pat_paid, ins_paid in cents), those of the period with a line (of the
/// chosen treatment), a payment and a patient, narrowed by the search and `conditions`.
BoundSql SearchedInvoices(const InvoiceSearch& search, Sums sums, const QString& columns, const QString& conditions)
{
    const InvoiceSums sumsOf = SumsOf(search, sums);
    BoundSql rows{QStringLiteral("select %1, %2 from invoices a join patient_details c on a.inv_patientid = c.patientid "
                                 "%3where a.inv_date >= ? and a.inv_date <= ?%4%5")
                      .arg(columns, sumsOf.columns.sql, sumsOf.joins.sql, sumsOf.conditions.sql, conditions),
                  sumsOf.columns.binds + sumsOf.joins.binds};
    rows.binds << DbDate(search.from) << DbDate(search.to);
    rows.binds += sumsOf.conditions.binds;
    const QString typed = search.patientText.trimmed();
    if (!typed.isEmpty()) {
        rows.sql += QStringLiteral(" and (%1 or %2 or %3)")
                        .arg(LikeTyped(QStringLiteral(
                                 "coalesce(c.patient_firstname, '') || ' ' || coalesce(c.patient_lastname, '')")),
                             LikeTyped(QStringLiteral("c.patient_mobileno")),
                             LikeTyped(QStringLiteral("c.patient_insurance_no")));
        for (int i = 0; i < 3; ++i)
            rows.binds << ContainsPattern(typed);
    }
    const std::pair<const char*, qint64> chosen[] = {{"a.inv_doctorid", search.doctor},
                                                     {"a.inv_insid", search.insurance},
                                                     {"a.inv_modeid", search.mode},
                                                     {"a.inv_status", search.status}};
    for (const auto& [column, code] : chosen) {
        if (code > 0) {
            rows.sql += QStringLiteral(" and %1 = ?").arg(QLatin1String(column));
            rows.binds << code;
        }
    }
    return rows;
}

/// The listed invoices with their amounts in cents, before the net and balance are worked
/// out from them.
BoundSql ListedRows(const InvoiceSearch& search, Sums sums)
{
    QString columns = QStringLiteral(
        "a.inv_id, a.inv_doctorid, a.inv_patientid, a.inv_modeid, a.inv_madeby, a.inv_status, a.inv_insid, "
        "a.inv_number, a.inv_discount, a.inv_date, a.inv_notes, c.patient_insurance_no, "
        "coalesce(c.patient_firstname, '') || ' ' || coalesce(c.patient_lastname, '') as patient_name");
    QString lookupsExist;
    for (const Lookup& lookup : kLookups) {
        columns += QStringLiteral(", %1 as %2").arg(OfLookupRow(lookup, QLatin1String(lookup.shown)),
                                                    QLatin1String(lookup.as));
        lookupsExist += QStringLiteral(" and %1 is not null").arg(OfLookupRow(lookup, QStringLiteral("1")));
    }
    return SearchedInvoices(search, sums, columns, lookupsExist);
}

QString Net(const QString& gross)
{
    return RoundedToCents(QStringLiteral("%1 - %1 * inv_discount / 100").arg(gross));
}

BoundSql ListQuery(const InvoiceSearch& search, Sums sums)
{
    const BoundSql rows = ListedRows(search, sums);
    return {QStringLiteral("select inv_id as \"Id\", inv_doctorid as \"DoctorId\", inv_patientid as \"PatientId\", "
                           "inv_modeid as \"ModeId\", inv_madeby as \"MadeBy\", inv_status as \"StatusId\", "
                           "inv_insid as \"InsId\", inv_number as \"Invoice #\", doctor_name as \"Doctor\", "
                           "patient_name as \"Patient\", gross as \"Fees\", %1 as \"Discount %\", "
                           "%2 as \"Net Fee\", pat_paid as \"Paid\", ins_paid as \"Ins Paid\", "
                           "%3 - pat_paid - ins_paid as \"Balance\", inv_date as \"Date\", mode as \"Mode\", "
                           "payment_status as \"Status\", ins_name as \"Insurance\", inv_notes as \"Nots\", "
                           "patient_insurance_no as \"InsNo\" from (%4) listed")
                .arg(RoundedToCents(QStringLiteral("inv_discount * 100")), Net(QStringLiteral("gross")),
                     Net(QStringLiteral("whole_gross")), rows.sql),
            rows.binds};
}

/// The sums of the listed rows.
BoundSql TotalsQuery(const InvoiceSearch& search)
{
    if (!GroupsBeforeLookups()) {
        const BoundSql list = ListQuery(search, Sums::GroupedOverPeriod);
        return {QStringLiteral("select sum(\"Fees\"), sum(\"Net Fee\"), sum(\"Paid\"), sum(\"Ins Paid\"), "
                               "sum(\"Balance\") from (%1) listed_rows")
                    .arg(list.sql),
                list.binds};
    }
    // The searched invoices summed by their lookup codes, then the sums of the codes whose
    // rows exist added up: the lookups are read for a few groups, not for each invoice.
    QStringList codes;
    QString columns = QStringLiteral("a.inv_discount");
    QString lookupsJoined;
    for (const Lookup& lookup : kLookups) {
        const QLatin1String code(lookup.code);
        codes << code;
        columns += QStringLiteral(", a.") + code;
        lookupsJoined += QStringLiteral(" join %1 on %2 = by_codes.%3")
                             .arg(QLatin1String(lookup.table), QLatin1String(lookup.key), code);
    }
    const BoundSql rows = SearchedInvoices(search, Sums::GroupedOverPeriod, columns, QString());
    return {QStringLiteral("select sum(fees), sum(net), sum(paid), sum(ins_paid), sum(balance) from "
                           "(select %1, sum(gross) as fees, sum(%2) as net, sum(pat_paid) as paid, "
                           "sum(ins_paid) as ins_paid, sum(%3 - pat_paid - ins_paid) as balance "
                           "from (%4) searched group by %1) by_codes%5")
                .arg(codes.join(QStringLiteral(", ")), Net(QStringLiteral("gross")), Net(QStringLiteral("whole_gross")),
                     rows.sql, lookupsJoined),
            rows.binds};
}

SideRead ReadTotalsAside(const InvoiceSearch& search)
{
    const BoundSql totals = TotalsQuery(search);
    return SideRead(totals.sql, totals.binds);
}

}  // namespace

const QString kInvoiceListHeader = QStringLiteral(
    "No|Id|DoctorId|PatientId|ModeId|MadeBy|StatusId|InsId|Invoice #|Doctor|Patient|Fees|Discount %|Net Fee|Paid|"
    "Ins Paid|Balance|Date|Mode|Status|Insurance|Nots|InsNo");
const QList<KeyColumn> kInvoiceListOrder = {{QStringLiteral("Date"), Qt::DescendingOrder},
                                            {QStringLiteral("Id"), Qt::DescendingOrder}};
const QString kInvoiceListWidths =
    QStringLiteral("400|0|0|0|0|0|0|0|1300|2000|2000|1200|1200|1500|1200|1200|1500|1500|1000|2000|2000|0|0");

BoundSql InvoiceListQuery(const InvoiceSearch& search)
{
    return ListQuery(search, Sums::PerRow);
}

InvoiceListTotalsRead::InvoiceListTotalsRead(const InvoiceSearch& search) : sums_(ReadTotalsAside(search)) {}

InvoiceListTotals InvoiceListTotalsRead::totals()
{
    const QVariantList sums = sums_.row();
    return {Money::fromDb(sums.value(0)), Money::fromDb(sums.value(1)), Money::fromDb(sums.value(2)),
            Money::fromDb(sums.value(3)), Money::fromDb(sums.value(4))};
}

int InvoiceReportNumber(InvoicePrint print, InvoiceGrouping grouping)
{
    const bool list = print == InvoicePrint::List;
    switch (grouping) {
    case InvoiceGrouping::None: return list ? 14 : 2;
    case InvoiceGrouping::Doctor: return list ? 15 : 3;
    case InvoiceGrouping::Treatment: return list ? 17 : 5;
    case InvoiceGrouping::Insurance: return list ? 16 : 4;
    }
    return 0;
}

QString InvoiceSelection(const InvoiceSearch& search)
{
    const QString date = FormulaField(QStringLiteral("invoices.inv_date"));
    QString selection = date + QStringLiteral(">=") + FormulaDate(search.from) + QStringLiteral(" and ") + date +
                        QStringLiteral("<=") + FormulaDate(search.to);
    const QString typed = search.patientText.trimmed();
    if (!typed.isEmpty()) {
        const QString like = QStringLiteral(" like ") + FormulaContains(typed);
        selection += QStringLiteral(" and (") + FormulaField(QStringLiteral("patient_details.patient_firstname")) +
                     u'+' + FormulaText(QStringLiteral(" ")) + u'+' +
                     FormulaField(QStringLiteral("patient_details.patient_lastname")) + like + QStringLiteral(" or ") +
                     FormulaField(QStringLiteral("patient_details.patient_mobileno")) + like + QStringLiteral(" or ") +
                     FormulaField(QStringLiteral("patient_details.patient_insurance_no")) + like + u')';
    }
    const std::pair<const char*, qint64> chosen[] = {{"invoices.inv_doctorid", search.doctor},
                                                     {"inv_treatments.inv_treatid", search.treatment},
                                                     {"invoices.inv_insid", search.insurance},
                                                     {"invoices.inv_modeid", search.mode},
                                                     {"invoices.inv_status", search.status}};
    for (const auto& [field, code] : chosen) {
        if (code > 0)
            selection += QStringLiteral(" and ") + FormulaField(QLatin1String(field)) + u'=' + QString::number(code);
    }
    return selection;
}

ReportRequest InvoiceListRequest(const InvoiceSearch& search, InvoicePrint print, InvoiceGrouping grouping)
{
    return {.number = InvoiceReportNumber(print, grouping),
            .selection = InvoiceSelection(search),
            .dateFromText = FormulaDateText(search.from),
            .dateToText = FormulaDateText(search.to)};
}

}  // namespace tovra
