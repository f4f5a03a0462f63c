/*
 * Tests CreateClinicDatabase and MigrateClinicDatabase directly on an empty SQLite file in a
 * temporary folder, opened through a named QSqlDatabase connection instead of DbConnection. Each
 * test creates the database and reads it back through Run, Scalar and Column, which report
 * failures only through lastError or an empty result. The checks cover the full table list, column
 * order, seeded rows and codes, the country and referral lists, the default administrator, unique
 * keys, the version and application id marks, refusal to create twice, rollback of a failed
 * seeding, and which versions migration accepts.
 */
#include "data/codes.h"
#include "data/db_error.h"
#include "data/passwords.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace tovra {
namespace {

/// An empty SQLite file of its own, opened on a plain connection.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // A connection with a name of its own keeps this database apart from Qt's default
        // connection.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db_.setDatabaseName(folder_.filePath(QStringLiteral("clinic.mdb")));
        ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
    }

    void TearDown() override
    {
        db_.close();
        // The handle must be released before removeDatabase, since Qt warns and keeps the
        // connection while a QSqlDatabase still refers to it.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
    }

    QSqlQuery Run(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery query(db_);
        query.prepare(sql);
        // Values bind positionally in list order; a failed prepare or exec is not thrown but left
        // in lastError for the caller.
        for (const QVariant& value : binds)
            query.addBindValue(value);
        query.exec();
        return query;
    }

    QVariant Scalar(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery query = Run(sql, binds);
        // No row gives a null QVariant, which callers read as missing.
        return query.next() ? query.value(0) : QVariant();
    }

    QStringList Column(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = Run(sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    QStringList Tables()
    {
        return Column("select name from sqlite_master where type='table' order by name");
    }

    /// The tables and indexes, the settings, the administrator and the version marks, to
    /// compare a database before and after.
    QStringList Snapshot()
    {
        // Schema objects, settings, employee ids, logins with stored passwords, version rows and
        // the application id, each in a fixed order, so two snapshots compare equal only when
        // nothing changed.
        QStringList rows = Column("select type||' '||name from sqlite_master order by name");
        rows << Column("select settingid||'='||setting_value from settings order by settingid");
        rows << Column("select empId from employees");
        rows << Column("select emp_login||' '||emp_password from rights");
        rows << Column("select version from schema_version");
        rows << Scalar("PRAGMA application_id").toString();
        return rows;
    }

    QSqlDatabase db_;

private:
    static inline const QString kConnection = QStringLiteral("schema_test");
    QTemporaryDir folder_;
};

TEST_F(SchemaTest, NewDatabaseHoldsEveryTableOfTheClinic)
{
    CreateClinicDatabase(db_);

    QStringList expected{
        "settings", "setup", "TIMINGS", "rights", "employees", "titles", "designations",
        "departments", "diseases", "treatments", "patient_insurances", "patient_nationality",
        "ins_price", "expense_category", "patient_details", "patient_diseases", "sex",
        "reference", "pat_email", "rx", "rxphotos", "appointments", "invoices",
        "inv_treatments", "payment_modes", "payment_status", "inv_payments", "inv_amounts",
        "expenses", "expenses_details", "p_l_report", "rx_diseases", "id_counters",
        "screen_layouts", "schema_version"};
    // Tables orders by SQLite's binary collation and sort is case-sensitive too, so TIMINGS sorts
    // ahead of the lowercase names in both lists.
    expected.sort();
    EXPECT_EQ(Tables(), expected);
}

TEST_F(SchemaTest, PhotoColumnsKeepTheOrderTheViewerReadsThemIn)
{
    CreateClinicDatabase(db_);

    // cid is the position in which each column was declared.
    EXPECT_EQ(Column("select name from pragma_table_info('rxphotos') order by cid"),
              (QStringList{"patientId", "Photo_dt", "Notes", "photopath", "photonum"}));
}

TEST_F(SchemaTest, NewDatabaseHoldsTheFixedRowsAndCodesTheProgramReliesOn)
{
    CreateClinicDatabase(db_);

    struct Row {
        const char* table;
        const char* keyColumn;
        qint64 key;
        const char* textColumn;
        QString text;
    };
    // Builds each payment_status row from the enum value and PaymentStatusText, so the stored text
    // must match what the program shows for that code.
    const auto status = [](PaymentStatus code) {
        return Row{"payment_status", "payment_statusid", int(code), "payment_status",
                   PaymentStatusText(code)};
    };
    const Row rows[] = {
        {"settings", "settingid", kSettingLoginPresetsChanged, "setting_value", "0"},
        {"settings", "settingid", kSettingLocationMode, "setting_value", "0"},
        {"settings", "settingid", kSettingServerFolder, "setting_value", ""},
        {"settings", "settingid", kSettingDefaultAdminPassword, "setting_value", "7859"},
        {"designations", "desigid", kDoctorDesignation, "desig_name", "Doctor"},
        {"designations", "desigid", kAdministratorDesignation, "desig_name", "Administrator"},
        {"titles", "titleid", 1, "title", "Mr."},
        {"sex", "sexid", 1, "sex", "Male"},
        {"sex", "sexid", 2, "sex", "Female"},
        {"departments", "deptid", kNoSpeciality, "dept_name", "None"},
        {"patient_insurances", "insid", kNoInsuranceCompany, "ins_name", kNoInsuranceName},
        {"payment_modes", "modeid", 1, "mode", "Cash"},
        {"payment_modes", "modeid", kRefundPaymentMode, "mode", "Refund"},
        status(PaymentStatus::Paid),
        status(PaymentStatus::PartiallyPaid),
        status(PaymentStatus::Unpaid),
        status(PaymentStatus::AdvancePaid),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.table) + " " + std::to_string(row.key));
        // Table and column names are put into the SQL text from the fixed rows; only the key is
        // bound.
        const QVariant text = Scalar(QStringLiteral("select %1 from %2 where %3=?")
                                         .arg(row.textColumn, row.table, row.keyColumn),
                                     {row.key});
        // A null value means the row is missing, and ASSERT ends the test there rather than
        // comparing an empty text.
        ASSERT_FALSE(text.isNull());
        EXPECT_EQ(text.toString(), row.text);
    }
    EXPECT_TRUE(IsNoInsurance(Scalar("select ins_name from patient_insurances where insid=?",
                                     {kNoInsuranceCompany}).toString()));
    // No patient id handed out yet.
    EXPECT_EQ(Scalar("select counter_last_id from id_counters where counter_table=?",
                     {"patient_details"}).toString(),
              "0");
}

