/*
 * Drives the invoice screen the way a desk user would, by typing into, picking from and clicking
 * its named widgets, then checks both what the screen shows and the rows it writes. The helpers
 * build on the fixture's Type, Pick, Click and ClickRow. EnterExample fills one visit, and
 * PickInvoice lists and selects a stored invoice. Most tests therefore open frm_invoice, enter or
 * pick an invoice, and then save, modify or delete it. Sums are checked on screen as two-decimal
 * text and in the database as whole cents, for example 399.50 stored as 39950.
 */
#include "billing/invoice_fixture.h"

#include "data/db_connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace tovra::test {
namespace {

// Screen helpers on top of the invoice fixture; each finds its widget through Control by the
// widget's object name.
class InvoiceScreenTest : public InvoiceTest {
protected:
    // Totals are compared as these strings, so the two-decimal formatting is part of what every
    // test checks.
    QString Text(const QString& box) const { return Control<QLineEdit>(box)->text(); }

    // Takes the first row of the search results, so the typed text must bring the wanted patient
    // to the top.
    void PickPatient(const QString& typed)
    {
        Type(QStringLiteral("txt_Patient"), typed);
        ClickRow(QStringLiteral("grd_Patients"), 0);
    }
    // Matches the first column exactly; no match or several matches throw, so a test fails instead
    // of ticking the wrong row.
    QTreeWidgetItem* Treatment(const QString& name) const
    {
        const auto found = Control<QTreeWidget>(QStringLiteral("lsv_Treatments"))->findItems(name, Qt::MatchExactly);
        if (found.size() != 1)
            throw std::runtime_error("no treatment " + name.toStdString());
        return found.front();
    }
    // One string per row in list order, as name, quantity and price, plus ticked for checked rows;
    // e.g. a ticked Filling charged twice at 150 reads Filling 2 150.00 ticked.
    QStringList Offered() const
    {
        auto* list = Control<QTreeWidget>(QStringLiteral("lsv_Treatments"));
        QStringList offered;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            offered << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2) +
                           (item->checkState(0) == Qt::Checked ? QStringLiteral(" ticked") : QString());
        }
        return offered;
    }
    // Ticking alone makes a line of quantity 1 at the listed price, as the Cleaning line of the
    // example shows (Cleaning 1 99.50 ticked).
    void TickTreatment(const QString& name) const { Treatment(name)->setCheckState(0, Qt::Checked); }
    /// Clicks the ticked treatment and types its quantity and amount into the edit box.
    void Charge(const QString& name, const QString& quantity, const QString& amount) const
    {
        auto* list = Control<QTreeWidget>(QStringLiteral("lsv_Treatments"));
        // Clicking the row opens the inline editor txt_ListEdit over it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Treatment(name)).center());
        auto* editor = Control<QLineEdit>(QStringLiteral("txt_ListEdit"));
        // This ASSERT returns only from the helper, so the calling test goes on and its own later
        // checks fail.
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, quantity);
        // The first Return takes the quantity and leaves the editor open for the amount; selectAll
        // before each entry replaces the old value instead of appending to it.
        QTest::keyClick(editor, Qt::Key_Return);
        editor->selectAll();
        QTest::keyClicks(editor, amount);
        QTest::keyClick(editor, Qt::Key_Return);
        // A hidden editor after the second Return shows that both values were accepted.
        EXPECT_FALSE(editor->isVisible());
    }
    /// Ada's example: 2 x 150.00 and 1 x 99.50 at 10 %, in cash, made by Cleo.
    void EnterExample()
    {
        // Gross is 2 x 150.00 + 1 x 99.50 = 399.50, and 10 % off leaves 359.55, the figures the
        // tests below expect.
        PickPatient(QStringLiteral("Ada"));
        TickTreatment(QStringLiteral("Filling"));
        Charge(QStringLiteral("Filling"), QStringLiteral("2"), QStringLiteral("150"));
        TickTreatment(QStringLiteral("Cleaning"));
        Type(QStringLiteral("txt_Discount"), QStringLiteral("10"));
        Pick(QStringLiteral("cmb_PaymentMode"), QStringLiteral("Cash"));
        Pick(QStringLiteral("cmb_MadeBy"), QStringLiteral("Cleo Desk"));
    }
    void ListPeriod(const QDate& from, const QDate& to)
    {
        Control<QDateEdit>(QStringLiteral("dtp_s_DateTo"))->setDate(to);
        Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->setDate(from);
        Click(QStringLiteral("cmd_Search"));
    }
    /// Picks the listed invoice whose number is shown.
    void PickInvoice(const QString& number)
    {
        // The 2000 to 2100 period takes in every invoice a test stores, so the row is found by its
        // number alone.
        ListPeriod(QDate(2000, 1, 1), QDate(2100, 1, 1));
        // GridRow gives a negative row when no row shows that number; the assertion then stops
        // before a bad row is clicked.
        const int row = GridRow(QStringLiteral("grd_Invoice"), QStringLiteral("Invoice #"), number);
        ASSERT_GE(row, 0) << number.toStdString();
        ClickRow(QStringLiteral("grd_Invoice"), row);
    }
};
TOVRA_ON_BOTH_ENGINES(InvoiceScreenTest);

