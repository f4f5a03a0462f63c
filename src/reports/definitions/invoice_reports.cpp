#include "reports/definitions/invoice_reports.h"

#include "data/sql_text.h"

namespace tovra {
namespace {

/// `amount` less the invoice's discount, to the cent.
QString LessDiscount(const QString& amount)
{
    return RoundedToCents(QStringLiteral("%1 - %1 * coalesce(a.inv_discount, 0) / 100").arg(amount));
}

/// Each invoice's own sums, worked out for its row alone: a chunk of a long report costs its
/// own rows, however many invoices the clinic holds.
const QString kGross = RoundedToCents(QStringLiteral(
    "(select sum(il.inv_qty * il.inv_price) from inv_treatments il where il.inv_id = a.inv_id)"));
const QString kInvoiceNet = LessDiscount(kGross);
const QString kPatientPaid =
    QStringLiteral("(select coalesce(sum(ip.inv_pay_pat), 0) from inv_payments ip where ip.inv_id = a.inv_id)");
const QString kInsurerPaid =
    QStringLiteral("(select coalesce(sum(ip.inv_pay_ins), 0) from inv_payments ip where ip.inv_id = a.inv_id)");
const QString kBalance = QStringLiteral("%1 - %2 - %3").arg(kInvoiceNet, kPatientPaid, kInsurerPaid);
/// An invoice is listed once it has a line; one without a payment row is shown as having
/// received nothing rather than left out, so the reminders' print of the invoices due shows
/// all it lists.
const QString kHasLine =
    QStringLiteral("exists (select 1 from inv_treatments il where il.inv_id = a.inv_id)");

const QString kInvoices = QStringLiteral(
    "invoices a"
    " join employees b on b.empid = a.inv_doctorid"
    " join patient_details c on c.patientid = a.inv_patientid"
    " join payment_modes e on e.modeid = a.inv_modeid"
    " join payment_status f on f.payment_statusid = a.inv_status"
    " join patient_insurances g on g.insid = a.inv_insid");

const QString kLineFees = RoundedToCents(QStringLiteral("t.inv_qty * t.inv_price"));
const QString kDoctorName = QStringLiteral("b.emp_firstname || ' ' || b.emp_lastname");

std::vector<ReportColumn> Columns(bool perLine)
{
    std::vector<ReportColumn> columns = {
        {"Invoice #", "a.inv_number", ColumnFormat::Text, 1.4},
        {"Date", "a.inv_date", ColumnFormat::Date, 0.9},
        {"Patient", "c.patient_firstname || ' ' || c.patient_lastname", ColumnFormat::Text, 1.5},
        {"Doctor", kDoctorName, ColumnFormat::Text, 1.4},
        {"Insurance", "g.ins_name", ColumnFormat::Text, 1.4},
        {"Mode", "e.mode", ColumnFormat::Text, 1.1},
        {"Status", "f.payment_status", ColumnFormat::Text, 1.1},
        {"Fees", perLine ? kLineFees : kGross, ColumnFormat::Amount, 0.9, true},
        {"Disc %", "a.inv_discount", ColumnFormat::Number, 0.7},
        {"Net Fee", perLine ? LessDiscount(kLineFees) : kInvoiceNet, ColumnFormat::Amount, 0.9, true},
    };
    // By treatment, these are the whole invoice's beside each of its lines: counted once.
    if (perLine)
        columns.push_back({"Invoice Net", kInvoiceNet, ColumnFormat::Amount, 0.9, true, true});
    columns.push_back({"Paid", kPatientPaid, ColumnFormat::Amount, 0.9, true, perLine});
    columns.push_back({"Ins Paid", kInsurerPaid, ColumnFormat::Amount, 0.9, true, perLine});
    columns.push_back({"Balance", kBalance, ColumnFormat::Amount, 0.9, true, perLine});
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
    QStringList conditions;
    if (!perLine)
        conditions << kHasLine;
    if (selection == InvoiceSelection::WithBalance)
        conditions << kBalance + QStringLiteral(" <> 0");
    report.condition = conditions.join(QStringLiteral(" and "));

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
    // The other tables join one row each, so these keys tell the rows apart.
    report.rowKey = perLine ? QStringList{"a.inv_id", "t.inv_transid"} : QStringList{"a.inv_id"};
    if (perLine)
        report.recordKey = QStringLiteral("a.inv_id");
    report.columns = Columns(perLine);
    report.orientation = QPageLayout::Landscape;
    // Thirteen columns, fourteen by treatment: the invoice number tells the rows apart, and
    // the names need the room.
    report.numbered = false;
    report.bodyPoints = perLine ? 7 : 8;
    return report;
}

}  // namespace tovra
