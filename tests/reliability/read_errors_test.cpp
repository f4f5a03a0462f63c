// A database damaged part-way through a table: every reader of rows gives an error in the
// program's words, never a shorter list.

#include "support/clinic_test.h"
#include "support/damaged_database.h"

#include "app/home_folder.h"
#include "data/database_failure.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "patients/patient_record.h"
#include "reports/report_data.h"
#include "ui/fill.h"
#include "ui/paged_query_model.h"

#include <QComboBox>
#include <functional>

namespace tovra::test {
namespace {

// The first page of patient_details is damaged, so rows past it are unreadable. A reader that
// stopped early would return fewer than 600 patients.
constexpr int kPatients = 600;
constexpr int kDiseasesOfTheFirstPatient = 1500;

/// A clinic of many patients, the first with many disease rows, whose patient and disease
/// tables are damaged after their first page.
class DamagedTablesTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        AddPatientRows(kPatients);
        {
            // The 1500 disease rows for patient 1 are written in one transaction and committed
            // together. Each row's diseaseid equals its row number.
            Transaction transaction;
            for (int row = 1; row <= kDiseasesOfTheFirstPatient; ++row)
                DbConnection::exec(QStringLiteral("insert into patient_diseases(patient_diseaseid, patientid, "
                                                  "diseaseid) values(?, 1, ?)"),
                                   {row, row});
            transaction.commit();
        }
        // The program's connection is closed while the file is damaged, then reopened the way the
        // program opens an existing database.
        DbConnection::close();
        DamageTableAfterItsFirstPage(LocalDatabasePath(), QStringLiteral("patient_details"));
        DamageTableAfterItsFirstPage(LocalDatabasePath(), QStringLiteral("patient_diseases"));
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    }
};

TEST_F(DamagedTablesTest, EveryReaderOfRowsGivesAnErrorInsteadOfAShorterList)
{
    const struct {
        const char* reader;
        std::function<void()> read;
    } readers[] = {
        {"report", [] {
             // The cursor is read to its end so that the rows past the damage are actually
             // reached.
             const ReportData data = LoadReport(20, {});
             ReportCursor cursor(data);
             for (ReportRow row; cursor.next(row);) {
             }
         }},
        {"list grid", [] {
             PagedQueryModel model;
             model.setQuery(QStringLiteral("select patient_address from patient_details"), {},
                            QStringLiteral("No|Name"), {}, RowCounting::AsScrolled);
         }},
        {"drop-down", [] {
             QComboBox combo;
             FillCombo(&combo, QStringLiteral("select patientid as code, patient_address as name "
                                              "from patient_details"));
         }},
        {"patient's diseases", [] { ReadPatient(1); }},
    };
    // Each reader must throw DbError with the damaged-database message for the local file.
    // Returning normally counts as a failure, because that reader returned a shortened list
    // without an error.
    for (const auto& [reader, read] : readers) {
        try {
            read();
            ADD_FAILURE() << reader << ": read a shorter list without an error";
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), DamagedDatabaseMessage(LocalDatabasePath())) << reader;
        }
    }
}

}  // namespace
}  // namespace tovra::test
