/*
 * Starts the test peer program as separate processes that register patients in the same database
 * as the test, on both engines. The tests check that registering at the same time gives distinct
 * ids and consecutive file numbers, and that one process finds a patient another has saved.
 * StartPeer passes the SQLite file path, or the server's text for the other engine.
 * ExpectFinishedWell waits up to two minutes and requires a normal exit with code 0, printing the
 * peer's error output if the code differs.
 */
#include "data/db_connection.h"
#include "support/engines.h"
#include "ui/patient_picker.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace tovra;

namespace {

/// This test program and one or two other processes work on one clinic database at once,
/// as the PCs of a clinic do.
class TwoPcsTest : public test::OnBothEngines<> {
protected:
    /// Another PC registering `count` patients named "`name` 1", "`name` 2" ...
    std::unique_ptr<QProcess> StartPeer(int count, const QString& name)
    {
        const QString database =
            engine() == SqlEngine::Sqlite ? DbConnection::filePath() : server().toText();
        auto peer = std::make_unique<QProcess>();
        peer->start(QStringLiteral(TOVRA_TEST_PEER),
                    {"register", database, QString::number(count), name});
        EXPECT_TRUE(peer->waitForStarted());
        return peer;
    }

    static void ExpectFinishedWell(QProcess& peer)
    {
        // The wait is an ASSERT, so a peer that never finishes ends the check here instead of
        // reading an unfinished exit status.
        ASSERT_TRUE(peer.waitForFinished(120000));
        EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    }
};
TOVRA_ON_BOTH_ENGINES(TwoPcsTest);

TEST_P(TwoPcsTest, PatientsRegisteredOnTwoPcsAtOnceGetDistinctIdsAndFileNumbers)
{
    constexpr int kEach = 40;
    // Both peers start before either is waited on, so their registrations overlap.
    const auto first = StartPeer(kEach, "First");
    const auto second = StartPeer(kEach, "Second");
    ExpectFinishedWell(*first);
    ExpectFinishedWell(*second);

    EXPECT_EQ(Count("patient_details"), 2 * kEach);
    EXPECT_EQ(Scalar("select count(distinct patientid) from patient_details").toInt(), 2 * kEach);
    QStringList expected;
    // The expected file numbers are 1 to 80, zero-padded to five digits, so 7 becomes "00007". No
    // gap and no duplicate is allowed.
    for (int number = 1; number <= 2 * kEach; ++number)
        expected << QString::number(number).rightJustified(5, u'0');
    QStringList fileNumbers;
    QSqlQuery stored = DbConnection::exec("select patient_regno from patient_details order by patient_regno");
    while (stored.next())
        fileNumbers << stored.value(0).toString();
    EXPECT_EQ(fileNumbers, expected);
}

TEST_P(TwoPcsTest, APatientSavedOnOnePcIsFoundOnTheOther)
{
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    auto* picker = new PatientPicker(box,
                                     {.columns = "patientid, patient_regno as \"File No\"",
                                      .condition = {},
                                      .header = "No|Patient Id|File No",
                                      .widths = "400|0|1000",
                                      .matchesFileNumber = true},
                                     &screen);
    screen.show();
    // Before the peer runs, "quint" finds nobody.
    QTest::keyClicks(box, "quint");
    EXPECT_EQ(picker->recordCount(), 0);

    ExpectFinishedWell(*StartPeer(1, "Quint"));
    box->clear();
    // The peer names its patient "Quint 1". Typing "QUINT 1" finds it despite the case, and as the
    // only patient it has file number 00001.
    QTest::keyClicks(box, "QUINT 1");
    ASSERT_EQ(picker->recordCount(), 1);
    EXPECT_EQ(picker->value(0, "File No").toString(), "00001");
}

}  // namespace
