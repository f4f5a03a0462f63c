// The invoice list under the entry: the search panel, the list with its totals, and the
// prints of the listed selection.

#include "billing/invoice_screen.h"

#include "data/lookups.h"
#include "reports/print_report.h"
#include "ui/date_range.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tovra {
namespace {

// Captions of the Group by list. GroupingOf and followPrintBalanceRule compare the shown text with
// them, so changing a caption changes both what is listed and what it matches.
const QString kGroupNone = QStringLiteral("None");
const QString kGroupDoctor = QStringLiteral("Doctor");
const QString kGroupTreatment = QStringLiteral("Treatment");
const QString kGroupInsurance = QStringLiteral("Insurance");

// Lists the treatments of the department the doctor works in: a treatment belongs to a department
// through treat_parentid. The one bound value is the doctor's employee id.
const QString kDoctorTreatments = QStringLiteral(
    "select treatid as code, treat_name as name from treatments a, departments b, employees c "
    "where a.treat_parentid = b.deptid and b.deptid = c.emp_dept and empid = ? order by treat_name");

// Any text that matches none of the three named captions, None included, gives
// InvoiceGrouping::None.
InvoiceGrouping GroupingOf(const QString& caption)
{
    if (caption == kGroupDoctor)
        return InvoiceGrouping::Doctor;
    if (caption == kGroupTreatment)
        return InvoiceGrouping::Treatment;
    if (caption == kGroupInsurance)
        return InvoiceGrouping::Insurance;
    return InvoiceGrouping::None;
}

/// Refills a filter list and keeps the entry it showed.
void Refill(QComboBox* combo, const QString& sql, const QVariantList& binds = {})
{
    // The code shown before the refill is put back afterwards. If that code is no longer in the
    // list, the index is negative and the first entry is shown instead.
    const qint64 shown = SelectedCode(combo);
    FillCombo(combo, sql, binds, QStringLiteral("All"));
    SelectComboItem(combo, shown);
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
}

}  // namespace

