// Four processes register patients through the patient file screen on one database file at
// the same time, for TOVRA_CONCURRENCY_SECONDS seconds (3 unless set).

#include "reliability/writer_clinic.h"
#include "support/clinic_test.h"

#include "app/home_folder.h"
#include "data/db_connection.h"

#include <iostream>

namespace tovra::test {
namespace {

class WritersTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        PrepareWriterClinic();
        DbConnection::close();
    }

    static void OpenAfterTheWriters()
    {
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    }
};

TEST_F(WritersTest, FourWritersAtOnceStoreEverySaveWholeWithItsOwnNumber)
{
    constexpr int kWriters = 4;
    const int seconds = EnvironmentNumber("TOVRA_CONCURRENCY_SECONDS", 3);
    std::vector<std::unique_ptr<WriterProcess>> writers;
    for (int writer = 1; writer <= kWriters; ++writer)
        writers.push_back(std::make_unique<WriterProcess>(home(), writer, seconds));

    QHash<QPair<int, int>, QString> reported;
    int renumbered = 0;
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->waitForEnd((seconds + 120) * 1000)) << "writer " << writer->writer() << " hangs";
        const WriterProcess::Told told = writer->told();
        EXPECT_EQ(told.failures, QStringList()) << told.errorOutput.toStdString();
        EXPECT_FALSE(told.stored.isEmpty()) << "writer " << writer->writer() << " stored nothing";
        for (auto save = told.stored.begin(); save != told.stored.end(); ++save)
            reported.insert({writer->writer(), save.key()}, save.value());
        renumbered += told.renumbered;
    }

    OpenAfterTheWriters();
    EXPECT_EQ(Scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(ProblemsOfStoredPatients(), QStringList());
    // Every save a writer was told of is stored under the number its message gave, and
    // nothing else is stored.
    EXPECT_EQ(StoredFileNumbers(), reported);
    std::cout << "[ figures  ] " << kWriters << " writers, " << reported.size() << " saves in " << seconds
              << " s, " << renumbered << " given another file number than the one shown\n";
}

}  // namespace
}  // namespace tovra::test
