/*
 * Runs the invoice entry screen. Picking a patient or opening from an appointment fills the
 * doctor, the speciality, the insurance and the offered treatments. Every change to the ticked
 * lines, the discount or the paid amount goes through computeInvoiceTotals, which fills Fees, Net
 * Fee, Balance and Status and then refreshes the buttons. Save stores a new invoice through
 * StoreInvoice. Picking a listed invoice loads it through LoadInvoice into edit mode, where Edit
 * rewrites it or stores a payment and Delete removes it. Filling the form runs under Loading and
 * picking_, so handlers fired by the filling neither prompt nor reload treatments midway.
 */
#include "billing/invoice_screen.h"

#include "app/globals.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "billing/invoice_record.h"
#include "billing/treatment_list.h"
#include "data/db_connection.h"
#include "data/lookups.h"
#include "data/query_rows.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/date_range.h"
#include "ui/fill.h"
#include "ui/patient_picker.h"
#include "ui/prompts.h"
#include "ui/stored_message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

// Every company, used for the cleared form.
const QString kAllCompanies =
    QStringLiteral("select insid as code, ins_name as name from patient_insurances order by insid");
// Takes two binds: the company standing for no insurance and the patient's own, so a patient can
// be billed only to one of these two.
const QString kPatientCompanies = QStringLiteral(
    "select insid as code, ins_name as name from patient_insurances where insid = ? or insid = ? order by ins_name");
const QString kModes = QStringLiteral("select modeid as code, mode as name from payment_modes order by mode");
const QString kEmployees = QStringLiteral(
    "select empid as code, emp_firstname || ' ' || emp_lastname as name from employees "
    "order by emp_firstname, emp_lastname");
const QString kInvoiceType = QStringLiteral("Invoice");
const QString kThankYou = QStringLiteral("Thank You!");

/// The patient drop-down of the entry and search boxes.
PatientPickerQuery InvoicePatients()
{
    // The alias "Insurnace" is read back by that exact spelling in patientPicked. Only patients
    // with a file number are offered, and the zero widths hide the key and insurance columns. The
    // header has one caption more than the query has columns, for the leading No.
    return {.columns = QStringLiteral(
                "patientid as \"PatientId\", patient_doctor as \"DoctorId\", patient_insurance as \"InsuranceId\", "
                "patient_firstname || ' ' || patient_lastname as \"Patient Name\", patient_mobileno as \"Mobile\", "
                "patient_regno as \"File #\", patient_insurance_no as \"Insurnace\""),
            .condition = QStringLiteral("patient_regno is not null"),
            .header = QStringLiteral("No|PatientId|DoctorId|InsuranceId|Patient Name|Mobile|File #|Insurance"),
            .widths = QStringLiteral("400|0|0|0|2300|1100|1000|0"),
            .matchesFileNumber = true};
}

// Both helpers return the box they change so they can wrap a textBox call.
QLineEdit* ReadOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    return box;
}

QLineEdit* AmountBox(QLineEdit* box)
{
    box->setAlignment(Qt::AlignRight);
    return box;
}

/// The discount as typed: digits and at most one ".", the first.
QString OneDecimalPoint(const QString& typed)
{
    const qsizetype point = typed.indexOf(u'.');
    if (point < 0)
        return typed;
    // Keeps everything up to and including the first point and strips any later points, so
    // "12.5.3" becomes "12.53".
    return typed.left(point + 1) + typed.mid(point + 1).remove(u'.');
}

}  // namespace

InvoiceScreen::InvoiceScreen() : EntryScreen(QStringLiteral("Invoices"))
{
    auto* layout = new QVBoxLayout;
    layout->addLayout(buildEntry());
    layout->addWidget(buildSearchPanel());
    layout->addWidget(grid_, 1);
    layout->addLayout(buildListTotals());
    setScreenLayout(layout);

    // The form is cleared first, so the appointment's patient, doctor and insurance are filled
    // over a fresh form.
    Guarded([this] {
        clearInvoiceForm();
        if (Booking.SelectedAppointmentId > 0)
            openFromAppointment();
    });
}

InvoiceScreen::~InvoiceScreen()
{
    // Resets the shared appointment link so the next invoice screen opened does not start from the
    // same appointment.
    Booking.SelectedAppointmentId = 0;
}