QWidget* InvoiceScreen::buildSearchPanel()
{
    auto* frame = new QGroupBox(QStringLiteral(" Search "), this);
    frame->setObjectName(QStringLiteral("fra_Search"));
    searchPatient_ = textBox(QStringLiteral("txt_s_Patient"), {.maxLength = 100});
    // Only patients with a file number are offered. The header starts with a No column, so it
    // names five columns against the four selected, and each column has a width.
    searchPatients_ = new PatientPicker(searchPatient_,
                                        {.columns = QStringLiteral("patientid as \"PatientId\", patient_firstname || ' ' "
                                                                   "|| patient_lastname as \"Patient Name\", "
                                                                   "patient_mobileno as \"Mobile\", "
                                                                   "patient_regno as \"File #\""),
                                         .condition = QStringLiteral("patient_regno is not null"),
                                         .header = QStringLiteral("No|PatientId|Patient Name|Mobile|File #"),
                                         .widths = QStringLiteral("400|0|2300|1100|1000"),
                                         .matchesFileNumber = true},
                                        this);
    searchPatients_->setObjectName(QStringLiteral("grd_s_Patients"));
    // A picked row writes only the patient's name into the box, and the search later filters by
    // that text, not by the patient id. A negative row is ignored.
    connect(searchPatients_, &PatientPicker::picked, this, [this](int row) {
        if (row >= 0)
            searchPatients_->setTextQuietly(searchPatients_->value(row, QStringLiteral("Patient Name")).toString());
    });
    searchDoctor_ = dropDown(QStringLiteral("cmb_s_Doctor"));
    on(searchDoctor_, &QComboBox::activated, [this] { searchDoctorPicked(); });
    searchTreatment_ = dropDown(QStringLiteral("cmb_s_Treatment"));
    on(searchTreatment_, &QComboBox::activated, [this] { searchTreatmentPicked(); });
    searchInsurance_ = dropDown(QStringLiteral("cmb_s_Insurance"));
    searchMode_ = dropDown(QStringLiteral("cmb_s_PaymentMode"));
    searchStatus_ = dropDown(QStringLiteral("cmb_s_PaymentStatus"));
    searchFrom_ = NewDatePicker(QStringLiteral("dtp_s_DateFrom"), frame);
    searchTo_ = NewDatePicker(QStringLiteral("dtp_s_DateTo"), frame);
    // Both ends of the period start at today's date, so the first search lists today's invoices.
    SetDateRange(searchFrom_, searchTo_, QDate::currentDate(), QDate::currentDate());
    KeepDateOrder(searchFrom_, searchTo_);
    groupBy_ = dropDown(QStringLiteral("cmb_s_GroupBy"));
    groupBy_->addItems({kGroupNone, kGroupDoctor, kGroupTreatment, kGroupInsurance});
    on(groupBy_, &QComboBox::activated, [this] { followPrintBalanceRule(); });
    auto* searchButton = button(QStringLiteral("cmd_Search"), QStringLiteral("Search"), &InvoiceScreen::search);
    // Both prints use the search last run (listed_), not what the fields hold now. Only the
    // grouping is read from the Group by list at print time.
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"),
                               [this] { print(InvoicePrint::List); });
    printBalance_ = button(QStringLiteral("cmd_balance"), QStringLiteral("Print Balance"),
                           [this] { print(InvoicePrint::Balances); });

    auto* fields = new QGridLayout(frame);
    // Each caption goes in the given column and its control in the next one. The stretch below
    // widens columns 1, 3 and 5, which hold the controls of the first three caption pairs.
    const auto field = [&](int row, int column, const char* caption, QWidget* control) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, column);
        fields->addWidget(control, row, column + 1);
    };
    field(0, 0, "Patient Name", searchPatient_);
    field(1, 0, "Doctor", searchDoctor_);
    field(0, 2, "Treatment", searchTreatment_);
    field(1, 2, "Insurances", searchInsurance_);
    field(0, 4, "Mode", searchMode_);
    field(1, 4, "Status", searchStatus_);
    field(0, 6, "Date from", searchFrom_);
    field(1, 6, "Date to", searchTo_);
    field(0, 8, "Group by", groupBy_);
    fields->addWidget(searchButton, 0, 10);
    fields->addWidget(printButton, 1, 9);
    fields->addWidget(printBalance_, 1, 10);
    for (int column : {1, 3, 5})
        fields->setColumnStretch(column, 1);

    // Picking a row copies that invoice into the entry fields; the second callback clears the
    // entry form.
    grid_ = grid(QStringLiteral("grd_Invoice"), [this](int row) { pickInvoice(row); },
                 [this] { clearInvoiceForm(); });
    grid_->setMinimumHeight(140);
    return frame;
}

QLayout* InvoiceScreen::buildListTotals()
{
    // The leading stretch pushes the Total caption and its boxes to the right. The boxes are
    // read-only and are filled by loadInvoiceList.
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    const auto total = [&](const char* name, const char* caption) {
        QLineEdit* box = textBox(QString::fromLatin1(name), {.maxLength = 30});
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setToolTip(QString::fromLatin1(caption));
        totals->addWidget(box);
        return box;
    };
    totalFees_ = total("txt_Tot_Fee", "Fees");
    totalNet_ = total("txt_Tot_NetFee", "Net Fee");
    totalPaid_ = total("txt_Tot_Paid", "Paid");
    totalInsurancePaid_ = total("txt_Tot_Ins_Paid", "Ins Paid");
    totalBalance_ = total("txt_Tot_Balance", "Balance");
    return totals;
}

void InvoiceScreen::refillSearchLists()
{
    // Each filter keeps its choice through the refill. The treatment list depends on the doctor,
    // so it is refilled for the chosen doctor or emptied when none is chosen. The Print Balance
    // rule is then checked again, because the treatment selection may have changed.
    Refill(searchDoctor_, kDoctorsLookup);
    if (SelectedCode(searchDoctor_) > 0)
        Refill(searchTreatment_, kDoctorTreatments, {SelectedCode(searchDoctor_)});
    else
        searchTreatment_->clear();
    Refill(searchInsurance_,
           QStringLiteral("select insid as code, ins_name as name from patient_insurances order by insid"));
    Refill(searchMode_, QStringLiteral("select modeid as code, mode as name from payment_modes order by mode"));
    Refill(searchStatus_, QStringLiteral("select payment_statusid as code, payment_status as name from payment_status "
                                         "order by payment_status"));
    followPrintBalanceRule();
}

