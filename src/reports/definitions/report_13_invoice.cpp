// Report 13, "INVOICE": each selected invoice under a heading with its number, date,
// patient, doctor and maker; its treatment lines, the gross amount, the discount and the
// net amount, then its payments (money paid back as a negative amount), the balance and
// the notes. Each invoice counts as one record.

#include "billing/invoice_totals.h"
#include "data/formats.h"
#include "reports/report_catalogue.h"

namespace tovra {
namespace {

// Keys read with every row, by position.
enum Key {
    // Each enumerator is the position of its expression in kKeys, so the two lists must change
    // together.
    kPart,  ///< 1 a treatment line, 2 a payment
    kItem,
    kQuantity,
    kPrice,
    kPaidOn,
    kPatientPart,
    kInsurerPart,
    kMode,
    kDiscount,
    kNotes,
    // From here on, the keys come from the invoice and its joined rows and are the same on every
    // row of one invoice; the code reads them from the invoice's first row.
    kNumber,
    kDate,
    kPatient,
    kFileNo,
    kInsurance,
    kInsuranceNo,
    kDoctor,
    kSpeciality,
    kMadeBy,
};

// The x. keys come from the union in report.from: on a payment row the item, quantity and price
// keys are null, and on a line row the payment keys are null.
const QStringList kKeys = {
    "x.part",
    "x.item",
    "x.qty",
    "x.price",
    "x.paid_on",
    "x.pat_part",
    "x.ins_part",
    "x.mode_name",
    "a.inv_discount",
    "a.inv_notes",
    "a.inv_number",
    "a.inv_date",
    "coalesce(p.patient_firstname, '') || ' ' || coalesce(p.patient_lastname, '')",
    "p.patient_regno",
    "i.ins_name",
    "p.patient_insurance_no",
    "coalesce(d.emp_firstname, '') || ' ' || coalesce(d.emp_lastname, '')",
    "s.dept_name",
    "coalesce(m.emp_firstname, '') || ' ' || coalesce(m.emp_lastname, '')",
};

// Builds one invoice's heading. The file number and speciality are added only when non-empty. The
// insurance number is added only when it is non-empty and IsNoInsurance is false for the company
// name.
QString Heading(const ReportRow& row)
{
    // A null key, such as one from a left join that found no row, becomes an empty string, so the
    // isEmpty tests also cover missing rows.
    const auto key = [&](Key k) { return row.keys[k].toString(); };
    QString heading = QStringLiteral("Invoice # %1 of %2 - Patient: %3")
                          .arg(key(kNumber), FormatStoredDate(row.keys[kDate]), key(kPatient));
    if (!key(kFileNo).isEmpty())
        heading += QStringLiteral(" (File # %1)").arg(key(kFileNo));
    heading += QStringLiteral(" - Insurance: %1").arg(key(kInsurance));
    if (!key(kInsuranceNo).isEmpty() && !IsNoInsurance(key(kInsurance)))
        heading += QStringLiteral(" # %1").arg(key(kInsuranceNo));
    heading += QStringLiteral(" - Doctor: %1").arg(key(kDoctor));
    if (!key(kSpeciality).isEmpty())
        heading += QStringLiteral(" (%1)").arg(key(kSpeciality));
    return heading + QStringLiteral(" - Made by: %1").arg(key(kMadeBy));
}

// Always prints two decimals, so a discount of 12.5 shows as 12.50.
QString PercentText(double percent)
{
    return QString::number(percent, 'f', 2);
}

/// The query gives the lines of each invoice, then its payments; each invoice becomes its
/// lines, its amounts, its payments, its balance and its notes.
void ArrangeAsInvoice(std::vector<ReportRow>& rows)
{
    std::vector<ReportRow> printed;
    // Each pass takes the run [first, end) of rows with an equal groupKey; orderBy starts with
    // a.inv_id, so one invoice's rows are contiguous.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].groupKey == rows[first].groupKey)
            ++end;
        const ReportRow& invoice = rows[first];
        const QString heading = Heading(invoice);
        bool firstLine = true;
        // Appends a printed row with four cells and the invoice's groupKey and heading. firstLine
        // is true only for the first row added for each invoice.
        const auto add = [&](const QVariant& item, const QVariant& quantity, const QVariant& price,
                             const QVariant& amount) {
            printed.push_back({{item, quantity, price, amount}, {}, invoice.groupKey, heading, 0, firstLine, {}});
            firstLine = false;
        };
        std::vector<InvoiceLine> lines;
        std::vector<InvoicePayment> payments;
        for (std::size_t i = first; i < end; ++i) {
            const auto& keys = rows[i].keys;
            // Treatment lines are both printed and kept in lines for the totals, in the query's
            // seq order.
            if (keys[kPart].toInt() == 1) {
                const InvoiceLine line{keys[kQuantity].toDouble(), Money::fromDb(keys[kPrice])};
                lines.push_back(line);
                add(keys[kItem], keys[kQuantity], line.price.toDb(), LineTotal(line).toDb());
            }
        }
        const double discount = invoice.keys[kDiscount].toDouble();
        const Money gross = GrossAmount(lines);
        const Money net = NetAmount(gross, discount);
        add(QStringLiteral("Gross"), {}, {}, gross.toDb());
        // The discount row prints the negated DiscountAmount, so it reads as a deduction between
        // Gross and Net.
        add(QStringLiteral("Discount %1 %").arg(PercentText(discount)), {}, {},
            (-DiscountAmount(gross, discount)).toDb());
        add(QStringLiteral("Net"), {}, {}, net.toDb());
        for (std::size_t i = first; i < end; ++i) {
            const auto& keys = rows[i].keys;
            if (keys[kPart].toInt() != 2)
                continue;
            const InvoicePayment payment{Money::fromDb(keys[kPatientPart]), Money::fromDb(keys[kInsurerPart])};
            payments.push_back(payment);
            const QString on = FormatStoredDate(keys[kPaidOn]);
            const QString mode = keys[kMode].toString();
            // The patient part is printed unless it is zero while the insurer part is not. A
            // payment of 0 and 50 prints one insurance row, 30 and 0 prints one patient row, 0 and
            // 0 prints one patient row of 0, and 30 and 50 prints two rows.
            if (!payment.patient.isZero() || payment.insurer.isZero()) {
                const QString what = payment.patient < Money() ? QStringLiteral("Paid back %1 (%2)")
                                                               : QStringLiteral("Paid by the patient %1 (%2)");
                add(what.arg(on, mode), {}, {}, payment.patient.toDb());
            }
            if (!payment.insurer.isZero())
                add(QStringLiteral("Paid by the insurance %1 (%2)").arg(on, mode), {}, {}, payment.insurer.toDb());
        }
        // ReceivedAmount is given every payment, including negative patient parts, before Balance
        // compares it with net.
        add(QStringLiteral("Balance"), {}, {}, Balance(net, ReceivedAmount(payments)).toDb());
        // Notes are trimmed, and notes that are blank after trimming add no row.
        const QString notes = invoice.keys[kNotes].toString().trimmed();
        if (!notes.isEmpty())
            add(notes, {}, {}, {});
        first = end;
    }
    rows = std::move(printed);
}

ReportDefinition InvoiceReport()
{
    ReportDefinition report;
    report.sources = {
        {"invoices", "invoices", "a"},
        {"patient_details", "patient_details", "p"},
        {"employees", "employees", "d"},
        {"employees_1", "employees", "m"},
        {"departments", "departments", "s"},
        {"patient_insurances", "patient_insurances", "i"},
    };
    // The subquery unions treatment lines (part 1) and payments (part 2) into the same ten
    // columns. The inner join therefore drops an invoice that has neither lines nor payments.
    report.from =
        "invoices a"
        " join (select l.inv_id, 1 as part, l.inv_transid as seq, t.treat_name as item, l.inv_qty as qty,"
        " l.inv_price as price, null as paid_on, null as pat_part, null as ins_part, null as mode_name"
        " from inv_treatments l left join treatments t on t.treatid = l.inv_treatid"
        " union all"
        " select y.inv_id, 2, y.inv_pay_id, null, null, null, y.inv_pay_date, y.inv_pay_pat, y.inv_pay_ins, pm.mode"
        " from inv_payments y left join payment_modes pm on pm.modeid = y.inv_pay_modeid) x on x.inv_id = a.inv_id"
        " left join patient_details p on p.patientid = a.inv_patientid"
        " left join employees d on d.empId = a.inv_doctorid"
        " left join employees m on m.empId = a.inv_madeby"
        " left join departments s on s.deptid = d.emp_dept"
        " left join patient_insurances i on i.insid = a.inv_insid";
    // Sorting by part puts every treatment line before every payment. Payments are then ordered by
    // date and then by id.
    report.orderBy = "a.inv_id, x.part, x.paid_on, x.seq";
    report.grouping = ReportGrouping{"Invoice", "a.inv_id", "a.inv_number"};
    report.keyExpressions = kKeys;
    // Every column is filled by ArrangeAsInvoice from the keys.
    report.columns = {
        {"Treatment", "null", ColumnFormat::Text, 3},
        {"Qty", "null", ColumnFormat::Number, 0.6},
        {"Price", "null", ColumnFormat::Amount, 1},
        {"Amount", "null", ColumnFormat::Amount, 1.1},
    };
    report.numbered = false;
    report.arrange = ArrangeAsInvoice;
    return report;
}

}  // namespace
}  // namespace tovra

// Registers the builder under report number 13.
TOVRA_REGISTER_REPORT(13, tovra::InvoiceReport)
