// Writers registering patients are killed with SIGKILL at random moments, TOVRA_CRASH_KILLS
// times (30 unless set); TOVRA_CRASH_SEED repeats a run.

#include "reliability/writer_clinic.h"
#include "support/clinic_test.h"

#include "app/home_folder.h"
#include "data/db_connection.h"

#include <QSet>
#include <QThread>
#include <iostream>
#include <random>

namespace tovra::test {
namespace {

// Keeps two writer processes running at all times and kills one of them at random intervals. Each
// killed writer is replaced by a new one with the next number.
class KilledWritersTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        PrepareWriterClinic();
        // The test's own connection is closed, so only the writer processes have the database open
        // while they run.
        DbConnection::close();
    }

    /// Takes in what a writer told before it ended.
    void Collect(WriterProcess& writer)
    {
        const WriterProcess::Told told = writer.told();
        EXPECT_EQ(told.failures, QStringList()) << told.errorOutput.toStdString();
        // started_ takes every save a writer announced with "saving", including one it was killed
        // in the middle of.
        for (const int save : told.saving)
            started_.insert({writer.writer(), save});
        // reported_ takes only saves the writer reported as stored, each with the file number its
        // message gave.
        for (auto save = told.stored.begin(); save != told.stored.end(); ++save)
            reported_.insert({writer.writer(), save.key()}, save.value());
    }

    // Keys are (writer number, save number). Writer numbers are never reused, so keys never
    // collide.
    QSet<QPair<int, int>> started_;
    QHash<QPair<int, int>, QString> reported_;
};

TEST_F(KilledWritersTest, EverySaveIsWholeOrAbsentAndTheFileStaysSound)
{
    constexpr int kRunning = 2;
    const int kills = EnvironmentNumber("TOVRA_CRASH_KILLS", 30);
    // The random_device value is shifted right by one so that it fits in a non-negative int. The
    // seed is printed at the end, so a run can be repeated by setting TOVRA_CRASH_SEED.
    const unsigned seed = unsigned(EnvironmentNumber("TOVRA_CRASH_SEED", int(std::random_device()() >> 1)));
    std::mt19937 random(seed);
    // Pauses between kills last 20 to 400 ms.
    std::uniform_int_distribution<int> pause(20, 400);
    std::uniform_int_distribution<int> victim(0, kRunning - 1);

    int nextWriter = 0;
    std::vector<std::unique_ptr<WriterProcess>> writers;
    for (int i = 0; i < kRunning; ++i)
        writers.push_back(std::make_unique<WriterProcess>(home(), ++nextWriter, 0));
    for (int kill = 0; kill < kills; ++kill) {
        QThread::msleep(pause(random));
        std::unique_ptr<WriterProcess>& killed = writers[size_t(victim(random))];
        killed->kill();
        Collect(*killed);
        // The killed writer is replaced in the same slot by a writer with a new number.
        killed = std::make_unique<WriterProcess>(home(), ++nextWriter, 0);
    }
    // The last two writers are killed as well, so kills + kRunning writers die in all.
    for (const auto& writer : writers) {
        writer->kill();
        Collect(*writer);
    }

    // Opened the way the program opens it, which rolls back what a killed writer left half-done.
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    EXPECT_EQ(Scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(ProblemsOfStoredPatients(), QStringList());
    const QHash<QPair<int, int>, QString> stored = StoredFileNumbers();
    // Every save a writer was told was stored must be present, under exactly the file number it
    // was told.
    for (auto save = reported_.begin(); save != reported_.end(); ++save)
        EXPECT_EQ(stored.value(save.key()), save.value())
            << "writer " << save.key().first << " save " << save.key().second << " was reported stored";
    // Every stored save must have been started by a writer. A started save that was never reported
    // may be absent, but nothing else may appear.
    for (auto save = stored.begin(); save != stored.end(); ++save)
        EXPECT_TRUE(started_.contains(save.key()))
            << "writer " << save.key().first << " save " << save.key().second << " was never started";
    std::cout << "[ figures  ] seed " << seed << ": " << kills + kRunning << " writers killed, "
              << reported_.size() << " saves reported, " << stored.size() << " stored\n";
}

}  // namespace
}  // namespace tovra::test
