#pragma once

#include "billing/invoice_list.h"
#include "billing/invoice_record.h"
#include "data/codes.h"
#include "data/money.h"
#include "ui/entry_screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;

namespace tovra {

class PatientPicker;
class TreatmentList;

/// "Invoices" (frm_invoice): bills a visit. The receptionist picks the patient, doctor and
/// insurance company, ticks the treatments offered at the company's or the catalogue's
/// prices, gives a discount within her limit and records what was paid; later payments by
/// the patient or the insurer, and money paid back, are booked against a picked invoice.
/// Below, the invoices of a period with their totals, searched and printed.
///
/// The entry is in invoice_screen.cpp, the payments in invoice_screen_payments.cpp, the
/// list and its search in invoice_screen_list.cpp.
class InvoiceScreen : public EntryScreen {
public:
    InvoiceScreen();
    ~InvoiceScreen() override;

protected:
    bool fieldsComplete() const override;
    void applyButtonRule() override;

private:
    // ---- entry ----
    QLayout* buildEntry();
    void clearInvoiceForm();
    void add();
    void patientPicked(int row);
    void doctorPicked();
    void showSpeciality();
    void insurancePicked();
    void showInsuranceNumber();
    void fillPatientCompanies(qint64 company);
    void loadTreatmentList();
    void computeInvoiceTotals();
    void discountTyped();
    void save();
    void edit();
    void remove();
    void printInvoice();
    void openFromAppointment();
    void pickInvoice(int row);
    InvoiceEntry typedInvoice() const;
    double discount() const;

    // ---- payments ----
    QWidget* buildPaymentFrame();
    void offerPayment(qint64 company, Money balance);
    void screenTypeChosen();
    void insurancePaidTicked();
    void computePaymentPart();
    void storePayment();
    void loadPaymentHistory(qint64 invoice);
    void lockInvoiceFields(bool locked);
    bool paymentChosen() const;

    // ---- list and search ----
    QWidget* buildSearchPanel();
    QLayout* buildListTotals();
    void refillSearchLists();
    void loadInvoiceList(const InvoiceSearch& search);
    void search();
    void searchDoctorPicked();
    void searchTreatmentPicked();
    void followPrintBalanceRule();
    void print(InvoicePrint print);
    InvoiceSearch enteredSearch() const;

    // entry
    QLineEdit* patient_;
    PatientPicker* patients_;
    QComboBox* doctor_;
    QLineEdit* speciality_;
    QComboBox* insurance_;
    QLineEdit* insuranceNo_;
    QLabel* insuranceMark_;
    TreatmentList* treatments_;
    QDateEdit* date_;
    QLineEdit* invoiceNo_;
    QComboBox* paymentMode_;
    QComboBox* madeBy_;
    QLineEdit* notes_;
    QGroupBox* entryFrame_;
    QLineEdit* fees_;
    QLineEdit* discount_;
    QLineEdit* netFee_;
    QLineEdit* paid_;
    QToolButton* historyButton_;
    QLineEdit* balance_;
    QLineEdit* paymentStatus_;
    QComboBox* screenType_;
    QPushButton* save_;
    QPushButton* modify_;
    QPushButton* view_;
    QPushButton* delete_;

    // payments
    QGroupBox* paymentFrame_;
    QLineEdit* invoiceBalance_;
    QLineEdit* patientPaid_;
    QCheckBox* insurancePaid_;
    QLineEdit* insurerPaid_;
    QDateEdit* paidDate_;
    QLabel* minus_;
    QLineEdit* paidBalance_;
    QLineEdit* paidStatus_;
    ListGrid* history_;

    // list and search
    QLineEdit* searchPatient_;
    PatientPicker* searchPatients_;
    QComboBox* searchDoctor_;
    QComboBox* searchTreatment_;
    QComboBox* searchInsurance_;
    QComboBox* searchMode_;
    QComboBox* searchStatus_;
    QDateEdit* searchFrom_;
    QDateEdit* searchTo_;
    QComboBox* groupBy_;
    QPushButton* printBalance_;
    ListGrid* grid_;
    QLineEdit* totalFees_;
    QLineEdit* totalNet_;
    QLineEdit* totalPaid_;
    QLineEdit* totalInsurancePaid_;
    QLineEdit* totalBalance_;

    // state
    qint64 patientId_ = 0;
    QString patientInsuranceNo_;
    qint64 specialityId_ = 0;
    qint64 editedId_ = 0;
    QList<InvoiceLineEntry> editedLines_;  ///< the picked invoice's stored lines
    int paymentRows_ = 0;
    Money net_;
    PaymentStatus entryStatus_ = PaymentStatus::Unpaid;
    PaymentStatus paymentFrameStatus_ = PaymentStatus::Unpaid;
    bool picking_ = false;  ///< an invoice from the list is being copied into the fields
    InvoiceSearch listed_;
};

}  // namespace tovra
