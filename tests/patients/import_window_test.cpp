// The window `EX_Tans` "Import Patients File", driven as the receptionist uses it.

#include "import_fixture.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tovra::test {
namespace {

class ImportWindowTest : public PatientImportTest {
protected:
    // The window goes first, before the base fixture tears down the clinic it was built on.
    void TearDown() override
    {
        window_.reset();
        PatientImportTest::TearDown();
    }

    void Open()
    {
        // Each call builds a new window from the registry, which is how the reopen in the browse
        // test checks that the path outlives the window.
        window_.reset(CreateScreen(QStringLiteral("EX_Tans")));
        ASSERT_NE(window_, nullptr);
        window_->show();
    }

    template <class T = QWidget>
    T* Control(const QString& name) const
    {
        return Child<T>(window_.get(), name);
    }
    void Click(const QString& button) const
    {
        auto* push = Control<QPushButton>(button);
        // A click on a disabled button does nothing, so the test stops here at once and names the
        // button.
        ASSERT_TRUE(push->isEnabled()) << button.toStdString();
        QTest::mouseClick(push, Qt::LeftButton);
    }
    // Separators are turned into '/' so the label compares equal with paths built by File on any
    // platform.
    QString ShownPath() const { return QDir::fromNativeSeparators(Control<QLabel>("APP_Path")->text()); }

    std::unique_ptr<QWidget> window_;
};

TEST_F(ImportWindowTest, TransfersTheDefaultWorkbookAndSaysSoAfterStoringIt)
{
    AddPatient("Old", "Patient", "0", "00041");
    // The window's default workbook is Database/Clinic.xls in the home folder.
    Fixture("patients.xls", "Database/Clinic.xls");
    Open();
    EXPECT_EQ(window_->windowTitle(), "Import Patients File");
    EXPECT_EQ(Control<QLabel>("Label1")->text(), "Select Excel Path and Click on Create Backup button");
    EXPECT_EQ(ShownPath(), File("Database/Clinic.xls"));

    QList<int> shownProgress;
    QObject::connect(Control<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                     [&](int value) { shownProgress << value; });
    Click("cmd_Transfer");

    EXPECT_EQ(Count("patient_details"), 4);
    // The bar takes one step of 25 for each of the four sheet rows, then goes back to 0.
    EXPECT_EQ(shownProgress, (QList<int>{25, 50, 75, 100, 0}));
    ASSERT_EQ(prompts().shown().size(), 1);
    EXPECT_EQ(prompts().shown().first().title, "Tovra Software");
    EXPECT_TRUE(prompts().lastMessage().startsWith("Transfer Successfully\n\nPatients added: 3, updated: 0, skipped: 1."))
        << prompts().lastMessage().toStdString();
}

TEST_F(ImportWindowTest, BrowseChoosesTheFileAndTheWindowKeepsItAfterClose)
{
    Open();
    const QString defaultPath = ShownPath();
    // An empty answer is a cancelled dialog: the path stays and no message is shown.
    prompts().answerPath(QString());
    Click("cmb_Browse");
    EXPECT_EQ(ShownPath(), defaultPath);
    EXPECT_TRUE(prompts().messages().isEmpty());

    // A chosen file that does not exist gives the error message and leaves the shown path as it
    // was.
    prompts().answerPath(File("vanished.csv"));
    Click("cmb_Browse");
    EXPECT_TRUE(prompts().lastMessage().startsWith("Unexpected error. Err 5 : ")) << prompts().lastMessage().toStdString();
    EXPECT_EQ(ShownPath(), defaultPath);

    const QString list = WriteFile("list.csv", "f1,f2,f3,f4,f5\n1,Mary,Smith,2,0501\n");
    prompts().answerPath(list);
    Click("cmb_Browse");
    EXPECT_EQ(ShownPath(), list);
    Click("cmd_Close");
    EXPECT_FALSE(window_->isVisible());

    Open();
    EXPECT_EQ(ShownPath(), list);
    Click("cmd_Transfer");
    // The first automatic file number on an empty table is 00001.
    EXPECT_EQ(Patients(), QStringList{"00001 Mary Smith 0501 1 2"});
}

TEST_F(ImportWindowTest, AFileThatCannotBeImportedChangesNothing)
{
    AddPatient("Mary", "Smith", "0501", "00007");
    Fixture("no_patient_sheet.xls", "Database/Clinic.xls");
    Open();
    Click("cmd_Transfer");
    // On failure the title is "Tovra", not the success title. The stored patient is unchanged, the
    // bar stays at 0 and Transfer stays enabled for another try.
    EXPECT_TRUE(prompts().lastMessage().contains("has no sheet \"PatientDetails\"")) << prompts().lastMessage().toStdString();
    EXPECT_EQ(prompts().shown().first().title, "Tovra");
    EXPECT_EQ(Patients(), QStringList{"00007 Mary Smith 0501 1 1"});
    EXPECT_EQ(Control<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_TRUE(Control<QPushButton>("cmd_Transfer")->isEnabled());
}

}  // namespace
}  // namespace tovra::test
