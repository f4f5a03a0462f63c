// The medical records screen driven as a doctor writes, finds, edits and prints visits.

#include "support/engines.h"
#include "support/screen_test.h"

#include "app/globals.h"
#include "data/db_connection.h"
#include "patients/records/reference_document.h"
#include "patients/records/rtf_text.h"
#include "ui/notes_box.h"
#include "ui/patient_picker.h"

#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace tovra::test {
namespace {

// Sets up the medical records screen with a clinic name, one doctor and three patients. The third
// patient has no file number, so the picker never offers him. The fixture then opens frm_rx.
class MedicalRecordsScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SetClinicName(QStringLiteral("Quay Clinic"));
        doctor_ = AddEmployee(QStringLiteral("Anna"), QStringLiteral("Smith"), 1);
        mary_ = AddPatient(QStringLiteral("Mary"), QStringLiteral("O'Hara"), QStringLiteral("00001"),
                           QStringLiteral("0871"), doctor_);
        marion_ = AddPatient(QStringLiteral("Marion"), QStringLiteral("Lee"), QStringLiteral("00002"),
                             QStringLiteral("0872"), doctor_);
        AddPatient(QStringLiteral("Mark"), QStringLiteral("Walkin"), QString(), QStringLiteral("0873"), doctor_);
        Open(QStringLiteral("frm_rx"));
    }

    /// Types into a patient field and clicks the drop-down row showing `name`.
    void PickPatient(const QString& box, const QString& dropDown, const QString& typed, const QString& name) const
    {
        Type(box, typed);
        // The row is looked up by name, so tests do not depend on the drop-down's order. The test
        // fails here if the name is not offered.
        const int row = DropDownNames(dropDown).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString() << " is not offered";
        ClickRow(dropDown, row);
    }

    QStringList DropDownNames(const QString& dropDown) const
    {
        auto* list = Control<PatientPicker>(dropDown);
        QStringList names;
        for (int row = 0; row < list->recordCount(); ++row)
            names << list->value(row, "Patient Name").toString();
        return names;
    }

    void Write(const QString& box, const QString& text) const
    {
        auto* notes = Control<NotesBox>(box);
        // The box is cleared first, so the keystrokes replace its text instead of adding to it.
        notes->clear();
        QTest::keyClicks(notes, text);
    }

    QString Notes(const QString& box) const { return Control<NotesBox>(box)->text(); }

    void SetVisitTime(const QDateTime& time) const { Control<QDateTimeEdit>("dtp_TimeVisited")->setDateTime(time); }

    /// A visit written straight into the table.
    static qint64 AddVisit(qint64 patient, qint64 doctor, const QString& visited, const QString& complaints)
    {
        // The next id is the largest plus 1, which is 1 on an empty table. The disease is always
        // 7, so a test can check that an edit keeps it.
        const qint64 id = Scalar("select coalesce(max(rxId), 0) + 1 from rx").toLongLong();
        DbConnection::exec("insert into rx(rxId, rx_patient, rx_doctor, rx_complaints, rx_disease, rx_visited_time) "
                           "values(?, ?, ?, ?, 7, ?)",
                           {id, patient, doctor, complaints, visited});
        return id;
    }

    // Visits written straight to the table only show once the screen is opened again.
    void Reopen() { Open(QStringLiteral("frm_rx")); }

    qint64 doctor_ = 0;
    qint64 mary_ = 0;
    qint64 marion_ = 0;
};

class MedicalRecordsTest : public OnBothEngines<MedicalRecordsScreen> {};
TOVRA_ON_BOTH_ENGINES(MedicalRecordsTest);