TEST_F(SchemaTest, NewDatabaseListsTheWorldsCountriesAndReferralSources)
{
    CreateClinicDatabase(db_);

    // More than 190 rows, each with locationid equal to countryid and a non-empty name.
    EXPECT_GT(Scalar("select count(*) from patient_nationality").toInt(), 190);
    EXPECT_EQ(Scalar("select count(*) from patient_nationality where locationid<>countryid "
                     "or countryid is null or location=''").toInt(), 0);
    // Four spellings, one with an accent and one with an apostrophe doubled here for SQL, must all
    // be found.
    EXPECT_EQ(Scalar("select count(*) from patient_nationality where location in "
                     "('United Kingdom','India','Côte d''Ivoire','Brazil')").toInt(), 4);
    // As many distinct names as rows: no country appears twice.
    EXPECT_EQ(Scalar("select count(distinct location) from patient_nationality"),
              Scalar("select count(*) from patient_nationality"));
    EXPECT_GE(Scalar("select count(*) from reference where reference_name<>''").toInt(), 4);
}

TEST_F(SchemaTest, DefaultAdministratorLogsInWithThePresetPasswordAndHoldsEveryRight)
{
    CreateClinicDatabase(db_);

    // Joins the login row in rights to its employee by id; a missing admin login leaves no row and
    // stops the test.
    QSqlQuery admin = Run(QString(
        "select b.emp_designation,b.emp_rights,b.emp_status,a.emp_rights,a.emp_discount,"
        "a.emp_password from rights a,employees b where a.empid=b.empId and a.emp_login=?"),
        {QStringLiteral("admin")});
    ASSERT_TRUE(admin.next());
    EXPECT_EQ(admin.value(0).toInt(), kAdministratorDesignation);  // may delete patients
    EXPECT_EQ(admin.value(1).toInt(), kHiddenBoardPlace);
    EXPECT_EQ(admin.value(2).toInt(), 1);
    EXPECT_EQ(admin.value(3).toString(), QStringLiteral("1111111111"));
    EXPECT_EQ(admin.value(4).toDouble(), 100.0);
    const QString storedPassword = admin.value(5).toString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("7859"), storedPassword));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("7858"), storedPassword));
    // The stored password verifies only against 7859 and does not contain it as plain text.
    EXPECT_FALSE(storedPassword.contains(QStringLiteral("7859")));

    // The employee list joins title, designation and speciality: all three rows exist.
    EXPECT_EQ(Scalar("select count(*) from employees a,titles b,designations c,departments d "
                     "where a.emp_title=b.titleid and a.emp_designation=c.desigid "
                     "and a.emp_dept=d.deptid").toInt(),
              1);
}