QLayout* InvoiceScreen::buildEntry()
{
    patient_ = textBox(QStringLiteral("txt_Patient"), {.maxLength = 100});
    patients_ = new PatientPicker(patient_, InvoicePatients(), this);
    patients_->setObjectName(QStringLiteral("grd_Patients"));
    // Picks arrive as a row of the drop-down, and a row below 0 clears the patient.
    connect(patients_, &PatientPicker::picked, this, [this](int row) { Guarded([&] { patientPicked(row); }); });
    on(patient_, &QLineEdit::textChanged, [this] { refreshButtons(); });
    doctor_ = dropDown(QStringLiteral("cmb_Doctor"));
    // activated fires only on a user choice, so selecting a doctor in code does not reload
    // treatments through here.
    on(doctor_, &QComboBox::activated, [this] { doctorPicked(); });
    speciality_ = ReadOnly(textBox(QStringLiteral("txt_Speciality")));
    insurance_ = dropDown(QStringLiteral("cmb_Insurance"));
    on(insurance_, &QComboBox::activated, [this] { insurancePicked(); });
    insuranceNo_ = ReadOnly(textBox(QStringLiteral("txt_InsuranceNo")));
    insuranceMark_ = new QLabel(QStringLiteral("*"), this);
    insuranceMark_->setObjectName(QStringLiteral("lbl_InsuranceMark"));
    insuranceMark_->setStyleSheet(QStringLiteral("color: red"));
    treatments_ = new TreatmentList(this);
    treatments_->setMinimumHeight(150);
    connect(treatments_, &TreatmentList::changed, this, [this] { Guarded([this] { computeInvoiceTotals(); }); });
    date_ = NewDatePicker(QStringLiteral("dtp_Date"), this);
    invoiceNo_ = textBox(QStringLiteral("txt_InvNo"), {.maxLength = 50});
    paymentMode_ = dropDown(QStringLiteral("cmb_PaymentMode"));
    madeBy_ = dropDown(QStringLiteral("cmb_MadeBy"));
    // currentIndexChanged also fires for selections made in code, so the buttons follow refilled
    // combos.
    for (QComboBox* combo : {paymentMode_, madeBy_})
        on(combo, &QComboBox::currentIndexChanged, [this] { refreshButtons(); });
    notes_ = textBox(QStringLiteral("txt_Notes"), {.maxLength = 250});
    screenType_ = dropDown(QStringLiteral("cmb_Scr_Type"));
    on(screenType_, &QComboBox::activated, [this] { screenTypeChosen(); });

    entryFrame_ = new QGroupBox(this);
    entryFrame_->setObjectName(QStringLiteral("fra_Invoice"));
    fees_ = AmountBox(ReadOnly(textBox(QStringLiteral("txt_Fees"))));
    discount_ = AmountBox(textBox(QStringLiteral("txt_Discount"), {.maxLength = 10, .keys = KeyKind::Decimal}));
    on(discount_, &QLineEdit::textChanged, [this] { discountTyped(); });
    netFee_ = AmountBox(ReadOnly(textBox(QStringLiteral("txt_NetFee"))));
    paid_ = AmountBox(textBox(QStringLiteral("txt_Paid"), {.maxLength = 20, .selectOnFocus = true}));
    // Editing the paid amount recomputes the balance and the status at once.
    on(paid_, &QLineEdit::textChanged, [this] { computeInvoiceTotals(); });
    historyButton_ = new QToolButton(this);
    historyButton_->setObjectName(QStringLiteral("cmd_History"));
    historyButton_->setText(QStringLiteral("..."));
    balance_ = AmountBox(ReadOnly(textBox(QStringLiteral("txt_Balance"))));
    paymentStatus_ = ReadOnly(textBox(QStringLiteral("txt_PaymentStatus")));
    auto* totals = new QHBoxLayout(entryFrame_);
    const auto total = [&](const char* caption, QWidget* box) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), entryFrame_));
        totals->addWidget(box, 1);
    };
    total("Fees", fees_);
    total("Discount %", discount_);
    total("Net Fees", netFee_);
    total("Paid", paid_);
    totals->addWidget(historyButton_);
    total("Balance", balance_);
    total("Status", paymentStatus_);

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &InvoiceScreen::add);
    save_ = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &InvoiceScreen::save);
    modify_ = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &InvoiceScreen::edit);
    view_ = button(QStringLiteral("cmd_view"), QStringLiteral("Print Invoice"), &InvoiceScreen::printInvoice);
    delete_ = button(QStringLiteral("cmd_Delete"), QStringLiteral("Delete"), &InvoiceScreen::remove);
    delete_->setEnabled(false);
    setModeButtons({save_}, {modify_, view_, delete_});

    auto* fields = new QGridLayout;
    const auto field = [&](int row, int column, const char* caption, QWidget* control) {
        // field gives its caption the required marking, while plain uses an ordinary label.
        fields->addWidget(requiredCaption(QString::fromLatin1(caption)), row, column);
        fields->addWidget(control, row, column + 1);
    };
    const auto plain = [&](int row, int column, const char* caption, QWidget* control) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, column);
        fields->addWidget(control, row, column + 1);
    };
    auto* insuranceNumber = new QHBoxLayout;
    insuranceNumber->addWidget(insuranceNo_, 1);
    insuranceNumber->addWidget(insuranceMark_);
    field(0, 0, "Patient Name", patient_);
    field(1, 0, "Doctor", doctor_);
    plain(2, 0, "Speciality", speciality_);
    field(3, 0, "Insurance ", insurance_);
    fields->addWidget(new QLabel(QStringLiteral("Insurance #"), this), 4, 0);
    fields->addLayout(insuranceNumber, 4, 1);
    // The treatment list spans all six rows of column 2.
    fields->addWidget(treatments_, 0, 2, 6, 1);
    plain(0, 3, "Date", date_);
    field(1, 3, "Invoice #", invoiceNo_);
    field(2, 3, "Payment Mode", paymentMode_);
    field(3, 3, "Made by", madeBy_);
    plain(4, 3, "Notes", notes_);
    fields->addWidget(screenType_, 5, 4);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(2, 3);
    fields->setColumnStretch(4, 2);

    auto* frames = new QStackedLayout;
    // StackAll keeps the totals frame and the payment frame both visible, one over the other,
    // instead of showing one page at a time.
    frames->setStackingMode(QStackedLayout::StackAll);
    frames->addWidget(entryFrame_);
    frames->addWidget(buildPaymentFrame());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {add, save_, modify_, view_, delete_})
        buttons->addWidget(b);

    auto* entry = new QVBoxLayout;
    entry->addLayout(fields);
    entry->addLayout(frames);
    entry->addWidget(history_);
    entry->addLayout(buttons);
    return entry;
}

