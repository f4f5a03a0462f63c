// Importing patient lists into the clinic: new patients with their file numbers, doctor and
// insurance, updates in place, rows skipped with their reasons, all or nothing.

#include "import_fixture.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "patients/import/patient_import.h"
#include "patients/import/patient_sheet.h"

#include <QDate>

namespace tovra::test {
namespace {

class PatientImportRunTest : public PatientImportTest {
protected:
    // Writes the rows under a five-column header and runs them through ReadPatientSheet and
    // ImportPatients. The columns are title code, first name, last name, sex code and mobile
    // number, as the skip reasons below confirm.
    ImportSummary ImportCsv(const QByteArray& rows)
    {
        return ImportPatients(ReadPatientSheet(WriteFile("list.csv", "f1,f2,f3,f4,f5\n" + rows)));
    }
};

TEST_F(PatientImportRunTest, NewPatientsTakeTheNextFileNumbersWithoutNoInsuranceAndTheBoardsFirstDoctor)
{
    // The stored 00041 sets the start, so new patients get 00042 onwards. Each Patients() entry
    // reads file number, names, mobile, title and sex.
    AddPatient("Old", "Patient", "0", "00041");
    const ImportSummary summary = ImportPatients(ReadPatientSheet(Fixture("patients.xls")));

    EXPECT_EQ(Patients(), (QStringList{"00041 Old Patient 0 1 1", "00042 Mary Smith 501234567 2 2",
                                       "00043 José Null +971 50-123 4567 1 1", "00044 Anne O'Brien 0 3 2"}));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The three new rows must get doctor Diaz, insurance 1 with no number, status 1 and today as
    // both dates. The string comparison on patient_regno works because the numbers are zero-padded
    // to the same width.
    EXPECT_EQ(Count("patient_details",
                    "patient_regno > '00041' and patient_doctor = ? and patient_insurance = 1 and "
                    "coalesce(patient_insurance_no, '') = '' and patient_status = 1 and patient_date_created = ? and "
                    "patient_date_modified = ?",
                    {kDoctorDiaz, today, today}),
              3);
    // An import writes no disease rows.
    EXPECT_EQ(Count("patient_diseases"), 0);
    // The second argument caps how many skipped rows are listed. Ten covers the one skipped row
    // here.
    EXPECT_EQ(DescribeImport(summary, 10),
              "Patients added: 3, updated: 0, skipped: 1.\n"
              "New patients: file # 00042 to 00044, doctor Carl Diaz, no insurance.\n"
              "Doctor 1 is not an active doctor, so the new patients were given Carl Diaz.\n"
              "Skipped rows:\n"
              "Row 5: no first name");
}

TEST_F(PatientImportRunTest, DoctorOneWhenItIsAnActiveDoctor)
{
    // Making employee 1 an active doctor lets new patients take doctor 1, and the summary drops
    // the "not an active doctor" line.
    DbConnection::exec("update employees set emp_designation = 1, emp_status = 1, emp_rights = 9 where empid = 1");
    const ImportSummary summary = ImportCsv("1,Mary,Smith,2,0501\n");
    EXPECT_EQ(Scalar("select patient_doctor from patient_details").toLongLong(), 1);
    EXPECT_FALSE(summary.doctorOneInactive);
    EXPECT_FALSE(DescribeImport(summary, 10).contains("Doctor 1 is not"));
}

TEST_F(PatientImportRunTest, UpdatesTitleAndSexOfTheStoredPatientAndAddsNamesakes)
{
    const qint64 mary = AddPatient("Mary", "Smith", "0501", "00007");
    DbConnection::exec("insert into invoices(inv_id, inv_number, inv_patientid) values(1, '00001', ?)", {mary});
    // The first row matches the stored Mary Smith by name and mobile 0501, so her title and sex
    // are updated in place. The second row has the same name but another mobile, so it is added as
    // 00008.
    const ImportSummary summary = ImportCsv("2,Mary,Smith,2,0501\n1,Mary,Smith,2,0999\n");

    EXPECT_EQ(summary.updated, 1);
    EXPECT_EQ(summary.added, 1);
    EXPECT_EQ(Patients(), (QStringList{"00007 Mary Smith 0501 2 2", "00008 Mary Smith 0999 1 2"}));
    // Fields the list does not carry, such as doctor, insurer, insurance number and status, are
    // expected to keep their stored values.
    EXPECT_EQ(Count("patient_details", "patientid = ? and patient_doctor = ? and patient_insurance = ? and "
                                       "patient_insurance_no = 'A-1' and patient_status = 1",
                    {mary, kDoctorBaker, kInsurer}),
              1);
    // An update keeps the patient id, so the invoice still points at her.
    EXPECT_EQ(Scalar("select inv_patientid from invoices").toLongLong(), mary);
}

TEST_F(PatientImportRunTest, ImportingTheSameListTwiceKeepsEachPatientOnce)
{
    const QString list = Fixture("patients.xls");
    ImportPatients(ReadPatientSheet(list));
    const QStringList first = Patients();
    // On the second run every imported patient is matched, so all three count as updated and none
    // are added. The invalid row is skipped again.
    const ImportSummary again = ImportPatients(ReadPatientSheet(list));
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updated, 3);
    EXPECT_EQ(Patients(), first);
}

TEST_F(PatientImportRunTest, SkipsBadRowsWithTheirReasonsAndImportsTheRest)
{
    AddPatient("Twin", "Jones", "0", "00001");
    AddPatient("Twin", "Jones", "0", "00002");
    // One character over the 50-character limit reported for row 6.
    const QString longName(51, u'x');
    // Row numbers in the reasons start at 2 because the header is row 1. Only Fay passes: title 7
    // and a mobile made of digits, blanks, "+" and "-". The Twin Jones row is refused because it
    // matches two stored patients.
    const ImportSummary summary = ImportCsv("9,Ann,Lee,1,0\n"
                                            "x,Bob,Lee,1,0\n"
                                            "1,Cy,Lee,3,0\n"
                                            "1,Di,Lee,1,05-ABC\n"
                                            "1," + longName.toUtf8() + ",Lee,1,0\n"
                                            "1,Ed,Lee,1,+44 (0)20\n"
                                            "1,Twin,Jones,1,\n"
                                            "7,Fay,Lee,2,+44 20-7946 0000\n");
    EXPECT_EQ(summary.added, 1);
    EXPECT_EQ(Patients().last(), "00003 Fay Lee +44 20-7946 0000 7 2");
    // mid(4) drops the summary lines above the list of skipped rows.
    const QStringList reasons = DescribeImport(summary, 10).split(u'\n').mid(4);
    EXPECT_EQ(reasons, (QStringList{
                           "Row 2: the title code \"9\" is not a title",
                           "Row 3: the title code \"x\" is not a title",
                           "Row 4: the sex code \"3\" is not a sex",
                           "Row 5: the mobile number \"05-ABC\" may hold only digits, blanks, \"+\" and \"-\"",
                           "Row 6: the first name is longer than 50 characters",
                           "Row 7: the mobile number \"+44 (0)20\" may hold only digits, blanks, \"+\" and \"-\"",
                           "Row 8: two stored patients have this name and mobile number",
                       }));
    // With a cap of 2, two of the seven reasons are listed and the rest are counted in the last
    // line.
    EXPECT_EQ(DescribeImport(summary, 2).split(u'\n').last(), "... and 5 more.");
}

TEST_F(PatientImportRunTest, NumbersFollowTheClinicsNumberingMode)
{
    // Each case sets the numbering mode and prefix, stores some file numbers, imports two rows and
    // checks the numbers they get and whether the summary reports automatic numbering. Mode 1
    // ignores PT00099 and A-17 when finding the highest number. Mode 2 with prefix PT ignores
    // 00077. Modes 3 and 0 still number the rows but set numberedAutomatically.
    const struct {
        int mode;
        const char* prefix;
        QStringList stored;
        QStringList numbers;
        bool automatically;
    } cases[] = {
        {1, "", {}, {"00001", "00002"}, false},
        {1, "", {"00041", "PT00099"}, {"00042", "00043"}, false},
        {1, "", {"40000", "A-17"}, {"40001", "40002"}, false},
        {2, "PT", {"PT00041", "00077"}, {"PT00042", "PT00043"}, false},
        {3, "", {"00012"}, {"00013", "00014"}, true},
        {0, "", {}, {"00001", "00002"}, true},
    };
    for (const auto& c : cases) {
        DbConnection::exec("delete from patient_details");
        SetNumbering(c.mode, c.prefix);
        for (const QString& number : c.stored)
            AddPatient("Stored", number, "0", number);
        const ImportSummary summary = ImportCsv("1,Ann,Lee,1,0\n1,Bob,Lee,1,0\n");
        EXPECT_EQ(Scalar("select group_concat(patient_regno, ' ') from patient_details where patient_firstname <> 'Stored'")
                      .toString(),
                  c.numbers.join(u' '))
            << "mode " << c.mode;
        EXPECT_EQ(summary.numberedAutomatically, c.automatically) << "mode " << c.mode;
    }
}

TEST_F(PatientImportRunTest, FailureStoresNothing)
{
    const qint64 mary = AddPatient("Mary", "Smith", "0501", "00007");
    const QVariant lastId = Scalar("select counter_last_id from id_counters where counter_table = 'patient_details'");
    // With every employee inactive the import is expected to throw DbError after matching Mary.
    // Her row, her id and the id_counters value must all be unchanged, so nothing from the run is
    // kept.
    DbConnection::exec("update employees set emp_status = 0");
    EXPECT_THROW(ImportCsv("2,Mary,Smith,2,0501\n1,Bob,Lee,1,0\n"), DbError);
    EXPECT_EQ(Patients(), QStringList{"00007 Mary Smith 0501 1 1"});
    EXPECT_EQ(Scalar("select counter_last_id from id_counters where counter_table = 'patient_details'"), lastId);
    EXPECT_EQ(Scalar("select patientid from patient_details").toLongLong(), mary);
}

}  // namespace
}  // namespace tovra::test