TEST_P(MedicalRecordsTest, VisitIsStoredLoadedEditedAndDeleted)
{
    PickPatient("txt_PatientName", "grd_Search", "o'ha", "Mary O'Hara");
    Pick("cmb_Doctor", "Anna Smith");
    SetVisitTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    // The spaces around the text are dropped on save, as the stored value shows.
    Write("txt_Complaints", "  Patient's cough  ");
    // 263 characters are typed, but the box keeps only the first 255.
    const QString longNote = QString(250, u'x') + QStringLiteral("12345TOO LONG");
    Write("txt_Diagnosis", longNote);
    EXPECT_EQ(Notes("txt_Diagnosis").size(), 255);
    Click("cmd_save");

    EXPECT_EQ(prompts().lastMessage(), "Stored successfully");
    EXPECT_EQ(Count("rx"), 1);
    EXPECT_EQ(Scalar("select rx_complaints from rx").toString(), "Patient's cough");
    EXPECT_EQ(Scalar("select rx_diagnosis from rx").toString(), longNote.left(255));
    // The visit time is stored with its seconds, as "yyyy-MM-dd hh:mm:ss".
    EXPECT_EQ(Scalar("select rx_visited_time from rx").toString(), "2024-03-05 14:30:15");
    // A visit saved from the screen gets disease 0. Compare KeptDiseaseCodeIsWrittenBack, where an
    // existing code survives an edit.
    EXPECT_EQ(Scalar("select rx_patient || ',' || rx_doctor || ',' || rx_disease from rx").toString(),
              QStringLiteral("%1,%2,0").arg(mary_).arg(doctor_));
    // The grid shows the same time on a 12-hour clock, and the patient field is emptied after the
    // save.
    EXPECT_EQ(GridColumn("grd_Rx", "Visited Time"), QStringList{"Mar 05, 2024 02:30:15 PM"});
    EXPECT_TRUE(Control("txt_PatientName")->property("text").toString().isEmpty());

    ClickRow("grd_Rx", 0);
    EXPECT_EQ(Control<QLineEdit>("txt_PatientName")->text(), "Mary O'Hara");
    EXPECT_EQ(Notes("txt_Complaints"), "Patient's cough");
    // A loaded visit can be modified or deleted but not saved again.
    EXPECT_FALSE(Enabled("cmd_save"));
    EXPECT_TRUE(Enabled("cmd_modify"));
    EXPECT_TRUE(Enabled("cmd_delete"));
    Write("txt_Tests", "X-ray");
    Click("cmd_modify");
    EXPECT_EQ(prompts().lastMessage(), "Edited successfully");
    // The edit keeps the original visit time along with the new tests text.
    EXPECT_EQ(Scalar("select rx_tests || '|' || rx_visited_time from rx").toString(), "X-ray|2024-03-05 14:30:15");

    ClickRow("grd_Rx", 0);
    // The first delete is answered "no" and leaves the row. The second is answered "yes". Both ask
    // the same question.
    prompts().answerQuestion(false);
    Click("cmd_delete");
    EXPECT_EQ(Count("rx"), 1);
    prompts().answerQuestion(true);
    Click("cmd_delete");
    EXPECT_EQ(Questions(), (QStringList{"Are sure to delete?", "Are sure to delete?"}));
    EXPECT_EQ(Count("rx"), 0);
}

// Modifying a visit without touching its disease writes back the code 7 it was stored with.
TEST_P(MedicalRecordsTest, KeptDiseaseCodeIsWrittenBack)
{
    AddVisit(mary_, doctor_, "2024-01-02 09:00:00", "Fever");
    Reopen();
    ClickRow("grd_Rx", 0);
    Click("cmd_modify");
    EXPECT_EQ(Scalar("select rx_disease from rx").toInt(), 7);
}

TEST_P(MedicalRecordsTest, SaveNeedsAPickedPatientAndADoctor)
{
    EXPECT_FALSE(Enabled("cmd_save"));
    PickPatient("txt_PatientName", "grd_Search", "mar", "Marion Lee");
    EXPECT_FALSE(Enabled("cmd_save"));
    Pick("cmb_Doctor", "Anna Smith");
    EXPECT_TRUE(Enabled("cmd_save"));
    // Typing after the pick forgets it.
    Type("txt_PatientName", "Marion Le");
    EXPECT_FALSE(Enabled("cmd_save"));
    // A patient without a file number is not offered.
    Type("txt_PatientName", "walkin");
    EXPECT_TRUE(DropDownNames("grd_Search").isEmpty());
}

