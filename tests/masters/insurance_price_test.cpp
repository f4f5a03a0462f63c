/*
 * Tests the insurance price form, which stores one price for a treatment per insurance company in
 * ins_price. SetUp seeds one speciality, two of its treatments and three companies, then opens the
 * form. Choose picks the speciality and the treatment and ticks the named companies in that order.
 * The speciality must come first, since the treatment list follows it. Prices are typed as decimal
 * text and stored in hundredths, so "75.5" becomes 7550 and a stored 8000 is shown as "80.00".
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <QComboBox>
#include <QListWidget>

namespace tovra::test {
namespace {

class InsurancePriceTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        dentistry_ = AddSpeciality(QStringLiteral("Dentistry"));
        crown_ = AddTreatment(QStringLiteral("Crown"), dentistry_, 9000);
        filling_ = AddTreatment(QStringLiteral("Filling"), dentistry_, 3000);
        acme_ = AddInsurance(QStringLiteral("Acme"));
        bupa_ = AddInsurance(QStringLiteral("Bupa"));
        vhi_ = AddInsurance(QStringLiteral("Vhi"));
        Open(QStringLiteral("frm_Insprice"));
    }

    void Choose(const QString& treatment, const QStringList& companies)
    {
        Pick(QStringLiteral("cmbSpeciality"), QStringLiteral("Dentistry"));
        Pick(QStringLiteral("cmbTname"), treatment);
        for (const QString& company : companies)
            Tick(QStringLiteral("lst_Insurance"), company);
    }
    static qint64 PriceOf(qint64 treatment, qint64 company)
    {
        return Scalar(QStringLiteral("select price from ins_price where treat_code = ? and ins_compid = ?"),
                      {treatment, company}).toLongLong();
    }

    // These ids are filled in by SetUp and stay 0 until then.
    qint64 dentistry_ = 0, crown_ = 0, filling_ = 0, acme_ = 0, bupa_ = 0, vhi_ = 0;
};

TEST_F(InsurancePriceTest, OneSavePricesTheTreatmentForEveryTickedCompany)
{
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtprice"))->text(), QStringLiteral("0.00"));
    // Ticking several companies lets one save price the treatment for all of them.
    Choose(QStringLiteral("Crown"), {QStringLiteral("Acme"), QStringLiteral("Bupa"), QStringLiteral("Vhi")});
    EXPECT_TRUE(Enabled(QStringLiteral("cmdsave")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmdedit")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmddelete")));
    Type(QStringLiteral("txtprice"), QStringLiteral("75.5"));
    Click(QStringLiteral("cmdsave"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
    // One save writes one row per ticked company, three here, each with price 7550 and status 1.
    EXPECT_EQ(Count(QStringLiteral("ins_price"), QStringLiteral("treat_code = ? and price = 7550 and ins_status = 1"),
                    {crown_}), 3);
    EXPECT_EQ(GridColumn(QStringLiteral("grd_InsPrice"), QStringLiteral("Insurance")),
              (QStringList{QStringLiteral("Acme"), QStringLiteral("Bupa"), QStringLiteral("Vhi")}));
    // After a successful save the speciality combo returns to "Select".
    EXPECT_EQ(Picked(QStringLiteral("cmbSpeciality")), QStringLiteral("Select"));
}

TEST_F(InsurancePriceTest, ThreeCompaniesOneAlreadyPricedStoreNothing)
{
    // Bupa already has a price for Crown, so a save that covers Bupa must store nothing at all.
    AddInsurancePrice(crown_, bupa_, 8000);
    Choose(QStringLiteral("Crown"), {QStringLiteral("Acme"), QStringLiteral("Bupa"), QStringLiteral("Vhi")});
    Type(QStringLiteral("txtprice"), QStringLiteral("75"));
    Click(QStringLiteral("cmdsave"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("The Insurance Price already exists for the treatment"));
    // The save is all or nothing: the Acme and Vhi rows are not written either, and Bupa keeps
    // 8000.
    EXPECT_EQ(Count(QStringLiteral("ins_price")), 1);
    EXPECT_EQ(PriceOf(crown_, bupa_), 8000);
}

TEST_F(InsurancePriceTest, EditChangesOnlyThePriceOfThePickedRow)
{
    AddInsurancePrice(crown_, acme_, 8000);
    AddInsurancePrice(filling_, acme_, 2000);
    Click(QStringLiteral("cmdadd"));
    // The row is found by treatment name, not by position.
    ClickRow(QStringLiteral("grd_InsPrice"), GridRow(QStringLiteral("grd_InsPrice"), QStringLiteral("Treatment"),
                                                     QStringLiteral("Crown")));

    EXPECT_EQ(Picked(QStringLiteral("cmbSpeciality")), QStringLiteral("Dentistry"));
    EXPECT_EQ(Picked(QStringLiteral("cmbTname")), QStringLiteral("Crown"));
    EXPECT_EQ(Ticked(QStringLiteral("lst_Insurance")), QStringList{QStringLiteral("Acme")});
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtprice"))->text(), QStringLiteral("80.00"));
    // With speciality, treatment and company locked, an edit can change nothing but the price.
    for (const char* locked : {"cmbSpeciality", "cmbTname", "lst_Insurance"})
        EXPECT_FALSE(Enabled(QLatin1String(locked))) << locked;
    EXPECT_TRUE(Enabled(QStringLiteral("cmdedit")));
    EXPECT_TRUE(Enabled(QStringLiteral("cmddelete")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmdsave")));

    Type(QStringLiteral("txtprice"), QStringLiteral("85.25"));
    Click(QStringLiteral("cmdedit"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully!!!"));
    // "85.25" is stored as 8525. The Filling row and the row count show that only the picked row
    // changed.
    EXPECT_EQ(PriceOf(crown_, acme_), 8525);
    EXPECT_EQ(PriceOf(filling_, acme_), 2000);
    EXPECT_EQ(Count(QStringLiteral("ins_price")), 2);
    EXPECT_TRUE(Enabled(QStringLiteral("cmbSpeciality")));
}

TEST_F(InsurancePriceTest, DeleteRemovesThePickedRowOnYes)
{
    AddInsurancePrice(crown_, acme_, 8000);
    AddInsurancePrice(crown_, bupa_, 8100);
    Click(QStringLiteral("cmdadd"));
    // The test expects Acme's row to survive, so row 1 is Bupa's.
    ClickRow(QStringLiteral("grd_InsPrice"), 1);

    // Each answerQuestion call sets the reply to the confirmation the next delete asks for.
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmddelete"));
    EXPECT_EQ(Count(QStringLiteral("ins_price")), 2);

    prompts().answerQuestion(true);
    Click(QStringLiteral("cmddelete"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("ins_price")), 1);
    EXPECT_EQ(PriceOf(crown_, acme_), 8000);
}

TEST_F(InsurancePriceTest, ChoosingSelectAgainDisablesTheStoringButtons)
{
    Choose(QStringLiteral("Crown"), {QStringLiteral("Acme")});
    EXPECT_TRUE(Enabled(QStringLiteral("cmdsave")));
    Pick(QStringLiteral("cmbSpeciality"), QStringLiteral("Select"));
    // Going back to "Select" leaves a single entry in the treatment combo, with nothing current.
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cmbTname"))->count(), 1);
    EXPECT_EQ(Control<QComboBox>(QStringLiteral("cmbTname"))->currentIndex(), -1);
    for (const char* button : {"cmdsave", "cmdedit", "cmddelete"})
        EXPECT_FALSE(Enabled(QLatin1String(button))) << button;
}

TEST_F(InsurancePriceTest, SearchNarrowsBySpecialityTreatmentAndCompany)
{
    AddInsurancePrice(crown_, acme_, 8000);
    AddInsurancePrice(crown_, bupa_, 8100);
    AddInsurancePrice(filling_, bupa_, 2000);
    Click(QStringLiteral("cmdadd"));
    // The search treatment combo starts empty.
    EXPECT_TRUE(Control<QComboBox>(QStringLiteral("cmbSrchTreatment"))->count() == 0);

    Click(QStringLiteral("cmdsearch"));
    // A search with no filter set lists every stored price.
    EXPECT_EQ(GridColumn(QStringLiteral("grd_InsPrice"), QStringLiteral("Price")).size(), 3) << "All lists every price";

    Pick(QStringLiteral("cmbSrchSpeciality"), QStringLiteral("Dentistry"));
    Pick(QStringLiteral("cmbSrchTreatment"), QStringLiteral("Crown"));
    Pick(QStringLiteral("cmbSrchInsurance"), QStringLiteral("Bupa"));
    Click(QStringLiteral("cmdsearch"));
    // Crown priced for Bupa is 8100, shown as "81.00".
    EXPECT_EQ(GridColumn(QStringLiteral("grd_InsPrice"), QStringLiteral("Price")), QStringList{QStringLiteral("81.00")});

    Pick(QStringLiteral("cmbSrchInsurance"), QStringLiteral("Vhi"));
    Click(QStringLiteral("cmdsearch"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("No search record found"));
}

TEST_F(InsurancePriceTest, PrintNeedsTheReportsRight)
{
    // The rights string given here leaves the user unable to print, and the refusal is shown as a
    // warning.
    LogInAs(QStringLiteral("1111110111"));
    Click(QStringLiteral("cmdprint"));
    ASSERT_FALSE(prompts().shown().isEmpty());
    EXPECT_EQ(prompts().shown().last().kind, ShownPrompt::Warning);
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("You are not authorised to open this module"));
}

}  // namespace
}  // namespace tovra::test
