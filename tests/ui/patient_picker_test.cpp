/*
 * Runs the patient picker drop-down against a few test patients on both database engines. SetUp
 * inserts five patients whose names contain %, _ and an apostrophe, each with a search text that
 * PatientSearchText builds from name, mobile and file number. MakePicker builds a shown screen
 * holding the search box and a second box to take the focus, then attaches a PatientPicker with
 * column, header and width settings. Typing in the box drives the search, and the tests read the
 * matches through recordCount and value.
 */
#include "data/search_text.h"
#include "data/db_connection.h"
#include "data/transaction.h"
#include "support/clinic_test.h"
#include "support/engines.h"
#include "ui/patient_picker.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

class PatientPickerTest : public tovra::test::OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        Insert(1, "Ann", "Lee", "0555-111", "00012");
        Insert(2, "Joanna", "Bell", "0666-222", "00013");
        Insert(3, "Rita", "50%", "0777", "00014");
        Insert(4, "Rita", "500", "0778", "00015");
        Insert(5, "Tom_Ray", "O'Neil", "0779", QString());
    }

    static void Insert(qint64 id, const QString& first, const QString& last, const QString& mobile = QString(),
                       const QString& fileNo = QString())
    {
        // A missing file number is stored as NULL rather than as an empty string, so the condition
        // "patient_regno is not null" leaves Tom_Ray out.
        DbConnection::exec("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                           "patient_mobileno, patient_regno, patient_search) values(?, ?, ?, ?, ?, ?)",
                           {id, first, last, mobile, fileNo.isEmpty() ? QVariant() : QVariant(fileNo),
                            PatientSearchText(first, last, mobile, fileNo)});
    }

    void TearDown() override
    {
        // Deleting the screen also deletes the picker and both boxes, which are its children,
        // before the base test tears down.
        screen_.reset();
        ClinicTest::TearDown();
    }

    /// A screen with the box and its drop-down; shown, with the focus in the box.
    PatientPicker* MakePicker(const QString& condition = QString(), bool matchesFileNumber = true)
    {
        screen_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(screen_.get());
        box_ = new QLineEdit(screen_.get());
        other_ = new QLineEdit(screen_.get());
        layout->addWidget(box_);
        layout->addWidget(other_);
        // The picker is parented to the screen, so it lives exactly as long as screen_.
        auto* picker = new PatientPicker(
            box_,
            {.columns = "patientid, patient_firstname || ' ' || patient_lastname as \"Name\"",
             .condition = condition,
             .header = "No|Patient Id|Name",
             .widths = "400|0|2000",
             .matchesFileNumber = matchesFileNumber},
            screen_.get());
        screen_->show();
        // Focus changes only produce events in an active window, and the tests that hide the list
        // on leaving the box depend on them.
        QApplication::setActiveWindow(screen_.get());
        box_->setFocus();
        return picker;
    }

    static QStringList Names(const PatientPicker* picker)
    {
        QStringList names;
        // "Name" is the alias from the columns setting, which joins first and last name with a
        // blank.
        for (int row = 0; row < picker->recordCount(); ++row)
            names << picker->value(row, "Name").toString();
        return names;
    }

    std::unique_ptr<QWidget> screen_;
    QLineEdit* box_ = nullptr;
    QLineEdit* other_ = nullptr;
};
TOVRA_ON_BOTH_ENGINES(PatientPickerTest);

TEST_P(PatientPickerTest, MatchesNameMobileOrFileNumberAnywhereIgnoringCase)
{
    struct Case {
        const char* typed;
        QStringList names;
    };
    const Case cases[] = {
        {"ANN", {"Ann Lee", "Joanna Bell"}},
        {"n l", {"Ann Lee"}},             // across the blank of the full name
        {"55-1", {"Ann Lee"}},            // mobile
        {"0013", {"Joanna Bell"}},        // file number
        {"50%", {"Rita 50%"}},            // "%" typed is literal
        {"_", {"Tom_Ray O'Neil"}},        // so is "_"
        {"o'n", {"Tom_Ray O'Neil"}},
        {"lee0555", {}},                  // no match spans two parts
        {"lee 0555", {}},
        {"  rita  ", {"Rita 50%", "Rita 500"}},
        {"", {"Ann Lee", "Joanna Bell", "Rita 50%", "Rita 500", "Tom_Ray O'Neil"}},
    };
    PatientPicker* picker = MakePicker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box_->setText(c.typed);
        // Setting the text searches at once, and the drop-down shows even when nothing matches.
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(Names(picker), c.names);
    }
}