bool InvoiceScreen::fieldsComplete() const
{
    // Fees and Net Fee are read back from their boxes, so a 100% discount that gives a net of 0.00
    // blocks both saving and editing. Every drop-down also needs a code above 0.
    return patientId_ > 0 && SelectedCode(doctor_) > 0 && SelectedCode(insurance_) > 0 &&
           SelectedCode(paymentMode_) > 0 && SelectedCode(madeBy_) > 0 && Money::parse(fees_->text()) > Money() &&
           Money::parse(netFee_->text()) > Money();
}

void InvoiceScreen::applyButtonRule()
{
    // The base rule runs first so that the delete right can override whatever it enabled.
    EntryScreen::applyButtonRule();
    if (!HasRight(kRightDeleteInvoice))
        delete_->setEnabled(false);
}

void InvoiceScreen::clearInvoiceForm()
{
    {
        // Loading marks the screen as loading while the boxes are refilled, which, for example,
        // stops discountTyped from prompting about the discount limit.
        const Loading quiet(*this);
        setMode(Mode::Add);
        editedId_ = 0;
        editedLines_.clear();
        paymentRows_ = 0;
        patientId_ = 0;
        patients_->setTextQuietly(QString());
        patients_->hide();
        FillCombo(doctor_, kDoctorsLookup, {}, QStringLiteral("Select"));
        specialityId_ = 0;
        speciality_->clear();
        refillSearchLists();
        FillCombo(insurance_, kAllCompanies, {}, QStringLiteral("Select"));
        patientInsuranceNo_.clear();
        showInsuranceNumber();
        date_->setDate(QDate::currentDate());
        // Only manual numbering lets the number be typed. Automatic modes show the next number,
        // which StoreInvoice may still replace.
        invoiceNo_->setEnabled(Clinic.InvoiceNoMode == kManualNumbering);
        invoiceNo_->setText(NextInvoiceNumber({Clinic.InvoiceNoMode, Clinic.InvoiceNoPrefix}));
        FillCombo(paymentMode_, kModes, {}, QStringLiteral("Select"));
        FillCombo(madeBy_, kEmployees, {}, QStringLiteral("Select"));
        notes_->setText(kThankYou);
        treatments_->fill({});
        for (QLineEdit* box : {fees_, discount_, paid_, patientPaid_, insurerPaid_})
            box->clear();
        paidDate_->setDate(QDate::currentDate());
        screenType_->clear();
        screenType_->addItem(kInvoiceType);
        // Called directly, since filling the drop-down in code raises no activated signal.
        screenTypeChosen();
        insurancePaid_->setChecked(false);
        insurancePaid_->setEnabled(false);
        history_->hide();
        loadPaymentHistory(0);
        computeInvoiceTotals();
        // The list is reloaded for the search period alone, without the other filters.
        loadInvoiceList({.from = searchFrom_->date(), .to = searchTo_->date()});
    }
    disableModeButtons();
}

