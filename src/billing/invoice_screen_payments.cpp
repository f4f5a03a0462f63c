// The payments of a picked invoice: the payment frame, its part of the totals, storing a
// balance payment or money paid back, and the payment history that locks the invoice.

#include "billing/invoice_screen.h"

#include "billing/invoice_record.h"
#include "billing/treatment_list.h"
#include "ui/date_range.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tovra {
namespace {

// Caption of the screen type entry that turns the screen into the payment frame; paymentChosen
// compares the shown text with it.
const QString kBalancePayment = QStringLiteral("Balance Payment");

}  // namespace

QWidget* InvoiceScreen::buildPaymentFrame()
{
    paymentFrame_ = new QGroupBox(this);
    paymentFrame_->setObjectName(QStringLiteral("fra_Payment"));
    invoiceBalance_ = textBox(QStringLiteral("txt_Inv_Balance"));
    patientPaid_ = textBox(QStringLiteral("txt_Pat_Paid"), {.maxLength = 20, .keys = KeyKind::Decimal});
    insurancePaid_ = new QCheckBox(QStringLiteral("Insurance Paid"), paymentFrame_);
    insurancePaid_->setObjectName(QStringLiteral("chk_Ins_Paid"));
    // Ticking the box switches which amount box takes the payment. A change in either box
    // recomputes the frame's balance and status.
    on(insurancePaid_, &QCheckBox::clicked, [this] { insurancePaidTicked(); });
    insurerPaid_ = textBox(QStringLiteral("txt_Ins_Paid"), {.maxLength = 20, .keys = KeyKind::Decimal});
    for (QLineEdit* box : {patientPaid_, insurerPaid_})
        on(box, &QLineEdit::textChanged, [this] { computePaymentPart(); });
    paidDate_ = NewDatePicker(QStringLiteral("dtp_Paid"), paymentFrame_);
    minus_ = new QLabel(QStringLiteral("-"), paymentFrame_);
    minus_->setObjectName(QStringLiteral("lbl_Minus"));
    paidBalance_ = textBox(QStringLiteral("txt_Paid_Balance"));
    paidStatus_ = textBox(QStringLiteral("txt_Paid_Status"));
    for (QLineEdit* box : {invoiceBalance_, paidBalance_, paidStatus_})
        box->setReadOnly(true);
    for (QLineEdit* box : {invoiceBalance_, patientPaid_, insurerPaid_, paidBalance_})
        box->setAlignment(Qt::AlignRight);

    auto* fields = new QHBoxLayout(paymentFrame_);
    const auto field = [&](const char* caption, QWidget* control) {
        // An empty caption adds no label, so the insurer amount sits right after the Insurance
        // Paid box that labels it.
        if (*caption)
            fields->addWidget(new QLabel(QString::fromLatin1(caption), paymentFrame_));
        fields->addWidget(control, 1);
    };
    field("Invoice Balance", invoiceBalance_);
    field("Patient Paid", patientPaid_);
    fields->addWidget(insurancePaid_);
    field("", insurerPaid_);
    field("Date", paidDate_);
    fields->addWidget(new QLabel(QStringLiteral("Balance"), paymentFrame_));
    fields->addWidget(minus_);
    fields->addWidget(paidBalance_, 1);
    field("Status", paidStatus_);
    // The frame stays hidden until Balance Payment is chosen as the screen type.
    paymentFrame_->hide();

    // The history grid ignores picks and starts hidden. Its toggle is connected to historyButton_,
    // so the entry fields holding that button must be built before this frame.
    history_ = grid(QStringLiteral("grd_PaymentHistory"), [](int) {});
    history_->setMaximumHeight(110);
    history_->hide();
    on(historyButton_, &QToolButton::clicked, [this] { history_->setVisible(!history_->isVisible()); });
    return paymentFrame_;
}

bool InvoiceScreen::paymentChosen() const
{
    return screenType_->currentText() == kBalancePayment;
}

void InvoiceScreen::offerPayment(qint64 company, Money balance)
{
    // A zero balance offers no payment: the screen type list gets no Balance Payment entry.
    if (balance.isZero())
        return;
    screenType_->addItem(kBalancePayment);
    // An insurer pays its share of what is owed; money paid back goes to the patient.
    const bool fromInsurer = company > kNoInsuranceCompany && balance > Money();
    // The insurer box is usable only for an insured invoice that still has money owed. With an
    // advance (negative balance) it is unticked and disabled, and insurancePaidTicked then sets
    // the amount boxes to match.
    insurancePaid_->setEnabled(fromInsurer);
    insurancePaid_->setChecked(fromInsurer);
    insurancePaidTicked();
}

void InvoiceScreen::insurancePaidTicked()
{
    const bool fromInsurer = insurancePaid_->isChecked();
    insurerPaid_->setEnabled(fromInsurer);
    // Only one amount box is editable at a time. The other is cleared so an amount typed before
    // the switch is not stored with the payment.
    patientPaid_->setEnabled(!fromInsurer);
    (fromInsurer ? patientPaid_ : insurerPaid_)->clear();
}