// The clock timer keeps the visit time current until the user sets a time or a date. Add restarts
// it.
TEST_P(MedicalRecordsTest, ClockStopsOnATimeOrDateChangedByHandAndAddStartsIt)
{
    auto* clock = Control<QTimer>("tmr_Clock");
    EXPECT_TRUE(clock->isActive());
    SetVisitTime(QDateTime(QDate(2023, 12, 1), QTime(8, 0)));
    EXPECT_FALSE(clock->isActive());
    // Waiting over a second shows that no tick overwrote the time set by hand.
    QTest::qWait(1100);
    EXPECT_EQ(Control<QDateTimeEdit>("dtp_TimeVisited")->dateTime(), QDateTime(QDate(2023, 12, 1), QTime(8, 0)));

    Click("cmd_Add");
    EXPECT_TRUE(clock->isActive());
    Control<QDateEdit>("dtp_DateVisited")->setDate(QDate(2024, 2, 29));
    EXPECT_FALSE(clock->isActive());
    // Changing the date field also moves the visit time to that date.
    EXPECT_EQ(Control<QDateTimeEdit>("dtp_TimeVisited")->date(), QDate(2024, 2, 29));
}

TEST_P(MedicalRecordsTest, SearchPickListsMatchingVisitsNewestFirstAndLoadsThePatientsNewest)
{
    AddVisit(mary_, doctor_, "2024-01-02 09:00:00", "Old");
    AddVisit(marion_, doctor_, "2024-05-01 10:00:00", "Marion's");
    AddVisit(mary_, doctor_, "2024-03-02 11:00:00", "Newest of Mary");
    Reopen();

    // Picking a patient lists only her visits, newest first, and loads the newest one.
    PickPatient("txt_S_PatientName", "grd_S_Search", "mary", "Mary O'Hara");
    EXPECT_EQ(GridColumn("grd_Rx", "Complaints"), (QStringList{"Newest of Mary", "Old"}));
    EXPECT_EQ(Notes("txt_Complaints"), "Newest of Mary");
    EXPECT_TRUE(Enabled("cmd_modify"));

    // "mar" is in both names: every visit of both, newest first.
    Type("txt_S_PatientName", "mar");
    Click("cmd_search");
    EXPECT_EQ(GridColumn("grd_Rx", "Complaints"), (QStringList{"Marion's", "Newest of Mary", "Old"}));

    Type("txt_S_PatientName", "nobody");
    Click("cmd_search");
    EXPECT_EQ(prompts().lastMessage(), "No search results found!!!");
}

// The visit is deleted behind the screen's back after being loaded. Modify then reports this and
// does not write the row back.
TEST_P(MedicalRecordsTest, EditOrDeleteOfAVisitDeletedMeanwhileWritesNothing)
{
    const qint64 id = AddVisit(mary_, doctor_, "2024-01-02 09:00:00", "Fever");
    Reopen();
    ClickRow("grd_Rx", 0);
    DbConnection::exec("delete from rx where rxId = ?", {id});
    Click("cmd_modify");
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    EXPECT_EQ(Count("rx"), 0);
}