void InvoiceScreen::add()
{
    // Dropping the appointment link means the new invoice is not marked against that appointment.
    Booking.SelectedAppointmentId = 0;
    clearInvoiceForm();
}

void InvoiceScreen::patientPicked(int row)
{
    // An empty pick, or a row without a patient key, clears the patient and the insurance number
    // but leaves the doctor and insurance as they were chosen.
    if (row < 0 || patients_->value(row, QStringLiteral("PatientId")).toLongLong() <= 0) {
        patientId_ = 0;
        patients_->setTextQuietly(QString());
        patientInsuranceNo_.clear();
        showInsuranceNumber();
        refreshButtons();
        return;
    }
    patientId_ = patients_->value(row, QStringLiteral("PatientId")).toLongLong();
    patients_->setTextQuietly(patients_->value(row, QStringLiteral("Patient Name")).toString());
    SelectComboItem(doctor_, patients_->value(row, QStringLiteral("DoctorId")).toLongLong());
    showSpeciality();
    patientInsuranceNo_ = patients_->value(row, QStringLiteral("Insurnace")).toString().trimmed();
    // The insurance list is narrowed to no insurance plus the patient's own company, with the
    // latter selected, before the treatments are loaded at its prices.
    fillPatientCompanies(patients_->value(row, QStringLiteral("InsuranceId")).toLongLong());
    showInsuranceNumber();
    loadTreatmentList();
}

void InvoiceScreen::fillPatientCompanies(qint64 company)
{
    FillCombo(insurance_, kPatientCompanies, {kNoInsuranceCompany, company}, QStringLiteral("Select"));
    SelectComboItem(insurance_, company);
}

void InvoiceScreen::doctorPicked()
{
    showSpeciality();
    // While pickInvoice fills the form, picking_ leaves the treatment load to that method's own
    // single call.
    if (!picking_)
        loadTreatmentList();
    refreshButtons();
}

void InvoiceScreen::showSpeciality()
{
    // Cleared first, so a doctor with no department row shows no speciality.
    specialityId_ = 0;
    speciality_->clear();
    const qint64 doctor = SelectedCode(doctor_);
    if (doctor <= 0)
        return;
    QSqlQuery query = DbConnection::exec(QStringLiteral("select deptid, dept_name from departments a, employees b "
                                                        "where a.deptid = b.emp_dept and empid = ?"),
                                         {doctor});
    if (NextRow(query)) {
        specialityId_ = query.value(0).toLongLong();
        speciality_->setText(query.value(1).toString());
    }
}

void InvoiceScreen::insurancePicked()
{
    showInsuranceNumber();
    if (!picking_)
        loadTreatmentList();
    refreshButtons();
}

void InvoiceScreen::showInsuranceNumber()
{
    // A company counts as insurance only when one is chosen and its text is not the no-insurance
    // company; only then are the number and the red mark shown.
    const bool insured = SelectedCode(insurance_) > 0 && !IsNoInsurance(insurance_->currentText());
    insuranceNo_->setText(insured ? patientInsuranceNo_ : QString());
    insuranceMark_->setVisible(insured);
}

