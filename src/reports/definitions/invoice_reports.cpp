#include "reports/definitions/invoice_reports.h"

namespace tovra {
namespace {

/// An amount worked out in SQL, rounded half away from zero to the cent on both engines,
/// as whole cents.
QString Cents(const QString& expression)
{
    return QStringLiteral("cast(round(cast(%1 as numeric)) as bigint)").arg(expression);
}

/// `amount` less the invoice's discount, to the cent.
QString LessDiscount(const QString& amount)
{
    return Cents(QStringLiteral("%1 - %1 * coalesce(a.inv_discount, 0) / 100").arg(amount));
}

const QString kInvoiceNet = LessDiscount(QStringLiteral("s.gross"));
const QString kPatientPaid = QStringLiteral("coalesce(h.pat_paid, 0)");
const QString kInsurerPaid = QStringLiteral("coalesce(h.ins_paid, 0)");
const QString kBalance = QStringLiteral("%1 - %2 - %3").arg(kInvoiceNet, kPatientPaid, kInsurerPaid);

/// Every listed invoice with its gross amount (s) and what it received (h; an invoice
/// always has a payment row, but one without is shown as having received nothing rather
/// than left out, so the reminders' print of the invoices due shows all it lists).
const QString kInvoices = QStringLiteral(
    "invoices a"
    " join employees b on b.empid = a.inv_doctorid"
    " join patient_details c on c.patientid = a.inv_patientid"
    " join payment_modes e on e.modeid = a.inv_modeid"
    " join payment_status f on f.payment_statusid = a.inv_status"
    " join patient_insurances g on g.insid = a.inv_insid"
    " left join (select inv_id, sum(coalesce(inv_pay_pat, 0)) as pat_paid,"
    " sum(coalesce(inv_pay_ins, 0)) as ins_paid from inv_payments group by inv_id) h on h.inv_id = a.inv_id"
    " join (select inv_id, %1 as gross from inv_treatments group by inv_id) s on s.inv_id = a.inv_id")
                                .arg(Cents(QStringLiteral("sum(inv_qty * inv_price)")));

const QString kLineFees = Cents(QStringLiteral("t.inv_qty * t.inv_price"));
const QString kDoctorName = QStringLiteral("b.emp_firstname || ' ' || b.emp_lastname");

std::vector<ReportColumn> Columns(bool perLine)
{
    std::vector<ReportColumn> columns = {
        {"Invoice #", "a.inv_number", ColumnFormat::Text, 0.8},
        {"Date", "a.inv_date", ColumnFormat::Date, 0.9},
        {"Patient", "c.patient_firstname || ' ' || c.patient_lastname", ColumnFormat::Text, 1.5},
        {"Doctor", kDoctorName, ColumnFormat::Text, 1.4},
        {"Insurance", "g.ins_name", ColumnFormat::Text, 1.1},
        {"Mode", "e.mode", ColumnFormat::Text, 0.8},
        {"Status", "f.payment_status", ColumnFormat::Text, 1},
        {"Fees", perLine ? kLineFees : QStringLiteral("s.gross"), ColumnFormat::Amount, 0.9, true},
        {"Discount %", "a.inv_discount", ColumnFormat::Number, 0.7},
        {"Net Fee", perLine ? LessDiscount(kLineFees) : kInvoiceNet, ColumnFormat::Amount, 0.9, true},
    };
    if (perLine)
        columns.push_back({"Invoice Net", kInvoiceNet, ColumnFormat::Amount, 0.9});
    columns.push_back({"Paid", kPatientPaid, ColumnFormat::Amount, 0.9, !perLine});
    columns.push_back({"Ins Paid", kInsurerPaid, ColumnFormat::Amount, 0.9, !perLine});
    columns.push_back({"Balance", kBalance, ColumnFormat::Amount, 0.9, !perLine});
    return columns;
}

}  // namespace

ReportDefinition InvoiceReport(InvoiceGrouping grouping, InvoiceSelection selection)
{
    const bool perLine = grouping == InvoiceGrouping::Treatment;
    ReportDefinition report;
    report.sources = {
        {"invoices", "invoices", "a"},
        {"employees", "employees", "b"},
        {"patient_details", "patient_details", "c"},
        {"payment_modes", "payment_modes", "e"},
        {"payment_status", "payment_status", "f"},
        {"patient_insurances", "patient_insurances", "g"},
    };
    report.from = kInvoices;
    if (perLine) {
        report.from += QStringLiteral(" join inv_treatments t on t.inv_id = a.inv_id"
                                      " left join treatments tr on tr.treatid = t.inv_treatid");
        report.sources.push_back({"inv_treatments", "inv_treatments", "t"});
        report.sources.push_back({"treatments", "treatments", "tr"});
    } else {
        report.sources.push_back({"inv_treatments", "inv_treatments", "t", "t.inv_id = a.inv_id"});
    }
    if (selection == InvoiceSelection::WithBalance)
        report.condition = kBalance + QStringLiteral(" <> 0");

    QString groupOrder;
    switch (grouping) {
    case InvoiceGrouping::None: break;
    case InvoiceGrouping::Doctor:
        report.grouping = ReportGrouping{"Doctor", "a.inv_doctorid", kDoctorName};
        groupOrder = QStringLiteral("b.emp_firstname, b.emp_lastname, a.inv_doctorid, ");
        break;
    case InvoiceGrouping::Insurance:
        report.grouping = ReportGrouping{"Insurance", "a.inv_insid", "g.ins_name"};
        groupOrder = QStringLiteral("g.ins_name, a.inv_insid, ");
        break;
    case InvoiceGrouping::Treatment:
        report.grouping = ReportGrouping{"Treatment", "t.inv_treatid", "tr.treat_name"};
        groupOrder = QStringLiteral("tr.treat_name, t.inv_treatid, ");
        break;
    }
    report.orderBy = groupOrder + QStringLiteral("a.inv_date, a.inv_id") + (perLine ? ", t.inv_transid" : "");
    // The subqueries give one row per invoice.
    report.rowKey = perLine ? QStringList{"a.inv_id", "t.inv_transid"} : QStringList{"a.inv_id"};
    report.columns = Columns(perLine);
    report.orientation = QPageLayout::Landscape;
    return report;
}

}  // namespace tovra