void InvoiceScreen::screenTypeChosen()
{
    const bool payment = paymentChosen();
    entryFrame_->setVisible(!payment);
    paymentFrame_->setVisible(payment);
    if (payment)
        history_->hide();
    // The invoice's own fields stay locked while paying, and also whenever more than one payment
    // row is stored, even after switching back.
    lockInvoiceFields(payment || paymentRows_ > 1);
}

void InvoiceScreen::computePaymentPart()
{
    const Money balance = Money::parse(balance_->text());
    invoiceBalance_->setText(balance.formatted());
    const InvoicePayment payment{Money::parse(patientPaid_->text()), Money::parse(insurerPaid_->text())};
    // The remaining amount is shown as a magnitude, with the minus label visible when the balance
    // is zero or an advance. For example, balance -50.00 and patient 20.00 gives 50.00 due back,
    // leaving 30.00 after the minus.
    minus_->setVisible(balance <= Money());
    paidBalance_->setText(RemainingAfterPayment(balance, payment).formatted());
    // The status is judged against the net fee, so Unpaid shows only when the balance after
    // payment still equals the whole net.
    paymentFrameStatus_ = EntryStatus(net_, BalanceAfterPayment(balance, payment));
    paidStatus_->setText(PaymentStatusText(paymentFrameStatus_));
}

void InvoiceScreen::storePayment()
{
    const Money balance = Money::parse(invoiceBalance_->text());
    const InvoicePayment payment{Money::parse(patientPaid_->text()), Money::parse(insurerPaid_->text())};
    QLineEdit* typedIn = insurancePaid_->isChecked() ? insurerPaid_ : patientPaid_;
    // Refused when both amounts are zero; the refusal points at whichever box is in use for this
    // payment.
    if ((payment.patient + payment.insurer).isZero()) {
        refuse(typedIn, QStringLiteral("Type the amount of this payment"));
        return;
    }
    // A refund is capped by the advance. With balance -50.00, a patient amount of 60.00 is refused
    // and 50.00 is accepted.
    if (balance < Money() && payment.patient > -balance) {
        refuse(patientPaid_, QStringLiteral("The refund cannot be more than the advance of %1").arg((-balance).formatted()));
        return;
    }
    const InvoiceWrite outcome = StoreBalancePayment(editedId_, {.invoiceBalance = balance,
                                                                 .payment = payment,
                                                                 .mode = SelectedCode(paymentMode_),
                                                                 .madeBy = SelectedCode(madeBy_),
                                                                 .date = paidDate_->date(),
                                                                 .notes = notes_->text(),
                                                                 .status = paymentFrameStatus_});
    // The form is cleared before the outcome is checked, so it is empty after success and also
    // when the invoice was deleted meanwhile.
    clearInvoiceForm();
    if (outcome == InvoiceWrite::Gone)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

void InvoiceScreen::loadPaymentHistory(qint64 invoice)
{
    FillGrid(history_,
             {QStringLiteral("select a.inv_pay_date as \"Date\", a.inv_pay_pat as \"Pat Paid\", "
                             "a.inv_pay_ins as \"Ins Paid\", b.mode as \"Mpde\", "
                             "c.emp_firstname || ' ' || c.emp_lastname as \"Made By\", a.inv_pay_notes as \"Notes\" "
                             "from inv_payments a, payment_modes b, employees c "
                             "where a.inv_pay_modeid = b.modeid and a.inv_pay_madebyid = c.empid and a.inv_id = ? "
                             "order by a.inv_pay_date, a.inv_pay_id"),
              {invoice},
              QStringLiteral("No|Date|Pat Paid|Ins Paid|Mpde|Made By|Notes"),
              QStringLiteral("500|1200|800|800|1200|1500|1500"),
              {{QStringLiteral("Date"), CellFormat::Date},
               {QStringLiteral("Pat Paid"), CellFormat::Amount},
               {QStringLiteral("Ins Paid"), CellFormat::Amount}}});
    // Every payment counts, also one whose mode or employee is no longer listed.
    paymentRows_ = invoice > 0 ? PaymentRowCount(invoice) : 0;
    // A single payment row leaves the invoice fields editable. From the second row on they are
    // locked, as they are while a payment is being entered.
    lockInvoiceFields(paymentRows_ > 1 || paymentChosen());
}

void InvoiceScreen::lockInvoiceFields(bool locked)
{
    // Locking disables patient, doctor, insurance and date, locks the treatment list and makes the
    // paid amount read-only; unlocking reverses each of these.
    treatments_->setLocked(locked);
    for (QWidget* field : std::initializer_list<QWidget*>{patient_, doctor_, insurance_, date_})
        field->setEnabled(!locked);
    paid_->setReadOnly(locked);
}

}  // namespace tovra
