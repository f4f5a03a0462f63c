/*
 * Drives the treatments screen against the database, once for each engine that OnBothEngines sets
 * up. The tests cover saving under several ticked specialities, the add-more question, duplicate
 * names, editing, deleting, the input rules for name and price, and search. SetUp seeds Surgery,
 * Dentistry and Cardiology before opening the screen; tests that add treatments afterwards press
 * Add before they use the grid. Answers to the screen's questions are queued with
 * prompts().answerQuestion before the click that asks them, and the messages shown are read back
 * through prompts(). Prices are typed in units and stored in cents: 12.5 is stored as 1250 and
 * shown as 12.50.
 */
#include "support/engines.h"
#include "support/screen_test.h"

#include "data/db_connection.h"

namespace tovra::test {
namespace {

class TreatmentsTest : public OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        surgery_ = AddSpeciality(QStringLiteral("Surgery"));
        dentistry_ = AddSpeciality(QStringLiteral("Dentistry"));
        AddSpeciality(QStringLiteral("Cardiology"));
        Open(QStringLiteral("frm_treatments"));
    }

    /// Ticks the specialities, types name and price and presses Save.
    void Store(const QStringList& specialities, const QString& name, const QString& price)
    {
        // Ticking only adds: a speciality that is already ticked stays ticked, and none is
        // unticked here.
        for (const QString& speciality : specialities)
            Tick(QStringLiteral("lst_Speciality"), speciality);
        Type(QStringLiteral("txt_treat_name"), name);
        Type(QStringLiteral("txt_treat_price"), price);
        Click(QStringLiteral("cmd_save"));
    }
    qint64 Stored(const QString& name) const
    {
        // Counts stored rows with this name, across all specialities.
        return Count(QStringLiteral("treatments"), QStringLiteral("treat_name = ?"), {name});
    }
    void PickTreatment(const QString& name)
    {
        // Finds the row through the Treatment column's caption, then clicks that row.
        ClickRow(QStringLiteral("grd_Treatment"), GridRow(QStringLiteral("grd_Treatment"), QStringLiteral("Treatment"), name));
    }

    // Ids of the seeded specialities, used to check treat_parentId; Cardiology's id is not kept.
    qint64 surgery_ = 0;
    qint64 dentistry_ = 0;
};
TOVRA_ON_BOTH_ENGINES(TreatmentsTest);

TEST_P(TreatmentsTest, OneSaveStoresTheTreatmentUnderEveryTickedSpeciality)
{
    // The No answer is queued before Save, because Save asks whether to add more after storing.
    prompts().answerQuestion(false);
    // The name has spaces on both sides and an apostrophe; it must be stored trimmed, and 12.5
    // must be stored as 1250 cents.
    Store({QStringLiteral("Surgery"), QStringLiteral("Dentistry")}, QStringLiteral("  Patient's check-up "),
          QStringLiteral("12.5"));

    const QVariantList expected{QStringLiteral("Patient's check-up"), 1250};
    // One row for each ticked speciality: two rows with the same name and price and status 1.
    EXPECT_EQ(Count(QStringLiteral("treatments"),
                    QStringLiteral("treat_name = ? and treat_price = ? and treat_parentId in (?, ?) and treat_status = 1"),
                    expected + QVariantList{surgery_, dentistry_}),
              2);
    // Ids that differ by exactly 1 across both rows mean the two new ids are consecutive.
    EXPECT_EQ(Scalar(QStringLiteral("select max(treatId) - min(treatId) from treatments")).toInt(), 1)
        << "new treatments take consecutive ids";
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored successfully!!!"));
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Do you want to add more treatment for the same Speciality?")});
    EXPECT_TRUE(Ticked(QStringLiteral("lst_Speciality")).isEmpty()) << "No resets the screen";
    // The grid shows both rows, with the price formatted to two decimals.
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Treatment"), QStringLiteral("Price")),
              (QStringList{QStringLiteral("12.50"), QStringLiteral("12.50")}));
}

