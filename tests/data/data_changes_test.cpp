/*
 * Checks that DataChanges, watching the open database on both engines, reports a save committed by
 * another process within two seconds but stays silent about the test's own writes. The fixture
 * starts the watcher after the base fixture has set up and stops it before the base fixture's own
 * teardown. SaveOnAnotherPc runs the peer program, which registers a patient and exits once it has
 * committed.
 */
#include "data/data_changes.h"
#include "data/db_connection.h"
#include "support/engines.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace tovra {
namespace {

class DataChangesTest : public test::OnBothEngines<> {
protected:
    void SetUp() override
    {
        OnBothEngines::SetUp();
        DataChanges::instance().watch();
    }
    void TearDown() override
    {
        DataChanges::instance().stop();
        OnBothEngines::TearDown();
    }

    /// Another PC registers a patient; returns once it has committed.
    void SaveOnAnotherPc()
    {
        QProcess peer;
        // The peer gets the database file on SQLite and the server's connection text otherwise.
        peer.start(QStringLiteral(TOVRA_TEST_PEER),
                   {"register", engine() == SqlEngine::Sqlite ? DbConnection::filePath() : server().toText(),
                    "1", "Other"});
        ASSERT_TRUE(peer.waitForFinished(60000));
        ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    }
};
TOVRA_ON_BOTH_ENGINES(DataChangesTest);

TEST_P(DataChangesTest, AnotherPcsSaveIsHeardWithinTwoSecondsAndOurOwnIsNot)
{
    QSignalSpy heard(&DataChanges::instance(), &DataChanges::changed);
    DbConnection::exec("insert into departments(dept_name) values('Ours')");
    EXPECT_FALSE(heard.wait(DataChanges::kPollMs + 500));

    SaveOnAnotherPc();
    QElapsedTimer since;
    since.start();
    // The signal may already be recorded by the time the peer has finished; waiting is needed only
    // when it is not.
    ASSERT_TRUE(heard.count() > 0 || heard.wait(2000));
    EXPECT_LE(since.elapsed(), 2000);
    if (engine() == SqlEngine::Postgres) {
        // Each changed table is heard, all at the commit.
        QTest::qWait(200);
        QStringList tables;
        for (const QList<QVariant>& signal : heard)
            tables << signal.first().toStringList();
        EXPECT_TRUE(tables.contains("patient_details")) << tables.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace tovra