TEST_F(SchemaTest, UniqueKeysRefuseDuplicatesButEmptyNumbersMayRepeat)
{
    CreateClinicDatabase(db_);

    const QString price = "insert into ins_price(treat_code,ins_compid,price) values(?,?,?)";
    const QString login = "insert into rights(rightsid,empid,emp_login) values(?,?,?)";
    const QString patient = "insert into patient_details(patientid,patient_regno) values(?,?)";
    const QString invoice = "insert into invoices(inv_id,inv_number) values(?,?)";
    struct Case {
        const char* what;
        // Refers to one of the insert texts above, which outlive the cases array.
        const QString& insert;
        QVariantList first;
        QVariantList second;
        bool secondAccepted;
    };
    // Logins are unique as exact text, so a case difference is accepted, and admin is already
    // taken by the seeded administrator; empty or null file and invoice numbers may repeat while
    // equal ones may not.
    const Case cases[] = {
        {"same treatment and company", price, {1, 2, 1000}, {1, 2, 2000}, false},
        {"same treatment, other company", price, {3, 2, 1000}, {3, 4, 1000}, true},
        {"same login", login, {10, 5, "clerk"}, {11, 6, "clerk"}, false},
        {"the default administrator's login", login, {12, 7, "nurse"}, {13, 8, "admin"}, false},
        {"login differing in case", login, {14, 9, "desk"}, {15, 10, "Desk"}, true},
        {"same file number", patient, {20, "00001"}, {21, "00001"}, false},
        {"empty file numbers", patient, {22, ""}, {23, ""}, true},
        {"missing file numbers", patient, {24, QVariant()}, {25, QVariant()}, true},
        {"same invoice number", invoice, {30, "00001"}, {31, "00001"}, false},
        {"empty invoice numbers", invoice, {32, ""}, {33, ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first insert of each case must succeed so that the second meets an existing row.
        ASSERT_FALSE(Run(c.insert, c.first).lastError().isValid());
        EXPECT_EQ(!Run(c.insert, c.second).lastError().isValid(), c.secondAccepted);
    }
}

TEST_F(SchemaTest, NewDatabaseIsMarkedWithItsVersionAndApplicationId)
{
    CreateClinicDatabase(db_);

    // Exactly one version row, holding kSchemaVersion.
    EXPECT_EQ(Column("select version from schema_version"),
              QStringList{QString::number(kSchemaVersion)});
    EXPECT_EQ(Scalar("PRAGMA application_id").toInt(), kApplicationId);
}

TEST_F(SchemaTest, CreatingOverAnExistingDatabaseFailsAndKeepsIt)
{
    CreateClinicDatabase(db_);
    const QStringList before = Snapshot();

    // The second creation throws, and Snapshot shows it changed no table, setting, login or mark.
    EXPECT_THROW(CreateClinicDatabase(db_), DbError);

    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SchemaTest, FailureWhileSeedingLeavesTheFileEmptyAndUsable)
{
    // A temporary table of the same name, lacking the columns, takes the administrator's
    // rights row, which comes last among the seed rows, and refuses it: the failure falls
    // after every table was created and every list was filled.
    Run(QStringLiteral("create temp table rights(rightsid INTEGER)"));

    EXPECT_THROW(CreateClinicDatabase(db_), DbError);

    // Nothing of the failed creation remains in main, not even the application id, so everything
    // it did was undone together.
    EXPECT_EQ(Scalar("select count(*) from main.sqlite_master").toInt(), 0);
    EXPECT_EQ(Scalar("PRAGMA application_id").toInt(), 0);

    Run(QStringLiteral("drop table temp.rights"));
    // With the temporary table gone the same file is created normally, and rights holds just the
    // administrator's row.
    CreateClinicDatabase(db_);
    EXPECT_EQ(Scalar("select count(*) from rights").toInt(), 1);
}

TEST_F(SchemaTest, MigrationAcceptsOnlyKnownVersions)
{
    CreateClinicDatabase(db_);

    // Migrating a database already at the current version is accepted; version 0 is not a known
    // version and throws.
    EXPECT_NO_THROW(MigrateClinicDatabase(db_, kSchemaVersion));
    EXPECT_THROW(MigrateClinicDatabase(db_, 0), DbError);
}

}  // namespace
}  // namespace tovra
