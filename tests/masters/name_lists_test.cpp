/*
 * Runs one set of parameterised tests against two screens that each edit a single-name list,
 * specialities and diseases, followed by tests for each screen's own delete rules. A NameList
 * value names a screen's widgets and its table, key column and name column. The fixture opens that
 * screen and builds its SQL from those names, so the same test bodies serve both tables. Rows and
 * IdOf look rows up by exact stored name.
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

namespace tovra::test {
namespace {

/// The two one-column lists work the same way.
struct NameList {
    const char* screen;
    const char* box;
    const char* grid;
    const char* table;
    const char* key;
    const char* column;
    // The grid caption may differ from the table's column name; it is used to find rows in the
    // grid.
    const char* caption;  ///< the name column of the grid
};

const NameList kSpecialities{"frm_Departments", "txt_DepartmentName", "grd_Departments",
                             "departments", "deptid", "dept_name", "Speciality"};
const NameList kDiseases{"frm_Diseases", "txt_DiseaseName", "grd_Diseases",
                         "diseases", "diseaseid", "disease_name", "Disease Name"};

class NameListTest : public ScreenTest, public ::testing::WithParamInterface<NameList> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Open(QLatin1String(GetParam().screen));
    }

    QString box() const { return QLatin1String(GetParam().box); }
    QString grid() const { return QLatin1String(GetParam().grid); }
    qint64 Rows(const QString& name) const
    {
        // The table and column names come from the parameter, and only the name is bound as a
        // value.
        return Count(QLatin1String(GetParam().table), QLatin1String(GetParam().column) + QStringLiteral(" = ?"),
                     {name});
    }
    qint64 IdOf(const QString& name) const
    {
        // The key, table and column are put into the SQL text with arg; the name is passed as a
        // bound value.
        return Scalar(QStringLiteral("select %1 from %2 where %3 = ?")
                          .arg(QLatin1String(GetParam().key), QLatin1String(GetParam().table),
                               QLatin1String(GetParam().column)),
                      {name})
            .toLongLong();
    }
    void Store(const QString& name)
    {
        Type(box(), name);
        Click(QStringLiteral("cmd_save"));
    }
    void PickName(const QString& name)
    {
        const int row = GridRow(grid(), QLatin1String(GetParam().caption), name);
        // GridRow gives a negative row when the name is missing; the assertion then ends this
        // helper before it clicks.
        ASSERT_GE(row, 0) << name.toStdString();
        ClickRow(grid(), row);
    }
};

TEST_P(NameListTest, SaveStoresTheTrimmedNameQuotesIncludedAndListsIt)
{
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    Type(box(), QStringLiteral("   "));
    // A name of spaces only counts as blank, so save stays disabled.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save"))) << "a blank name cannot be saved";

    // The spaces are trimmed and the apostrophe is kept, so "Crohn's disease" is stored unchanged.
    Store(QStringLiteral("  Crohn's disease  "));

    EXPECT_EQ(Rows(QStringLiteral("Crohn's disease")), 1);
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored Successfully!!!"));
    EXPECT_TRUE(GridColumn(grid(), QLatin1String(GetParam().caption)).contains(QStringLiteral("Crohn's disease")));
    // After a save the box is emptied, which disables save again.
    EXPECT_TRUE(Control<QLineEdit>(box())->text().isEmpty());
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
}

TEST_P(NameListTest, APickedRowIsEditedInPlace)
{
    Store(QStringLiteral("Asthma"));
    Store(QStringLiteral("Gout"));
    const qint64 id = IdOf(QStringLiteral("Gout"));

    PickName(QStringLiteral("Gout"));
    EXPECT_EQ(Control<QLineEdit>(box())->text(), QStringLiteral("Gout"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    Type(box(), QStringLiteral("Gouty arthritis "));
    Click(QStringLiteral("cmd_modify"));

    // The edit renames the picked row in place, keeping its id, and the trailing space is trimmed.
    EXPECT_EQ(IdOf(QStringLiteral("Gouty arthritis")), id);
    EXPECT_EQ(Rows(QStringLiteral("Gout")), 0);
    EXPECT_EQ(Rows(QStringLiteral("Asthma")), 1);
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited Successfully!!!"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify")));
}

TEST_P(NameListTest, NamesNeedNotBeUnique)
{
    Store(QStringLiteral("Asthma"));
    Store(QStringLiteral("Asthma"));
    // The same name saved twice gives two rows, because no uniqueness is checked.
    EXPECT_EQ(Rows(QStringLiteral("Asthma")), 2);
}

TEST_P(NameListTest, ThePickSurvivesAddAndDeleteActsOnIt)
{
    Store(QStringLiteral("Asthma"));
    Store(QStringLiteral("Gout"));
    PickName(QStringLiteral("Gout"));
    Click(QStringLiteral("cmd_Add"));
    // Add turns off editing but keeps the pick, so the delete below still removes Gout.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify")));

    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_delete"));

    EXPECT_EQ(Rows(QStringLiteral("Gout")), 0);
    EXPECT_EQ(Rows(QStringLiteral("Asthma")), 1);
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted Successfully!!!"));
}

TEST_P(NameListTest, DeleteWithoutAPickedRowDoesNothing)
{
    const qint64 before = Count(QLatin1String(GetParam().table));
    Click(QStringLiteral("cmd_delete"));
    EXPECT_TRUE(prompts().shown().isEmpty());
    EXPECT_EQ(Count(QLatin1String(GetParam().table)), before);
}

TEST_P(NameListTest, ADeletedRowIsNoLongerPicked)
{
    Store(QStringLiteral("Gout"));
    PickName(QStringLiteral("Gout"));
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_delete"));
    prompts().clear();

    Click(QStringLiteral("cmd_delete"));
    // Once the picked row is deleted it is no longer picked, so a second delete shows nothing.
    EXPECT_TRUE(prompts().shown().isEmpty()) << "no second success for nothing deleted";
}

TEST_P(NameListTest, DeleteAnsweredNoKeepsTheRow)
{
    Store(QStringLiteral("Gout"));
    PickName(QStringLiteral("Gout"));
    prompts().answerQuestion(false);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(Rows(QStringLiteral("Gout")), 1);
}

TEST_P(NameListTest, ARowDeletedOnAnotherComputerIsNeitherEditedNorDeletedAgain)
{
    // Both buttons are tried in turn. Each pass stores a fresh Gout, picks it, and then removes it
    // directly in the database before clicking.
    for (const char* button : {"cmd_modify", "cmd_delete"}) {
        SCOPED_TRACE(button);
        Store(QStringLiteral("Gout"));
        PickName(QStringLiteral("Gout"));
        DbConnection::exec(QStringLiteral("delete from %1 where %2 = ?")
                               .arg(QLatin1String(GetParam().table), QLatin1String(GetParam().key)),
                           {IdOf(QStringLiteral("Gout"))});
        Type(box(), QStringLiteral("Gouty arthritis"));
        // Only delete asks for confirmation, so only that pass needs a yes answer ready.
        if (QLatin1String(button) == "cmd_delete")
            prompts().answerQuestion(true);
        Click(QLatin1String(button));

        // Both buttons report the row as gone, neither stores the rename, and editing is turned
        // off.
        EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
        EXPECT_EQ(Rows(QStringLiteral("Gouty arthritis")), 0);
        EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify")));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, NameListTest, ::testing::Values(kSpecialities, kDiseases),
                         [](const auto& info) { return std::string(info.param.table); });

using SpecialitiesTest = ScreenTest;

TEST_F(SpecialitiesTest, TheNoneRowIsNeitherListedNorDeleted)
{
    Open(QStringLiteral("frm_Departments"));
    EXPECT_TRUE(GridColumn(QStringLiteral("grd_Departments"), QStringLiteral("Department Name")).isEmpty());
    Click(QStringLiteral("cmd_delete"));
    // The row with deptid 0 survives a delete click.
    EXPECT_EQ(Count(QStringLiteral("departments"), QStringLiteral("deptid = 0")), 1);
}

TEST_F(SpecialitiesTest, ASpecialityNamedByATreatmentOrAnEmployeeIsKept)
{
    const qint64 surgery = AddSpeciality(QStringLiteral("Surgery"));
    const qint64 dentistry = AddSpeciality(QStringLiteral("Dentistry"));
    AddTreatment(QStringLiteral("Appendectomy"), surgery);
    // Dentistry is used by an employee, and Surgery above is used by a treatment.
    AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, dentistry, 1);
    Open(QStringLiteral("frm_Departments"));

    for (const char* name : {"Surgery", "Dentistry"}) {
        prompts().clear();
        ClickRow(QStringLiteral("grd_Departments"),
                 GridRow(QStringLiteral("grd_Departments"), QStringLiteral("Speciality"), QLatin1String(name)));
        // The yes answer is ready, but the check refuses the delete regardless of it, with a
        // warning.
        prompts().answerQuestion(true);
        Click(QStringLiteral("cmd_delete"));
        EXPECT_EQ(prompts().lastMessage(),
                  QStringLiteral("This speciality already link with Treatments/Doctors & Staff. You cannot delete"));
        EXPECT_EQ(prompts().shown().last().kind, ShownPrompt::Warning);
    }
    // Both specialities are still stored after the two refused deletes.
    EXPECT_EQ(Count(QStringLiteral("departments"), QStringLiteral("deptid in (?, ?)"), {surgery, dentistry}), 2);
}

using DiseasesTest = ScreenTest;

TEST_F(DiseasesTest, ADiseaseMarkedForAPatientIsKeptWithoutAsking)
{
    Open(QStringLiteral("frm_Diseases"));
    Type(QStringLiteral("txt_DiseaseName"), QStringLiteral("Diabetes"));
    Click(QStringLiteral("cmd_save"));
    const qint64 id = Scalar(QStringLiteral("select diseaseid from diseases")).toLongLong();
    // Marking the disease for a patient is enough to keep it.
    DbConnection::exec(QStringLiteral("insert into patient_diseases(patientid, diseaseid) values(1, ?)"), {id});

    ClickRow(QStringLiteral("grd_Diseases"), 0);
    Click(QStringLiteral("cmd_delete"));

    // The delete is refused without any confirmation being asked.
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("This Treatment is already linked with Patients. You cannot delete"));
    EXPECT_EQ(Count(QStringLiteral("diseases")), 1);
}

TEST_F(DiseasesTest, TheGridListsEveryRowButOnlyPositiveIdsCanBePicked)
{
    DbConnection::exec(QStringLiteral("insert into diseases(diseaseid, disease_name) values(0, 'Unknown')"));
    Open(QStringLiteral("frm_Diseases"));
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Diseases"), QStringLiteral("Disease Name")),
              QStringList{QStringLiteral("Unknown")});
    ClickRow(QStringLiteral("grd_Diseases"), 0);
    // Clicking that row does not load its name, so it cannot be edited or deleted from the grid.
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("txt_DiseaseName"))->text().isEmpty());
}

}  // namespace
}  // namespace tovra::test
