/*
 * Tests the invoice storage calls on both engines. They cover numbering by mode, storing an
 * invoice with its payment, amount and lines at once, refusing taken numbers, and rolling back a
 * failure part way. They also cover editing and deleting, balance payments and refunds, and two
 * processes saving at the same time. Each test starts from the billing fixture and checks its
 * results by querying the tables directly. The write calls return InvoiceWrite outcomes, which the
 * tests compare against Done, NumberTaken or Gone.
 */
#include "billing/invoice_fixture.h"

#include "data/db_connection.h"
#include "data/dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace tovra::test {
namespace {

using InvoiceRecordTest = InvoiceTest;
TOVRA_ON_BOTH_ENGINES(InvoiceRecordTest);

void AddNumberedInvoice(const QString& number)
{
    // Adds a bare invoice with only a number and a date, which is enough for the numbering and
    // duplicate checks.
    DbConnection::exec(QStringLiteral("insert into invoices (inv_number, inv_date) values (?, '2024-01-01')"),
                       {number});
}

TEST_P(InvoiceRecordTest, NumbersFollowTheModeAndKeepCountingPastFiveDigits)
{
    struct Case {
        int mode;
        QString prefix;
        QStringList stored;
        QString next;
    };
    // Automatic numbering takes the highest plain number plus one, ignores prefixed numbers and
    // grows past five digits (99999 to 100000). Prefixed numbering counts only numbers with its
    // prefix (AB00009 to AB00010). Manual numbering proposes no number.
    const Case cases[] = {
        {kAutomaticNumbering, {}, {"00041", "00042"}, "00043"},
        {kAutomaticNumbering, {}, {"99999", "AB00500"}, "100000"},
        {kPrefixedNumbering, "AB", {"AB00009", "00100"}, "AB00010"},
        {kManualNumbering, {}, {"00007"}, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty invoices table.
        DbConnection::exec(QStringLiteral("delete from invoices"));
        for (const QString& number : c.stored)
            AddNumberedInvoice(number);
        EXPECT_EQ(NextInvoiceNumber({c.mode, c.prefix}), c.next) << c.mode << " " << c.stored.join(u',').toStdString();
    }
}

TEST_P(InvoiceRecordTest, ASavedInvoiceIsStoredWholeWithItsFirstPaymentAmountAndLines)
{
    DbConnection::exec(QStringLiteral("insert into appointments (appid, app_patientid, app_doctor, app_status) "
                                      "values (7, ?, ?, 2)"),
                       {ada_, ann_});
    InvoiceEntry entry = Example(Cents(10000));
    entry.notes = QStringLiteral(" O'Brien's \"note\" ");
    // A crown with quantity 0 and an extraction with no price; both lines must be dropped.
    entry.lines << InvoiceLineEntry{crown_, 0, Cents(50000)} << InvoiceLineEntry{extraction_, 1, Money()};
    // Passing appointment 7 ties the invoice to it, and the appointment's status must change from
    // 2 to 4.
    const StoredInvoice stored = StoreInvoice(entry, {kAutomaticNumbering, QString()}, 7);

    ASSERT_EQ(stored.outcome, InvoiceWrite::Done);
    EXPECT_EQ(stored.number, QStringLiteral("00001"));
    EXPECT_EQ(Scalar("select inv_notes from invoices where inv_id = ?", {stored.id}).toString(),
              QStringLiteral("O'Brien's \"note\""));
    EXPECT_EQ(Int("select inv_paid from invoices where inv_id = ?", {stored.id}), 10000);
    // inv_amount holds the gross amount, 2 x 150.00 + 99.50 = 399.50, not the discounted total.
    EXPECT_EQ(Int("select inv_amount from inv_amounts where inv_id = ?", {stored.id}), 39950);
    EXPECT_EQ(Count("inv_treatments", "inv_id = ?", {stored.id}), 2) << "lines without a quantity or price are left out";
    EXPECT_EQ(Int("select sum(inv_pay_pat) from inv_payments where inv_id = ?", {stored.id}), 10000);
    EXPECT_EQ(Int("select inv_pay_ins from inv_payments where inv_id = ?", {stored.id}), 0);
    // The first payment is dated with the invoice's date.
    EXPECT_EQ(Scalar("select inv_pay_date from inv_payments where inv_id = ?", {stored.id}).toString(),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(Int("select app_status from appointments where appid = 7"), 4);
}

TEST_P(InvoiceRecordTest, ATakenManualNumberStoresNothing)
{
    AddNumberedInvoice(QStringLiteral("A-1"));
    InvoiceEntry entry = Example();
    // Spaces around the number are trimmed before the duplicate check, so this matches A-1.
    entry.number = QStringLiteral(" A-1 ");
    EXPECT_EQ(StoreInvoice(entry, {kManualNumbering, QString()}).outcome, InvoiceWrite::NumberTaken);
    EXPECT_EQ(Count("invoices"), 1);
    EXPECT_EQ(Count("inv_payments") + Count("inv_amounts") + Count("inv_treatments"), 0);
}

TEST_P(InvoiceRecordTest, AFailureHalfWayLeavesNothingStored)
{
    DbConnection::exec(QStringLiteral("insert into appointments (appid, app_patientid, app_doctor, app_status) "
                                      "values (7, ?, ?, 2)"),
                       {ada_, ann_});
    // A trigger on each engine rejects the line for treatment 999, which comes after the example's
    // two good lines.
    if (engine() == SqlEngine::Sqlite) {
        DbConnection::exec(QStringLiteral("create trigger refuse_line before insert on inv_treatments "
                                          "when new.inv_treatid = 999 begin select raise(abort, 'no such line'); end"));
    } else {
        DbConnection::exec(QStringLiteral("create function refuse_line() returns trigger language plpgsql as $$ "
                                          "begin if new.inv_treatid = 999 then raise exception 'no such line'; end if; "
                                          "return new; end $$"));
        DbConnection::exec(QStringLiteral("create trigger refuse_line before insert on inv_treatments "
                                          "for each row execute function refuse_line()"));
    }
    InvoiceEntry entry = Example();
    entry.lines << InvoiceLineEntry{999, 1, Cents(100)};
    EXPECT_ANY_THROW(StoreInvoice(entry, {kAutomaticNumbering, QString()}, 7));
    // No row in any table, and the appointment still at status 2, show the whole save was rolled
    // back.
    for (const char* table : {"invoices", "inv_payments", "inv_amounts", "inv_treatments"})
        EXPECT_EQ(Count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(Int("select app_status from appointments where appid = 7"), 2);
}

TEST_P(InvoiceRecordTest, EditRewritesASinglePaymentButKeepsAPaymentHistory)
{
    const qint64 single = StoreExample(Cents(10000));
    const qint64 several = StoreExample(Cents(10000));
    // A second payment row turns this invoice's payments into a history.
    ASSERT_EQ(StoreBalancePayment(several, {.invoiceBalance = Cents(25955),
                                             .payment = {Money(), Cents(20000)},
                                             .mode = kCash,
                                             .madeBy = clerk_,
                                             .date = QDate(2024, 4, 1),
                                             .notes = {},
                                             .status = PaymentStatus::PartiallyPaid}),
              InvoiceWrite::Done);

    for (const qint64 id : {single, several}) {
        InvoiceEntry entry = Example(Cents(5000));
        entry.number = Scalar("select inv_number from invoices where inv_id = ?", {id}).toString();
        entry.lines = {{crown_, 1, Cents(50000)}};
        // Both edits pay 50.00 and carry one crown at 500.00.
        ASSERT_EQ(UpdateInvoice(id, entry), InvoiceWrite::Done);
        EXPECT_EQ(Int("select inv_amount from inv_amounts where inv_id = ?", {id}), 50000);
        EXPECT_EQ(Int("select inv_treatid from inv_treatments where inv_id = ?", {id}), crown_);
    }
    EXPECT_EQ(Count("inv_payments", "inv_id = ?", {single}), 1);
    // The invoice with a single payment row has that row rewritten to the new 50.00.
    EXPECT_EQ(Int("select inv_pay_pat from inv_payments where inv_id = ?", {single}), 5000);
    EXPECT_EQ(Count("inv_payments", "inv_id = ?", {several}), 2);
    // With two rows, the history is kept: 100.00 + 200.00 = 300.00, and the edit's 50.00 is not
    // applied to it.
    EXPECT_EQ(Int("select sum(inv_pay_pat + inv_pay_ins) from inv_payments where inv_id = ?", {several}), 30000);
}

TEST_P(InvoiceRecordTest, EditAndDeleteOfAnInvoiceDeletedMeanwhileWriteNothing)
{
    const qint64 kept = StoreExample();
    const qint64 gone = StoreExample();
    ASSERT_TRUE(DeleteInvoice(gone));
    for (const char* table : {"invoices", "inv_payments", "inv_amounts", "inv_treatments"})
        EXPECT_EQ(Count(QString::fromLatin1(table), "inv_id = ?", {gone}), 0) << table;

    // Once the invoice is deleted, edit, delete and a balance payment all return Gone and write
    // nothing.
    EXPECT_EQ(UpdateInvoice(gone, Example()), InvoiceWrite::Gone);
    EXPECT_FALSE(DeleteInvoice(gone));
    EXPECT_EQ(StoreBalancePayment(gone, {.invoiceBalance = Cents(100), .payment = {Cents(100), Money()}}),
              InvoiceWrite::Gone);
    EXPECT_EQ(Count("inv_treatments", "inv_id = ?", {gone}) + Count("inv_payments", "inv_id = ?", {gone}), 0);

    InvoiceEntry renumbered = Example();
    renumbered.number = Scalar("select inv_number from invoices where inv_id = ?", {kept}).toString();
    // Keeping its own number does not count as a duplicate.
    EXPECT_EQ(UpdateInvoice(kept, renumbered), InvoiceWrite::Done) << "its own number is not a duplicate";
    const qint64 other = StoreExample();
    // Another invoice may not take that number, and it keeps its own.
    EXPECT_EQ(UpdateInvoice(other, renumbered), InvoiceWrite::NumberTaken);
    EXPECT_NE(Scalar("select inv_number from invoices where inv_id = ?", {other}).toString(), renumbered.number);
}

TEST_P(InvoiceRecordTest, BalancePaymentsByTheInsurerAndRefundsStoreTheRightRow)
{
    struct Case {
        Money balance;
        InvoicePayment payment;
        qint64 chosenMode;
        qint64 storedPatient, storedInsurer, storedMode;
        Money after;
    };
    // The cases are a full insurer payment of 259.55, and a part payment that leaves 59.55. Then a
    // refund against a balance of -50.00, stored as -50.00 from the patient under the refund mode,
    // with the insurer's 9.00 ignored. Last, a part refund of 20.00 that leaves -30.00.
    const Case cases[] = {
        {Cents(25955), {Money(), Cents(25955)}, kCash, 0, 25955, kCash, Money()},
        {Cents(25955), {Money(), Cents(20000)}, kCash, 0, 20000, kCash, Cents(5955)},
        {Cents(-5000), {Cents(5000), Cents(900)}, kCash, -5000, 0, kRefundPaymentMode, Money()},
        {Cents(-5000), {Cents(2000), Money()}, kCash, -2000, 0, kRefundPaymentMode, Cents(-3000)},
    };
    for (const Case& c : cases) {
        const qint64 id = StoreExample();
        EXPECT_EQ(BalanceAfterPayment(c.balance, c.payment), c.after);
        ASSERT_EQ(StoreBalancePayment(id, {.invoiceBalance = c.balance,
                                           .payment = c.payment,
                                           .mode = c.chosenMode,
                                           .madeBy = clerk_,
                                           .date = QDate(2024, 4, 2),
                                           .notes = QStringLiteral("It's paid"),
                                           .status = PaymentStatus::PartiallyPaid}),
                  InvoiceWrite::Done);
        // The newest payment row is the balance payment just stored.
        QSqlQuery row = DbConnection::exec(
            QStringLiteral("select inv_pay_pat, inv_pay_ins, inv_pay_modeid, inv_pay_date, inv_pay_notes "
                           "from inv_payments where inv_id = ? order by inv_pay_id desc"),
            {id});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toLongLong(), c.storedPatient);
        EXPECT_EQ(row.value(1).toLongLong(), c.storedInsurer);
        EXPECT_EQ(row.value(2).toLongLong(), c.storedMode);
        EXPECT_EQ(row.value(3).toString(), QStringLiteral("2024-04-02"));
        EXPECT_EQ(row.value(4).toString(), QStringLiteral("It's paid"));
        // The test expects status 2 after each of these payments.
        EXPECT_EQ(Int("select inv_status from invoices where inv_id = ?", {id}), 2);
    }
}

/// Another PC of the clinic saving invoices.
std::unique_ptr<QProcess> StartInvoiceWriter(const QString& database, int count, qint64 patient)
{
    // Starts the invoice_writer program found beside the test binary, passing the database, the
    // count and the patient, as another PC would.
    auto writer = std::make_unique<QProcess>();
    writer->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("invoice_writer")),
                  {database, QString::number(count), QString::number(patient)});
    EXPECT_TRUE(writer->waitForStarted());
    return writer;
}

TEST_P(InvoiceRecordTest, TwoPcsSavingAtOnceGetDistinctNumbersAndWholeInvoices)
{
    constexpr int kEach = 30;
    // The writers get the SQLite file path or the server address, depending on the engine.
    const QString database = engine() == SqlEngine::Sqlite ? DbConnection::filePath() : server().toText();
    const auto first = StartInvoiceWriter(database, kEach, ada_);
    const auto second = StartInvoiceWriter(database, kEach, ben_);
    for (QProcess* writer : {first.get(), second.get()}) {
        // Waits up to two minutes for each writer.
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Count("invoices"), 2 * kEach);
    EXPECT_EQ(Int("select count(distinct inv_number) from invoices"), 2 * kEach);
    // 60 invoices numbered from 00001, with no duplicates, end at 00060.
    EXPECT_EQ(Scalar("select max(inv_number) from invoices").toString(), QStringLiteral("00060"));
    EXPECT_EQ(Count("inv_payments"), 2 * kEach);
    EXPECT_EQ(Count("inv_amounts"), 2 * kEach);
    // Each written invoice has two lines.
    EXPECT_EQ(Count("inv_treatments"), 2 * 2 * kEach);
    // No invoice was left without lines.
    EXPECT_EQ(Count("invoices a", "not exists (select 1 from inv_treatments t where t.inv_id = a.inv_id)"), 0);
}

}  // namespace
}  // namespace tovra::test