TEST_P(InvoiceScreenTest, TheExampleInvoiceAddsUpToTheCentAndIsStoredWhole)
{
    Open(QStringLiteral("frm_invoice"));
    // With automatic numbering the next number is shown in a disabled box; manual numbering
    // enables the box, as a later test shows.
    EXPECT_EQ(Text(QStringLiteral("txt_InvNo")), QStringLiteral("00001"));
    EXPECT_FALSE(Enabled(QStringLiteral("txt_InvNo")));
    EXPECT_EQ(Text(QStringLiteral("txt_Notes")), QStringLiteral("Thank You!"));
    EnterExample();
    // Picking the patient fills in the doctor and speciality, and the treatment list follows that
    // doctor, with Crown offered unticked at quantity 0.
    EXPECT_EQ(Picked(QStringLiteral("cmb_Doctor")), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Text(QStringLiteral("txt_Speciality")), QStringLiteral("Dentistry"));
    EXPECT_EQ(Offered(), (QStringList{"Cleaning 1 99.50 ticked", "Crown 0 500.00", "Filling 2 150.00 ticked"}));
    EXPECT_EQ(Text(QStringLiteral("txt_Fees")), QStringLiteral("399.50"));
    // 399.50 less 10 % (39.95) is 359.55.
    EXPECT_EQ(Text(QStringLiteral("txt_NetFee")), QStringLiteral("359.55"));

    struct Case {
        const char* paid;
        const char* balance;
        const char* status;
    };
    // Each paid amount is typed over the last one, and balance is net minus paid, so 400 gives
    // -40.45 and Advance Paid. The comma in 1,00 is dropped, so it counts as 100, and that partial
    // payment is what gets saved.
    for (const Case& c : {Case{"100", "259.55", "Partially Paid"}, Case{"0", "359.55", "Unpaid"},
                          Case{"359.55", "0.00", "Paid"}, Case{"400", "-40.45", "Advance Paid"},
                          Case{"1,00", "259.55", "Partially Paid"}}) {
        Type(QStringLiteral("txt_Paid"), QString::fromLatin1(c.paid));
        EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QString::fromLatin1(c.balance)) << c.paid;
        EXPECT_EQ(Text(QStringLiteral("txt_PaymentStatus")), QString::fromLatin1(c.status)) << c.paid;
    }
    ASSERT_TRUE(Enabled(QStringLiteral("cmd_save")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify")));
    // The save stores 100 paid as 10000 cents, and the gross 39950 both in inv_amounts and as the
    // sum of the stored lines.
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
    EXPECT_EQ(Scalar("select inv_number from invoices").toString(), QStringLiteral("00001"));
    EXPECT_EQ(Int("select inv_status from invoices"), 2);
    EXPECT_EQ(Int("select inv_paid from invoices"), 10000);
    EXPECT_EQ(Int("select inv_amount from inv_amounts"), 39950);
    EXPECT_EQ(Int("select sum(inv_qty * inv_price) from inv_treatments"), 39950);
    // After a save the form clears for the next number, and the saved invoice is listed with its
    // net fee.
    EXPECT_EQ(Text(QStringLiteral("txt_InvNo")), QStringLiteral("00002")) << "cleared for the next one";
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Invoice"), QStringLiteral("Net Fee")), QStringList{"359.55"});
}

TEST_P(InvoiceScreenTest, ANumberTakenMeanwhileIsSaidWithTheNumberGiven)
{
    Open(QStringLiteral("frm_invoice"));
    EnterExample();
    // The number is taken after the form has shown 00001, so the save must give the next free
    // number and say which one it gave.
    StoreExample();  // another PC takes 00001
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!\nInvoice # given: 00002"));
    EXPECT_EQ(Count("invoices"), 2);
}

TEST_P(InvoiceScreenTest, ManualNumbersAreTypedAndAreNotTakenTwice)
{
    // Manual numbering is set before the screen opens; renaming the stored invoice to M-7 makes a
    // later typed M-7 collide with it.
    Clinic.InvoiceNoMode = kManualNumbering;
    StoreExample();
    DbConnection::exec(QStringLiteral("update invoices set inv_number = 'M-7'"));
    Open(QStringLiteral("frm_invoice"));
    ASSERT_TRUE(Enabled(QStringLiteral("txt_InvNo")));
    EXPECT_EQ(Text(QStringLiteral("txt_InvNo")), QString());
    EnterExample();
    Click(QStringLiteral("cmd_save"));
    // An empty number is refused first, then a duplicate is refused with nothing stored, which
    // leaves one invoice.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Type the Invoice Number"));
    Type(QStringLiteral("txt_InvNo"), QStringLiteral("M-7"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("The Invoice Number already exists"));
    EXPECT_EQ(Count("invoices"), 1);
    Type(QStringLiteral("txt_InvNo"), QStringLiteral("M-8"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
}

TEST_P(InvoiceScreenTest, TheDiscountIsKeptWithinTheLimitButAnOldHigherOneIsShownAsStored)
{
    // Logs in with a discount limit of 10; the old invoice is then given 25 directly in the
    // database, above that limit.
    LogInAs(QStringLiteral("1111111111"), 10);
    const qint64 old = StoreExample();
    DbConnection::exec(QStringLiteral("update invoices set inv_discount = 25 where inv_id = ?"), {old});
    Open(QStringLiteral("frm_invoice"));
    EnterExample();
    Type(QStringLiteral("txt_Discount"), QStringLiteral("1.5.2"));
    // The second dot is dropped as it is typed, so 1.5.2 becomes 1.52.
    EXPECT_EQ(Text(QStringLiteral("txt_Discount")), QStringLiteral("1.52"));
    prompts().clear();
    Type(QStringLiteral("txt_Discount"), QStringLiteral("15"));
    // Going over the limit shows one message and sets the box back to the limit, which keeps the
    // net at 359.55.
    EXPECT_EQ(prompts().messages(), QStringList{"Your not authorised to give the Discount more than 10%"});
    EXPECT_EQ(Text(QStringLiteral("txt_Discount")), QStringLiteral("10"));
    EXPECT_EQ(Text(QStringLiteral("txt_NetFee")), QStringLiteral("359.55"));

    prompts().clear();
    PickInvoice(QStringLiteral("00001"));
    EXPECT_EQ(Text(QStringLiteral("txt_Discount")), QStringLiteral("25"));
    // A stored discount over the limit is shown unchanged and without a message: 399.50 less 25 %
    // is 299.625, shown rounded to 299.63.
    EXPECT_EQ(Text(QStringLiteral("txt_NetFee")), QStringLiteral("299.63"));
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_P(InvoiceScreenTest, AFullDiscountLeavesNothingToSave)
{
    Open(QStringLiteral("frm_invoice"));
    EnterExample();
    Type(QStringLiteral("txt_Discount"), QStringLiteral("100"));
    EXPECT_EQ(Text(QStringLiteral("txt_NetFee")), QStringLiteral("0.00"));
    // At 100 % the net is 0.00 and save is disabled, so an invoice with nothing to pay cannot be
    // stored.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
}

TEST_P(InvoiceScreenTest, AnInsuredPatientIsOfferedTheInsurersPricesOnly)
{
    Open(QStringLiteral("frm_invoice"));
    PickPatient(QStringLiteral("Ben"));
    auto* insurance = Control<QComboBox>(QStringLiteral("cmb_Insurance"));
    // This patient has an insurer on file, so the insurer is preselected with its number, the mark
    // is shown, and only the treatments it prices are listed, at its prices.
    EXPECT_EQ(insurance->count(), 3);
    EXPECT_EQ(Picked(QStringLiteral("cmb_Insurance")), QStringLiteral("Shield"));
    EXPECT_EQ(Text(QStringLiteral("txt_InsuranceNo")), QStringLiteral("SH-77"));
    EXPECT_TRUE(Control<QLabel>(QStringLiteral("lbl_InsuranceMark"))->isVisibleTo(screen()));
    EXPECT_EQ(Offered(), (QStringList{"Crown 0 400.00", "Filling 0 120.00"}));

    // None clears the insurance number and brings back the clinic's own prices; changing the
    // doctor then narrows the list to that doctor's speciality.
    Pick(QStringLiteral("cmb_Insurance"), QStringLiteral("None"));
    EXPECT_EQ(Text(QStringLiteral("txt_InsuranceNo")), QString());
    EXPECT_EQ(Offered(), (QStringList{"Cleaning 0 99.50", "Crown 0 500.00", "Filling 0 150.00"}));
    Pick(QStringLiteral("cmb_Doctor"), QStringLiteral("Sam Ray"));
    EXPECT_EQ(Text(QStringLiteral("txt_Speciality")), QStringLiteral("Surgery"));
    EXPECT_EQ(Offered(), (QStringList{"Extraction 0 200.00"}));
}

TEST_P(InvoiceScreenTest, AnInvoiceFromAnAppointmentMarksItInvoicedOnce)
{
    DbConnection::exec(QStringLiteral("insert into appointments (appid, app_patientid, app_doctor, app_status) "
                                      "values (5, ?, ?, 2), (6, ?, ?, 2)"),
                       {ben_, ann_, ada_, ann_});
    // Both appointments have status 2. Setting the id before opening makes the screen start from
    // appointment 5's patient and insurer.
    Booking.SelectedAppointmentId = 5;
    Open(QStringLiteral("frm_invoice"));
    EXPECT_EQ(Text(QStringLiteral("txt_Patient")), QStringLiteral("Ben Cole"));
    EXPECT_EQ(Picked(QStringLiteral("cmb_Insurance")), QStringLiteral("Shield"));
    TickTreatment(QStringLiteral("Crown"));
    Pick(QStringLiteral("cmb_PaymentMode"), QStringLiteral("Cash"));
    Pick(QStringLiteral("cmb_MadeBy"), QStringLiteral("Cleo Desk"));
    Click(QStringLiteral("cmd_save"));
    // Saving sets the appointment's status to 4 and clears the id, so the next invoice on the same
    // screen is not tied to it.
    EXPECT_EQ(Int("select app_status from appointments where appid = 5"), 4);
    EXPECT_EQ(Booking.SelectedAppointmentId, 0);

    // Status 2 is restored so the test can see whether the second save changes it.
    DbConnection::exec(QStringLiteral("update appointments set app_status = 2 where appid = 5"));
    EnterExample();
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(Int("select app_status from appointments where appid = 5"), 2) << "not marked by a second invoice";

    Booking.SelectedAppointmentId = 6;
    Open(QStringLiteral("frm_invoice"));
    // Opening another screen leaves the invoice screen, which must forget the appointment id set
    // for it.
    Open(QStringLiteral("frm_expenses"));
    EXPECT_EQ(Booking.SelectedAppointmentId, 0) << "closing the screen forgets the appointment";
}

TEST_P(InvoiceScreenTest, APickedInvoiceIsEditedWithItsLinesEvenWhenNoLongerOffered)
{
    const qint64 id = StoreExample(Cents(10000));
    // The stored example has 100.00 paid; moving Cleaning under the surgery speciality removes it
    // from what this doctor is offered.
    DbConnection::exec(QStringLiteral("update treatments set treat_parentid = ? where treatid = ?"),
                       {surgery_, cleaning_});
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    // Stored lines stay listed and ticked after the offered ones even when no longer offered, so
    // an edit does not drop them.
    EXPECT_EQ(Offered(), (QStringList{"Crown 0 500.00", "Filling 2 150.00 ticked", "Cleaning 1 99.50 ticked"}));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid")), QStringLiteral("100.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("259.55"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    ASSERT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_Delete")));
    TickTreatment(QStringLiteral("Crown"));
    // Quotes of both kinds in the notes must reach the database unchanged.
    Type(QStringLiteral("txt_Notes"), QStringLiteral("Paid by 'Mr' O\"Neil"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully!!!"));
    EXPECT_EQ(Count("inv_treatments", "inv_id = ?", {id}), 3);
    // Crown adds 1 x 500.00, so the gross becomes 399.50 + 500.00 = 899.50, stored as 89950 cents
    // on three lines.
    EXPECT_EQ(Int("select inv_amount from inv_amounts where inv_id = ?", {id}), 89950);
    EXPECT_EQ(Scalar("select inv_notes from invoices").toString(), QStringLiteral("Paid by 'Mr' O\"Neil"));
}

TEST_P(InvoiceScreenTest, DeleteNeedsTheRightAndAsks)
{
    StoreExample();
    // This rights string differs from the full one in a single place, and with it modify stays
    // enabled while delete is disabled.
    LogInAs(QStringLiteral("1111111101"));
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_Delete")));

    LogInAs(QStringLiteral("1111111111"));
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    // Answering no keeps the invoice; answering yes removes its rows from all four tables.
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmd_Delete"));
    EXPECT_EQ(Count("invoices"), 1);
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_Delete"));
    EXPECT_EQ(Questions().last(), QStringLiteral("Are you sure to delete the invoice?"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted successfully"));
    EXPECT_EQ(Count("invoices") + Count("inv_payments") + Count("inv_treatments") + Count("inv_amounts"), 0);
}

TEST_P(InvoiceScreenTest, EditOfAnInvoiceDeletedMeanwhileSaysSo)
{
    const qint64 id = StoreExample();
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    // The invoice is removed after it was picked, so modify must report that and not write it
    // back.
    DeleteInvoice(id);
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    EXPECT_EQ(Count("invoices") + Count("inv_treatments"), 0);
}

TEST_P(InvoiceScreenTest, AnInsurerPaysTheBalanceAndASecondPaymentLocksTheInvoice)
{
    // Invoice for an insured patient with 100.00 paid at entry, which leaves 259.55 to pay.
    InvoiceEntry entry = Example(Cents(10000));
    entry.patient = ben_;
    entry.insurance = insurer_;
    StoreInvoice(entry, {kAutomaticNumbering, QString()});
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    EXPECT_TRUE(Enabled(QStringLiteral("lsv_Treatments")));
    // Balance Payment hides the invoice frame and locks the lines; with an insurer, the insurer
    // box is ticked and the patient box disabled.
    Pick(QStringLiteral("cmb_Scr_Type"), QStringLiteral("Balance Payment"));
    EXPECT_FALSE(Control(QStringLiteral("fra_Invoice"))->isVisibleTo(screen()));
    EXPECT_FALSE(Enabled(QStringLiteral("lsv_Treatments")));
    EXPECT_EQ(Text(QStringLiteral("txt_Inv_Balance")), QStringLiteral("259.55"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chk_Ins_Paid"))->isChecked());
    EXPECT_FALSE(Enabled(QStringLiteral("txt_Pat_Paid")));

    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Type the amount of this payment"));
    // The remaining balance is the invoice balance less this payment: 259.55 - 200 = 59.55.
    Type(QStringLiteral("txt_Ins_Paid"), QStringLiteral("200"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Balance")), QStringLiteral("59.55"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Status")), QStringLiteral("Partially Paid"));
    Type(QStringLiteral("txt_Ins_Paid"), QStringLiteral("259.55"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Balance")), QStringLiteral("0.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Status")), QStringLiteral("Paid"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully!!!"));
    // The newest payment row holds the insurer's 25955 cents and nothing from the patient.
    EXPECT_EQ(Int("select inv_pay_ins from inv_payments order by inv_pay_id desc"), 25955);
    EXPECT_EQ(Int("select inv_pay_pat from inv_payments order by inv_pay_id desc"), 0);
    EXPECT_EQ(Int("select inv_status from invoices"), 1);

    // Once paid in full, the invoice reopens locked, with one screen type left and a history of
    // the entry payment (0.00 from the insurer) followed by 259.55.
    PickInvoice(QStringLiteral("00001"));
    EXPECT_FALSE(Enabled(QStringLiteral("lsv_Treatments")));
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("txt_Paid"))->isReadOnly());
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cmb_Scr_Type"))->count(), 1) << "nothing left to pay";
    EXPECT_EQ(GridColumn(QStringLiteral("grd_PaymentHistory"), QStringLiteral("Ins Paid")),
              (QStringList{"0.00", "259.55"}));
    Type(QStringLiteral("txt_Notes"), QStringLiteral("kept"));
    // Editing only the notes of the settled invoice keeps both payment rows.
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(Count("inv_payments"), 2) << "the payment history is kept";
}

TEST_P(InvoiceScreenTest, AnAdvanceIsPaidBackInThePatientBoxWithTheRefundMode)
{
    // Two fillings at 150.00 with no discount and 400.00 paid give 300 - 400 = -100.00, an advance
    // owed back.
    InvoiceEntry entry = Example(Cents(40000));
    entry.patient = ben_;
    entry.insurance = insurer_;
    entry.lines = {{filling_, 2, Cents(15000)}};
    entry.discount = 0;
    StoreInvoice(entry, {kAutomaticNumbering, QString()});
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00001"));
    Pick(QStringLiteral("cmb_Scr_Type"), QStringLiteral("Balance Payment"));
    EXPECT_EQ(Text(QStringLiteral("txt_Inv_Balance")), QStringLiteral("-100.00"));
    EXPECT_TRUE(Control(QStringLiteral("lbl_Minus"))->isVisibleTo(screen()));
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chk_Ins_Paid"))->isChecked()) << "refunds go to the patient";
    ASSERT_TRUE(Enabled(QStringLiteral("txt_Pat_Paid")));
    Type(QStringLiteral("txt_Pat_Paid"), QStringLiteral("150"));
    Click(QStringLiteral("cmd_modify"));
    // A refund over the advance is refused, and the message names the advance.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("The refund cannot be more than the advance of 100.00"));
    Type(QStringLiteral("txt_Pat_Paid"), QStringLiteral("50"));
    // Paying back 50 of 100 leaves 50.00 still owed to the patient, so the status stays Advance
    // Paid.
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Balance")), QStringLiteral("50.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Status")), QStringLiteral("Advance Paid"));
    Type(QStringLiteral("txt_Pat_Paid"), QStringLiteral("100"));
    EXPECT_EQ(Text(QStringLiteral("txt_Paid_Status")), QStringLiteral("Paid"));
    Click(QStringLiteral("cmd_modify"));
    QSqlQuery row = DbConnection::exec(
        QStringLiteral("select inv_pay_pat, inv_pay_ins, inv_pay_modeid from inv_payments order by inv_pay_id desc"));
    ASSERT_TRUE(row.next());
    // The refund is stored as a negative patient amount, -10000 cents, with kRefundPaymentMode.
    EXPECT_EQ(row.value(0).toLongLong(), -10000);
    EXPECT_EQ(row.value(1).toLongLong(), 0);
    EXPECT_EQ(row.value(2).toLongLong(), kRefundPaymentMode);
    EXPECT_EQ(Int("select inv_status from invoices"), 1);
}

TEST_P(InvoiceScreenTest, PrintInvoiceSelectsThePickedInvoice)
{
    // Storing two invoices and picking 00002 shows the report runs for the picked invoice, not the
    // first one.
    StoreExample();
    const qint64 id = StoreExample();
    Open(QStringLiteral("frm_invoice"));
    PickInvoice(QStringLiteral("00002"));
    Click(QStringLiteral("cmd_view"));
    EXPECT_EQ(Report.ReportNumber, 13);
    const QStringList printed = PrintedLines();
    ASSERT_FALSE(printed.isEmpty());
    // Only the net row is looked for, and the whole printout goes into the failure message.
    EXPECT_TRUE(printed.join(u'\n').contains(QStringLiteral("Net,,,359.55"))) << printed.join(u'\n').toStdString();
    EXPECT_EQ(id, 2);
}

}  // namespace
}  // namespace tovra::test