TEST_P(PatientPickerTest, AppliesTheScreensConditionAndFileNumberChoice)
{
    PatientPicker* picker = MakePicker("patient_regno is not null", false);
    box_->setText("o");
    EXPECT_EQ(Names(picker), (QStringList{"Joanna Bell"}));  // Tom_Ray has no file number
    box_->setText("0001");
    EXPECT_EQ(Names(picker), QStringList{});                  // file numbers are not searched
    // Column 2 is Name because the header lists a leading "No" column before "Patient Id".
    EXPECT_EQ(picker->model()->headerData(2, Qt::Horizontal), "Name");
}

TEST_P(PatientPickerTest, ClickOrEnterPicksAndHides)
{
    PatientPicker* picker = MakePicker();
    QSignalSpy picked(picker, &PatientPicker::picked);
    QTest::keyClicks(box_, "rita");
    ASSERT_EQ(picker->recordCount(), 2);
    const QModelIndex second = picker->model()->index(1, 2);
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->visualRect(second).center());
    ASSERT_EQ(picked.size(), 1);
    // The signal carries the row index, not the patient id: the click on row 1 reports 1, although
    // that row is patient 4.
    EXPECT_EQ(picked[0][0].toInt(), 1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(box_->hasFocus());  // the drop-down never takes the focus

    QTest::keyClicks(box_, "x");   // "ritax": nothing matches, the empty row is shown
    EXPECT_TRUE(picker->isVisible());
    QTest::keyClick(box_, Qt::Key_Down);
    QTest::keyClick(box_, Qt::Key_Return);
    ASSERT_EQ(picked.size(), 2);
    // Picking the empty row that is shown when nothing matches reports -1.
    EXPECT_EQ(picked[1][0].toInt(), -1);
}

TEST_P(PatientPickerTest, EscapeAndLeavingTheBoxHide)
{
    PatientPicker* picker = MakePicker();
    QTest::keyClicks(box_, "a");
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClick(box_, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());

    QTest::keyClicks(box_, "n");
    ASSERT_TRUE(picker->isVisible());
    other_->setFocus();
    EXPECT_FALSE(picker->isVisible());
}

TEST_P(PatientPickerTest, ReadsFurtherMatchesAsTheListIsScrolled)
{
    {
        Transaction transaction;
        // The 300 inserts run inside one transaction and are committed together.
        for (int id = 100; id < 400; ++id)
            Insert(id, "Many", QString::number(id));
        transaction.commit();
    }
    PatientPicker* picker = MakePicker();
    box_->setText("many");
    // Only the first page is read at first. Scrolling to the bottom and processing events fetches
    // the rest, and row 299 then holds the last patient inserted.
    EXPECT_EQ(picker->recordCount(), PagedQueryModel::kPageSize);
    EXPECT_EQ(picker->value(0, "Name"), "Many 100");
    picker->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(picker->recordCount(), 300);
    EXPECT_EQ(picker->value(299, "Name"), "Many 399");
    EXPECT_EQ(picker->model()->rowCount(), 300);
}

TEST_P(PatientPickerTest, WritingQuietlyDoesNotSearch)
{
    PatientPicker* picker = MakePicker();
    QSignalSpy typed(picker, &PatientPicker::typed);
    // setTextQuietly fills the box without emitting typed or showing the list. The next real
    // keystroke searches again.
    picker->setTextQuietly("Ann Lee");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(typed.size(), 0);
    QTest::keyClick(box_, Qt::Key_Backspace);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(typed.size(), 1);
}

}  // namespace