void InvoiceScreen::loadInvoiceList(const InvoiceSearch& search)
{
    // The search is kept so that later prints cover the listed invoices. The totals reader is
    // built from the same search before the grid is filled and read afterwards, so the five boxes
    // are computed for the same filter as the rows.
    listed_ = search;
    InvoiceListTotalsRead totalsRead(search);
    const BoundSql list = InvoiceListQuery(search);
    FillGrid(grid_, {list.sql, list.binds, kInvoiceListHeader, kInvoiceListWidths,
                     {{QStringLiteral("Fees"), CellFormat::Amount},
                      {QStringLiteral("Discount %"), CellFormat::Amount},
                      {QStringLiteral("Net Fee"), CellFormat::Amount},
                      {QStringLiteral("Paid"), CellFormat::Amount},
                      {QStringLiteral("Ins Paid"), CellFormat::Amount},
                      {QStringLiteral("Balance"), CellFormat::Amount},
                      {QStringLiteral("Date"), CellFormat::Date}},
                     kInvoiceListOrder});
    const InvoiceListTotals totals = totalsRead.totals();
    totalFees_->setText(totals.fees.formatted());
    totalNet_->setText(totals.net.formatted());
    totalPaid_->setText(totals.paid.formatted());
    totalInsurancePaid_->setText(totals.insurancePaid.formatted());
    totalBalance_->setText(totals.balance.formatted());
}

InvoiceSearch InvoiceScreen::enteredSearch() const
{
    // The patient filter is the typed text, not a picked id, so a name typed without the picker
    // still filters. The other filters are the codes of the chosen list entries.
    return {.from = searchFrom_->date(),
            .to = searchTo_->date(),
            .patientText = searchPatient_->text(),
            .doctor = SelectedCode(searchDoctor_),
            .treatment = SelectedCode(searchTreatment_),
            .insurance = SelectedCode(searchInsurance_),
            .mode = SelectedCode(searchMode_),
            .status = SelectedCode(searchStatus_)};
}

void InvoiceScreen::search()
{
    // The list and totals are reloaded even when nothing is found, so old rows are replaced before
    // the notice.
    loadInvoiceList(enteredSearch());
    sayWhenEmpty(grid_, QStringLiteral("No search result(s) found!"));
}

void InvoiceScreen::searchDoctorPicked()
{
    // The treatment list follows the doctor; with no doctor chosen it is emptied rather than
    // filled with every treatment.
    const qint64 doctor = SelectedCode(searchDoctor_);
    if (doctor > 0)
        FillCombo(searchTreatment_, kDoctorTreatments, {doctor}, QStringLiteral("All"));
    else
        searchTreatment_->clear();
    followPrintBalanceRule();
}

void InvoiceScreen::searchTreatmentPicked()
{
    // Choosing one treatment switches the grouping to Treatment, which keeps Print Balance
    // enabled; choosing All leaves the grouping as it was.
    if (SelectedCode(searchTreatment_) > 0)
        groupBy_->setCurrentText(kGroupTreatment);
    followPrintBalanceRule();
}

void InvoiceScreen::followPrintBalanceRule()
{
    // Print Balance is off only when one treatment is filtered under another grouping. For
    // example, a treatment with Group by Doctor disables it, and All treatments with any grouping
    // enables it.
    printBalance_->setEnabled(SelectedCode(searchTreatment_) <= 0 || groupBy_->currentText() == kGroupTreatment);
}

void InvoiceScreen::print(InvoicePrint kind)
{
    PrintReport(InvoiceListRequest(listed_, kind, GroupingOf(groupBy_->currentText())));
}

}  // namespace tovra