TEST_P(TreatmentsTest, AddingMoreKeepsTheTickedSpecialities)
{
    // A Yes answer keeps the speciality ticks and clears the name, as the checks below show.
    prompts().answerQuestion(true);
    // An empty price box stores 0 cents.
    Store({QStringLiteral("Surgery")}, QStringLiteral("Suture"), QString());

    EXPECT_EQ(Scalar(QStringLiteral("select treat_price from treatments")).toLongLong(), 0) << "an empty price is 0";
    EXPECT_EQ(Ticked(QStringLiteral("lst_Speciality")), QStringList{QStringLiteral("Surgery")});
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("txt_treat_name"))->text().isEmpty());
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Treatment"), QStringLiteral("Treatment")), QStringList{QStringLiteral("Suture")});

    // The second save types only the name; it lands under Surgery because the tick survived the
    // Yes answer.
    prompts().answerQuestion(false);
    Type(QStringLiteral("txt_treat_name"), QStringLiteral("Stitch removal"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(Count(QStringLiteral("treatments"), QStringLiteral("treat_parentId = ?"), {surgery_}), 2);
}

TEST_P(TreatmentsTest, ADuplicateInAnyLetterCaseStoresNothing)
{
    // An existing X-Ray under Dentistry; the new save differs from it only in letter case.
    AddTreatment(QStringLiteral("X-Ray"), dentistry_);
    Click(QStringLiteral("cmd_add"));

    // Both specialities are ticked; the clash is only under Dentistry, yet the whole save must be
    // refused.
    Store({QStringLiteral("Surgery"), QStringLiteral("Dentistry")}, QStringLiteral("x-ray"), QStringLiteral("40"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("This treatment already exists"));
    EXPECT_EQ(Count(QStringLiteral("treatments")), 1) << "all or nothing: not even under Surgery";

    // Unticking Dentistry leaves only Surgery ticked; the name and price typed earlier are still
    // in their boxes, because Save is clicked without retyping them.
    Tick(QStringLiteral("lst_Speciality"), QStringLiteral("Dentistry"), false);
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(Count(QStringLiteral("treatments"), QStringLiteral("treat_parentId = ?"), {surgery_}), 1)
        << "the same name under another speciality is fine";
}

TEST_P(TreatmentsTest, EditKeepsItsOwnNameAndRefusesAnotherTreatmentsName)
{
    AddTreatment(QStringLiteral("Filling"), dentistry_, 3000);
    AddTreatment(QStringLiteral("Crown"), dentistry_, 9000);
    Click(QStringLiteral("cmd_add"));

    // Picking the row fills the form: its one speciality is ticked and its 9000 cents show as
    // 90.00.
    PickTreatment(QStringLiteral("Crown"));
    EXPECT_EQ(Ticked(QStringLiteral("lst_Speciality")), QStringList{QStringLiteral("Dentistry")});
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_treat_price"))->text(), QStringLiteral("90.00"));
    // Typing 95 and pressing Modify stores 9500 cents.
    Type(QStringLiteral("txt_treat_price"), QStringLiteral("95"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully!!!"));
    EXPECT_EQ(Scalar(QStringLiteral("select treat_price from treatments where treat_name = 'Crown'")).toLongLong(), 9500);

    PickTreatment(QStringLiteral("Crown"));
    // FILLING matches the other treatment, Filling, whatever the letter case, so the rename is
    // refused; the first edit showed that keeping the treatment's own name is allowed.
    Type(QStringLiteral("txt_treat_name"), QStringLiteral("FILLING"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("This treatment already exists"));
    // Crown is still stored once, under its old name.
    EXPECT_EQ(Stored(QStringLiteral("Crown")), 1);
}

TEST_P(TreatmentsTest, AnEditedTreatmentHasOneSpeciality)
{
    AddTreatment(QStringLiteral("Crown"), dentistry_);
    Click(QStringLiteral("cmd_add"));
    PickTreatment(QStringLiteral("Crown"));

    // While editing, ticking Surgery unticks Dentistry; Modify then moves the treatment to
    // Surgery.
    Tick(QStringLiteral("lst_Speciality"), QStringLiteral("Surgery"));
    EXPECT_EQ(Ticked(QStringLiteral("lst_Speciality")), QStringList{QStringLiteral("Surgery")});
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(Scalar(QStringLiteral("select treat_parentId from treatments")).toLongLong(), surgery_);
}

TEST_P(TreatmentsTest, SaveNeedsASpecialityAndAName)
{
    // Only a name is given: the missing speciality is reported and nothing is stored.
    Type(QStringLiteral("txt_treat_name"), QStringLiteral("Suture"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Please select the speciality"));
    EXPECT_EQ(Count(QStringLiteral("treatments")), 0);
}

TEST_P(TreatmentsTest, ANameWithoutLettersIsQueriedWhenLeft)
{
    // "123" has no letter, so leaving the box queries it; "B12 shot" has one and passes without a
    // prompt.
    Type(QStringLiteral("txt_treat_name"), QStringLiteral("123"));
    Leave(QStringLiteral("txt_treat_name"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Please type at least one character in the Treatment Name"));

    // Clearing the recorded prompts lets the next check see only what the second leave shows.
    prompts().clear();
    Type(QStringLiteral("txt_treat_name"), QStringLiteral("B12 shot"));
    Leave(QStringLiteral("txt_treat_name"));
    EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_P(TreatmentsTest, ThePriceTakesDigitsAndAPointOnly)
{
    // Keys other than digits and the point are dropped as they arrive: from 1a2,5.5x only 1, 2, 5,
    // the point and 5 remain.
    Type(QStringLiteral("txt_treat_price"), QStringLiteral("1a2,5.5x"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_treat_price"))->text(), QStringLiteral("125.5"));
}

TEST_P(TreatmentsTest, DeleteActsOnTheLastClickedTreatmentEvenAfterAdd)
{
    AddTreatment(QStringLiteral("Filling"), dentistry_);
    AddTreatment(QStringLiteral("Crown"), dentistry_);
    Click(QStringLiteral("cmd_add"));
    // Crown is picked and then Add is pressed; Delete must still act on Crown.
    PickTreatment(QStringLiteral("Crown"));
    Click(QStringLiteral("cmd_add"));

    // The Yes answer confirms the delete.
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_deleted"));
    EXPECT_EQ(Stored(QStringLiteral("Crown")), 0);
    EXPECT_EQ(Stored(QStringLiteral("Filling")), 1);
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted successfully!!!"));

    prompts().clear();
    // With nothing picked after the delete, Delete shows no prompt at all.
    Click(QStringLiteral("cmd_deleted"));
    EXPECT_TRUE(prompts().shown().isEmpty()) << "after a delete nothing is picked";
}

TEST_P(TreatmentsTest, ATreatmentThatInvoicesOrPricesNameIsKept)
{
    const qint64 crown = AddTreatment(QStringLiteral("Crown"), dentistry_);
    const qint64 filling = AddTreatment(QStringLiteral("Filling"), dentistry_);
    // Crown gets an invoice line and an insurance price, Filling only an insurance price; each
    // refusal names the references it found.
    DbConnection::exec(QStringLiteral("insert into inv_treatments(inv_id, inv_treatid, inv_qty, inv_price) "
                                      "values(1, ?, 1, 100)"), {crown});
    AddInsurancePrice(crown, AddInsurance(QStringLiteral("Allianz")), 100);
    AddInsurancePrice(filling, AddInsurance(QStringLiteral("Aetna")), 100);
    Click(QStringLiteral("cmd_add"));

    PickTreatment(QStringLiteral("Crown"));
    Click(QStringLiteral("cmd_deleted"));
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("This treatment cannot be deleted: invoices and insurance prices still refer to it."));
    PickTreatment(QStringLiteral("Filling"));
    Click(QStringLiteral("cmd_deleted"));
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("This treatment cannot be deleted: insurance prices still refer to it."));
    // Both refusals come without any confirmation question.
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("treatments")), 2);
}

TEST_P(TreatmentsTest, SearchFindsTypedTextLiterallyWithinASpeciality)
{
    // Three names contain "Crown 50": the percent sign must match literally, so Crown 500 is not
    // found, and Crown 50% off lies under Surgery, outside the picked Dentistry.
    AddTreatment(QStringLiteral("Crown 50%"), dentistry_);
    AddTreatment(QStringLiteral("Crown 500"), dentistry_);
    AddTreatment(QStringLiteral("Crown 50% off"), surgery_);
    Click(QStringLiteral("cmd_add"));

    // Lower-case text finds Crown 50%, so the search ignores letter case.
    Type(QStringLiteral("s_txt_searchString"), QStringLiteral("crown 50%"));
    Pick(QStringLiteral("s_treat_catId"), QStringLiteral("Dentistry"));
    Click(QStringLiteral("cmd_search"));
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Treatment"), QStringLiteral("Treatment")),
              QStringList{QStringLiteral("Crown 50%")});

    // The Dentistry pick stays; when nothing matches, a message appears and the grid keeps one
    // empty numbered row.
    Type(QStringLiteral("s_txt_searchString"), QStringLiteral("Implant"));
    Click(QStringLiteral("cmd_search"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("No search result found"));
    EXPECT_EQ(Control<ListGrid>(QStringLiteral("grd_Treatment"))->model()->rowCount(), 1) << "one empty numbered row";
}

}  // namespace
}  // namespace tovra::test