void InvoiceScreen::loadTreatmentList()
{
    const qint64 company = SelectedCode(insurance_);
    const bool pricedByCompany = company > 0 && !IsNoInsurance(insurance_->currentText());
    // The edited invoice's stored lines are passed along; they are empty in add mode.
    treatments_->fill(OfferedTreatments(SelectedCode(doctor_), company, pricedByCompany), editedLines_);
    computeInvoiceTotals();
}

double InvoiceScreen::discount() const
{
    // Empty or unparsable text reads as 0.
    return discount_->text().toDouble();
}

void InvoiceScreen::discountTyped()
{
    const QString typed = OneDecimalPoint(discount_->text());
    if (typed != discount_->text())
        return discount_->setText(typed);  // comes back here with the corrected text
    // The limit is the session's discount limit, capped at 100. With a limit of 15, typing 20
    // prompts and resets the box to 15, which re-enters here and computes the totals. The check is
    // skipped while loading, so a stored invoice shows its discount as saved.
    const int limit = std::min(Session.DiscountLimit, 100);
    if (!loading() && discount() > limit) {
        prompts().information(
            QStringLiteral("Your not authorised to give the Discount more than %1%").arg(limit));
        return discount_->setText(QString::number(limit));
    }
    computeInvoiceTotals();
}

void InvoiceScreen::computeInvoiceTotals()
{
    std::vector<InvoiceLine> lines;
    for (const InvoiceLineEntry& line : treatments_->tickedLines())
        lines.push_back({line.quantity, line.price});
    // Each amount is shown in its box and the next step goes on from the box, to the cent.
    fees_->setText(GrossAmount(lines).formatted());
    net_ = NetAmount(Money::parse(fees_->text()), discount());
    netFee_->setText(net_.formatted());
    const Money balance = Balance(Money::parse(netFee_->text()), Money::parse(paid_->text()));
    balance_->setText(balance.formatted());
    // The status is judged from net_ and from the balance as shown.
    entryStatus_ = EntryStatus(net_, balance);
    paymentStatus_->setText(PaymentStatusText(entryStatus_));
    computePaymentPart();
    refreshButtons();
}

InvoiceEntry InvoiceScreen::typedInvoice() const
{
    // Only ticked lines are passed, and the status is the one the last totals computation chose.
    return {.number = invoiceNo_->text().trimmed(),
            .patient = patientId_,
            .doctor = SelectedCode(doctor_),
            .insurance = SelectedCode(insurance_),
            .date = date_->date(),
            .mode = SelectedCode(paymentMode_),
            .madeBy = SelectedCode(madeBy_),
            .discount = discount(),
            .paid = Money::parse(paid_->text()),
            .notes = notes_->text(),
            .status = entryStatus_,
            .lines = treatments_->tickedLines()};
}

void InvoiceScreen::save()
{
    if (!fieldsComplete())
        return;
    // In automatic modes this is the number shown, which may differ from the one stored, so both
    // go into the message.
    const QString shown = invoiceNo_->text().trimmed();
    if (shown.isEmpty()) {
        refuse(invoiceNo_, QStringLiteral("Type the Invoice Number"));
        return;
    }
    const StoredInvoice stored =
        StoreInvoice(typedInvoice(), {Clinic.InvoiceNoMode, Clinic.InvoiceNoPrefix}, Booking.SelectedAppointmentId);
    // The form stays filled on a taken number so the number can be corrected.
    if (stored.outcome == InvoiceWrite::NumberTaken) {
        refuse(invoiceNo_, QStringLiteral("The Invoice Number already exists"));
        return;
    }
    // The appointment is invoiced now: a further invoice must not mark it again.
    Booking.SelectedAppointmentId = 0;
    prompts().information(StoredMessage(QStringLiteral("Invoice #"), shown, stored.number));
    clearInvoiceForm();
}

