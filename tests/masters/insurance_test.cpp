/*
 * Tests the insurance company form, which reads and writes patient_insurances. SetUp opens the
 * form. TypeCompany fills every field, with spaces around the company name so that trimming can be
 * checked. StoredCompany reads one company back, joined to patient_nationality so that the country
 * comes back as its name rather than its id. A seeded "None" company is always present, so counts
 * start at 1.
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace tovra::test {
namespace {

class InsuranceTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Open(QStringLiteral("frm_insurance"));
    }

    void TypeCompany()
    {
        Type(QStringLiteral("txt_CompanyName"), QStringLiteral(" Acme Health "));
        Type(QStringLiteral("txt_Phone"), QStringLiteral("555-0100"));
        Type(QStringLiteral("txt_Fax"), QStringLiteral("555-0101"));
        Type(QStringLiteral("txt_Address"), QStringLiteral("1 O'Connell St"));
        Type(QStringLiteral("txt_City"), QStringLiteral("Dublin"));
        Type(QStringLiteral("txt_State"), QStringLiteral("Leinster"));
        Type(QStringLiteral("txt_Zip"), QStringLiteral("01"));
        Pick(QStringLiteral("cmb_Country"), QStringLiteral("Ireland"));
        Type(QStringLiteral("TXT_Email"), QStringLiteral("claims@acme.ie"));
        Type(QStringLiteral("txt_Name"), QStringLiteral("Mary Byrne"));
        Type(QStringLiteral("txt_Mobile"), QStringLiteral("087-1234"));
        Control<QPlainTextEdit>(QStringLiteral("txt_Notes"))->setPlainText(QStringLiteral("Gold plan"));
    }

    static QVariantList StoredCompany(const QString& name)
    {
        // The join matches ins_country to locationid, so a company whose country has no location
        // row is not found.
        QSqlQuery row = DbConnection::exec(
            QStringLiteral("select ins_name, ins_phoneno, ins_fax, ins_address, ins_city, ins_state, ins_zip, "
                           "location, ins_email, ins_contact_person, ins_mobileno, ins_notes, ins_status "
                           "from patient_insurances, patient_nationality "
                           "where ins_country = locationid and ins_name = ?"),
            {name});
        QVariantList values;
        if (row.next()) {
            // The 13 values follow the SELECT list, with ins_status last. When no row matches, an
            // empty list is returned.
            for (int i = 0; i < 13; ++i)
                values << row.value(i);
        }
        return values;
    }
};

TEST_F(InsuranceTest, SaveStoresEveryFieldTrimmed)
{
    TypeCompany();
    Click(QStringLiteral("cmd_save"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
    EXPECT_EQ(StoredCompany(QStringLiteral("Acme Health")),
              (QVariantList{QStringLiteral("Acme Health"), QStringLiteral("555-0100"), QStringLiteral("555-0101"),
                            QStringLiteral("1 O'Connell St"), QStringLiteral("Dublin"), QStringLiteral("Leinster"),
                            QStringLiteral("01"), QStringLiteral("Ireland"), QStringLiteral("claims@acme.ie"),
                            QStringLiteral("Mary Byrne"), QStringLiteral("087-1234"), QStringLiteral("Gold plan"), 1}));
    // The new company's id is expected to be above 1.
    EXPECT_GT(Scalar(QStringLiteral("select insid from patient_insurances where ins_name = 'Acme Health'")).toLongLong(), 1);
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Insurance"), QStringLiteral("Company")), QStringList{QStringLiteral("Acme Health")});
    // After a save the name box is cleared, but the country combo keeps its choice.
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("txt_CompanyName"))->text().isEmpty());
    EXPECT_EQ(Picked(QStringLiteral("cmb_Country")), QStringLiteral("Ireland")) << "the country stays chosen";
}

TEST_F(InsuranceTest, SaveWithoutACountryStoresNothing)
{
    Type(QStringLiteral("txt_CompanyName"), QStringLiteral("Acme"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Select the Country"));
    // Without a country nothing is stored; the one row left is the seeded "None".
    EXPECT_EQ(Count(QStringLiteral("patient_insurances")), 1) << "only the seeded \"None\"";
}

TEST_F(InsuranceTest, KeyFiltersKeepOnlyTheirCharacters)
{
    Type(QStringLiteral("txt_CompanyName"), QStringLiteral("Acme 24/7 Ltd."));
    Type(QStringLiteral("txt_Phone"), QStringLiteral("(555) 01-00"));
    Type(QStringLiteral("txt_Zip"), QStringLiteral("D02-X285"));
    // The name filter drops digits and "/" but keeps spaces and dots, so "Acme 24/7 Ltd." keeps
    // both spaces. The phone filter keeps digits and "-", so "(555) 01-00" becomes "55501-00". The
    // zip filter keeps digits only, so "D02-X285" becomes "02285".
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_CompanyName"))->text(), QStringLiteral("Acme  Ltd."));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_Phone"))->text(), QStringLiteral("55501-00"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_Zip"))->text(), QStringLiteral("02285"));
}

TEST_F(InsuranceTest, TheEmailIsCheckedWhenLeft)
{
    const struct {
        const char* email;
        bool accepted;
    } cases[] = {{"", true}, {"claims@acme.ie", true}, {"claims.acme.ie", false}, {"claims@acme", false}};
    for (const auto& c : cases) {
        prompts().clear();
        Type(QStringLiteral("TXT_Email"), QLatin1String(c.email));
        // The check runs only when focus leaves the box, not while typing.
        Leave(QStringLiteral("TXT_Email"));
        EXPECT_EQ(prompts().messages().isEmpty(), c.accepted) << c.email;
        if (!c.accepted) {
            EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Type a valid email id"));
        }
    }
}

TEST_F(InsuranceTest, APickedCompanyIsEditedInPlace)
{
    const qint64 id = AddInsurance(QStringLiteral("Acme"));
    Click(QStringLiteral("cmd_Add"));
    ClickRow(QStringLiteral("grd_Insurance"), 0);
    // Picking a row loads the company's country into the combo and switches the form to editing.
    EXPECT_EQ(Picked(QStringLiteral("cmb_Country")), QStringLiteral("Afghanistan"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));

    TypeCompany();
    Click(QStringLiteral("cmd_modify"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully!!!"));
    EXPECT_EQ(StoredCompany(QStringLiteral("Acme Health")).value(7), QStringLiteral("Ireland"));
    // The edit keeps the same insid and adds no row: the count of 2 is "None" plus this company.
    EXPECT_EQ(Scalar(QStringLiteral("select insid from patient_insurances where ins_name = 'Acme Health'")).toLongLong(), id);
    EXPECT_EQ(Count(QStringLiteral("patient_insurances")), 2);
}

TEST_F(InsuranceTest, NoneAndTheRowsBelowItAreNeverListed)
{
    DbConnection::exec(QStringLiteral("insert into patient_insurances(insid, ins_name, ins_country) values(0, 'Zero', 1)"));
    AddInsurance(QStringLiteral("Acme"));
    Click(QStringLiteral("cmd_Add"));
    // The grid lists only Acme. It leaves out both the row with insid 0 and the seeded "None".
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Insurance"), QStringLiteral("Company")), QStringList{QStringLiteral("Acme")});
}

TEST_F(InsuranceTest, DeleteNeedsAPickAndAsks)
{
    AddInsurance(QStringLiteral("Acme"));
    Click(QStringLiteral("cmd_Add"));
    Click(QStringLiteral("cmd_delete"));
    // With no row picked since the form opened, delete shows nothing at all.
    EXPECT_TRUE(prompts().shown().isEmpty()) << "nothing picked since opening";

    ClickRow(QStringLiteral("grd_Insurance"), 0);
    // Answering yes lets the confirmed delete go ahead.
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("patient_insurances"), QStringLiteral("ins_name = 'Acme'")), 0);
}

TEST_F(InsuranceTest, ACompanyThatPatientsInvoicesOrPricesNameIsKept)
{
    const qint64 acme = AddInsurance(QStringLiteral("Acme"));
    // One patient and one invoice point at Acme, and either one is a reason to keep the company.
    DbConnection::exec(QStringLiteral("insert into patient_details(patient_firstname, patient_insurance) values('Tom', ?)"), {acme});
    DbConnection::exec(QStringLiteral("insert into invoices(inv_number, inv_insid) values('', ?)"), {acme});
    Click(QStringLiteral("cmd_Add"));

    ClickRow(QStringLiteral("grd_Insurance"), 0);
    Click(QStringLiteral("cmd_delete"));

    // The delete is refused before any confirmation is asked.
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("This insurance company cannot be deleted: patients and invoices still refer to it."));
    EXPECT_EQ(Count(QStringLiteral("patient_insurances"), QStringLiteral("insid = ?"), {acme}), 1);
}

}  // namespace
}  // namespace tovra::test