// Right after opening, Print lists every visit (report 19). After a row is clicked, it lists only
// that patient's visits, with the doctor's name on the line.
TEST_P(MedicalRecordsTest, PrintListsThePatientsVisitsOrEveryoneAfterOpening)
{
    AddVisit(mary_, doctor_, "2024-01-02 09:00:00", "Fever");
    AddVisit(marion_, doctor_, "2024-05-01 10:00:00", "Rash");
    Reopen();
    Click("cmd_view");
    EXPECT_EQ(Report.ReportNumber, 19);
    const QStringList all = PrintedLines();
    EXPECT_EQ(all.filter("Fever").size(), 1);
    EXPECT_EQ(all.filter("Rash").size(), 1);

    ClickRow("grd_Rx", GridRow("grd_Rx", "Complaints", "Rash"));
    Click("cmd_view");
    const QStringList one = PrintedLines();
    EXPECT_TRUE(one.filter("Fever").isEmpty());
    ASSERT_EQ(one.filter("Rash").size(), 1);
    EXPECT_TRUE(one.filter("Rash").first().contains("Anna Smith"));

    // Under these rights the print button shows a refusal.
    LogInAs("1111110111");
    Click("cmd_view");
    EXPECT_EQ(prompts().lastMessage(), "You are not authorised to print the reports");
}

// The reference viewer tests run on one engine only. WriteDocument writes the text as RTF to the
// reference document's path before the viewer is opened.
class ReferenceViewerTest : public MedicalRecordsScreen {
protected:
    void WriteDocument(const QString& text) const
    {
        QFile file(ReferenceDocumentPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextToRtf(text));
    }

    QString Selected() const { return Control<QPlainTextEdit>("rtb")->textCursor().selectedText(); }
};

TEST_F(ReferenceViewerTest, FindStepsThroughMatchesFromTheFirstCharacterAndStartsOverAfterTheLast)
{
    WriteDocument("asthma first\n493 Asthma\nchronic ASTHMA");
    Click("cmd_Diseases");
    EXPECT_FALSE(Control("lbl_Loading")->isVisible());
    // The spaces around the search text are ignored, and the match ignores case.
    Type("txtFindRTB", " asthma ");

    QList<int> starts;
    for (int i = 0; i < 3; ++i) {
        Click("cmdFind");
        EXPECT_EQ(Selected().toLower(), "asthma");
        starts << Control<QPlainTextEdit>("rtb")->textCursor().selectionStart();
    }
    EXPECT_EQ(starts, (QList<int>{0, 17, 32}));
    // A fourth Find reports no match, and the next one starts again from the first character.
    Click("cmdFind");
    EXPECT_EQ(prompts().lastMessage(), "Search not found");
    Click("cmdFind");
    EXPECT_EQ(Control<QPlainTextEdit>("rtb")->textCursor().selectionStart(), 0);
}

TEST_F(ReferenceViewerTest, CopyReplacesTheDiagnosisWithTheSelection)
{
    WriteDocument("250 Diabetes mellitus\n401 Essential hypertension");
    Click("cmd_Diseases");
    Write("txt_Diagnosis", "old");
    Type("txtFindRTB", "Essential hypertension");
    Click("cmdFind");
    // The selected text replaces the old diagnosis, and Top moves the cursor back to position 0.
    Click("cmd_Select");
    EXPECT_EQ(Notes("txt_Diagnosis"), "Essential hypertension");
    Click("cmd_Top");
    EXPECT_EQ(Control<QPlainTextEdit>("rtb")->textCursor().position(), 0);
}

TEST_F(ReferenceViewerTest, MissingDocumentNamesTheFolderAndLeavesTheViewerUsable)
{
    Click("cmd_Diseases");
    const QString folder = QFileInfo(ReferenceDocumentPath()).absolutePath();
    // The message names the missing file and the folder, with the platform's separators.
    EXPECT_TRUE(prompts().lastMessage().contains("Dtab06.rtf")) << prompts().lastMessage().toStdString();
    EXPECT_TRUE(prompts().lastMessage().contains(QDir::toNativeSeparators(folder)));
    EXPECT_FALSE(Control("lbl_Loading")->isVisible());
    // Once the document exists, a second click loads it, so the failure left the viewer usable.
    WriteDocument("346 Migraine");
    Click("cmd_Diseases");
    EXPECT_EQ(Control<QPlainTextEdit>("rtb")->toPlainText(), "346 Migraine");
}

}  // namespace
}  // namespace tovra::test