void InvoiceScreen::edit()
{
    if (editedId_ <= 0 || !fieldsComplete())
        return;
    // When paymentChosen() holds, Edit goes to storePayment instead of rewriting the invoice.
    if (paymentChosen())
        return storePayment();
    const InvoiceWrite outcome = UpdateInvoice(editedId_, typedInvoice());
    if (outcome == InvoiceWrite::NumberTaken) {
        refuse(invoiceNo_, QStringLiteral("The Invoice Number already exists"));
        return;
    }
    // The form is cleared on both Done and Gone; only a taken number keeps the form for
    // correction.
    clearInvoiceForm();
    if (outcome == InvoiceWrite::Gone)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

void InvoiceScreen::remove()
{
    // The delete right is checked again here, not only through the disabled button.
    if (editedId_ <= 0 || !HasRight(kRightDeleteInvoice) ||
        !prompts().question(QStringLiteral("Are you sure to delete the invoice?")))
        return;
    const bool deleted = DeleteInvoice(editedId_);
    // The form is cleared whether or not the row was still there.
    clearInvoiceForm();
    if (!deleted)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Deleted successfully"));
}

void InvoiceScreen::printInvoice()
{
    if (editedId_ > 0)
        PrintReport(13, FormulaField(QStringLiteral("invoices.inv_id")) + u'=' + QString::number(editedId_));
}

void InvoiceScreen::openFromAppointment()
{
    // With no matching appointment and patient row, the form stays as it was cleared.
    const Loading quiet(*this);
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select a.app_patientid, a.app_doctor, "
                       "b.patient_firstname || ' ' || b.patient_lastname, b.patient_insurance, "
                       "b.patient_insurance_no from appointments a, patient_details b "
                       "where a.app_patientid = b.patientid and a.appid = ?"),
        {Booking.SelectedAppointmentId});
    if (!NextRow(query))
        return;
    patientId_ = query.value(0).toLongLong();
    patients_->setTextQuietly(query.value(2).toString());
    // Selecting the doctor in code raises no activated signal, so the speciality and treatments
    // come from the explicit calls below.
    SelectComboItem(doctor_, query.value(1).toLongLong());
    showSpeciality();
    patientInsuranceNo_ = query.value(4).toString().trimmed();
    fillPatientCompanies(query.value(3).toLongLong());
    showInsuranceNumber();
    loadTreatmentList();
}

void InvoiceScreen::pickInvoice(int row)
{
    // A row with no key clears the form; an invoice deleted meanwhile clears the form and says so.
    const qint64 id = grid_->value(row, QStringLiteral("Id")).toLongLong();
    if (id <= 0)
        return clearInvoiceForm();
    const std::optional<InvoiceRecord> invoice = LoadInvoice(id);
    if (!invoice) {
        clearInvoiceForm();
        return SayDeletedMeanwhile();
    }
    {
        const Loading quiet(*this);
        // picking_ goes back to false when this scope ends.
        const QScopedValueRollback picking(picking_, true);
        setMode(Mode::Edit);
        editedId_ = id;
        editedLines_ = invoice->lines;
        paymentRows_ = invoice->paymentRows;
        patientId_ = invoice->patient;
        patients_->setTextQuietly(invoice->patientName);
        patients_->hide();
        SelectComboItem(doctor_, invoice->doctor);
        showSpeciality();
        patientInsuranceNo_ = invoice->insuranceNumber;
        fillPatientCompanies(invoice->insurance);
        showInsuranceNumber();
        date_->setDate(invoice->date);
        invoiceNo_->setText(invoice->number);
        SelectComboItem(paymentMode_, invoice->mode);
        SelectComboItem(madeBy_, invoice->madeBy);
        notes_->setText(invoice->notes);
        // Shows up to 12 significant digits, so a stored 12.5 appears as 12.5 without padding.
        discount_->setText(QString::number(invoice->discount, 'g', 12));
        // Paid shows every payment received, both the patient and insurer parts, rather than the
        // invoice's own paid column.
        paid_->setText(invoice->received.formatted());
        // Discount and paid are already set, so the balance this load computes is the one
        // offerPayment reads next.
        loadTreatmentList();
        offerPayment(invoice->insurance, Money::parse(balance_->text()));
        loadPaymentHistory(id);
        computeInvoiceTotals();
    }
    // The buttons are refreshed once loading is over.
    refreshButtons();
}

TOVRA_REGISTER_SCREEN(frm_invoice, InvoiceScreen)

}  // namespace tovra
