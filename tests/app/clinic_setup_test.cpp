/*
 * Drives the clinic setup screen through test::ScreenTest. It covers refused saves that write
 * nothing, the first save and later edits of the single setup row, and the rebuild of the TIMINGS
 * board with what that does to booked appointments. It also covers the questions and key filters
 * on the boxes, and a first login that opens setup before the board. Each test opens the screen
 * with OpenSetUp, types into named boxes and clicks buttons. It then checks the prompts shown, the
 * widgets' state and the rows read back through DbConnection. SaveValidClinic gives later tests a
 * stored clinic open from 9 to 17 with 15-minute consultations.
 */
#include "app/globals.h"
#include "app/screen_registry.h"
#include "app/time_slots.h"
#include "data/db_connection.h"
#include "support/screen_test.h"

#include <QDate>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace tovra {
namespace {

using BoxValues = std::vector<std::pair<const char*, const char*>>;

// A clinic that passes every check. Opening 9 to 17 by 15 minutes gives the 33 board times checked
// after the first save: 8 hours × 4 + 1, both ends included.
const BoxValues kValidClinic = {
    {"setup_clinic", "Harbour Clinic"}, {"setup_phone", "555-0100"}, {"setup_city", "Porto"},
    {"setup_country", "Portugal"},      {"clinic_start_time", "9"},  {"clinic_end_time", "17"},
    {"consultation_time", "15"},
};

// The question the time boxes ask when appointments exist; it is compared in full with the shown
// prompt text.
const QString kChangeWarning = QStringLiteral(
    "Changing the appointment time will result in changes to your existing appointments!!! "
    "Do you want to proceed anyway?");

class ClinicSetupTest : public test::ScreenTest {
protected:
    // Waits until the window is active, so that focus checks and key events reach this screen and
    // not another window.
    void OpenSetUp()
    {
        Open(QStringLiteral("setup"));
        screen()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen()));
    }

    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

    // Types each pair in turn, replacing the box's text. A case's changes typed after kValidClinic
    // therefore override only the boxes they name. The using-declaration below keeps the base's
    // single-box Type usable beside this overload.
    void Type(const BoxValues& values) const
    {
        for (const auto& [name, text] : values)
            ScreenTest::Type(name, QString::fromLatin1(text));
    }
    using ScreenTest::Type;

    // Reads the board's clock times ordered by timeId, so the list can be compared directly with
    // BuildTimeSlots.
    static QStringList StoredTimes()
    {
        QStringList times;
        QSqlQuery query = DbConnection::exec(QStringLiteral("select time_value from TIMINGS order by timeId"));
        while (query.next())
            times << query.value(0).toString();
        return times;
    }

    // The tests that call this only need some appointment to exist, so that the time boxes ask
    // kChangeWarning.
    static void AddAppointment()
    {
        DbConnection::exec(QStringLiteral("insert into appointments(appId, app_patientId, app_doctor,"
                                          " app_time_from, app_time_to, app_date, app_status)"
                                          " values(1, 1, 1, 1, 2, '2024-05-06', 1)"));
    }

    /// Stores a clinic through the screen and opens the screen again.
    void SaveValidClinic()
    {
        OpenSetUp();
        Type(kValidClinic);
        Click("cmd_save");
        ASSERT_EQ(prompts().lastMessage(), QStringLiteral("Save successfull !!!"));
        // Reopening after the save gives the screen as it loads a stored clinic, with Edit on and
        // Save off. Clearing the prompts means later checks see only their own messages.
        OpenSetUp();
        prompts().clear();
    }
};

// ---- the checks before writing --------------------------------------------------------------

struct CheckCase {
    // Names the test instance and is what PrintTo prints.
    const char* label;
    // Typed after kValidClinic, so each case breaks only the boxes it names.
    BoxValues changes;
    // Only a prefix: the slot-count message goes on past the part given here.
    const char* message;
    const char* focus;  // "" when the check moves no focus
};

// gtest uses this to print a parameter, so a failing case shows its label instead of raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.label;
}

// The fixture's helpers combined with one CheckCase per instance.
class ClinicSetupChecks : public ClinicSetupTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ClinicSetupChecks, RefuseAndWriteNothing)
{
    const CheckCase& c = GetParam();
    OpenSetUp();
    Type(kValidClinic);
    Type(c.changes);
    Click("cmd_save");

    // startsWith and not equality, because some messages continue after the given prefix.
    EXPECT_TRUE(prompts().lastMessage().startsWith(QString::fromLatin1(c.message)))
        << prompts().lastMessage().toStdString();
    // An empty focus string means the check moves no focus, so focus is compared only when a box
    // is named.
    if (*c.focus) {
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }
    // A refused save writes neither the setup row nor any board time, and it leaves Save enabled
    // for another try.
    EXPECT_EQ(Count(QStringLiteral("setup")), 0);
    EXPECT_EQ(Count(QStringLiteral("TIMINGS")), 0);
    EXPECT_TRUE(Enabled("cmd_save"));
}

// In the cases, "0" minutes counts as blank. OpeningTooLate raises the end to 20 so that only the
// start is out of range. MoreSlotsThanTheBoardHolds runs 6 to 23 by 10 minutes: 17 × 6 + 1 = 103
// times, more than the 101 the refused edit below names as the most. The lambda names each
// instance by its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClinicSetupChecks,
    ::testing::Values(
        CheckCase{"BlankName", {{"setup_clinic", "   "}}, "Please enter Clinic Name!!!", "setup_clinic"},
        CheckCase{"NoPhone", {{"setup_phone", ""}}, "Please enter Clinic Phone Number!!!", "setup_phone"},
        CheckCase{"NoCity", {{"setup_city", ""}}, "Please enter City!!!", "setup_city"},
        CheckCase{"NoCountry", {{"setup_country", ""}}, "Please enter Country!!!", "setup_country"},
        CheckCase{"ClosingAtOpening",
                  {{"clinic_start_time", "8"}, {"clinic_end_time", "8"}},
                  "Clinic start time should be earlier than the closing time",
                  ""},
        CheckCase{"NoConsultation",
                  {{"consultation_time", "0"}},
                  "Clinic Started time or Closing Time or Consultation Time should NOT be blank!!!",
                  "clinic_start_time"},
        CheckCase{"OpeningTooEarly",
                  {{"clinic_start_time", "5"}},
                  "Clinic Started time should be between 06 & 15 !!!",
                  "clinic_start_time"},
        CheckCase{"OpeningTooLate",
                  {{"clinic_start_time", "16"}, {"clinic_end_time", "20"}},
                  "Clinic Started time should be between 06 & 15 !!!",
                  "clinic_start_time"},
        CheckCase{"ClosingTooEarly",
                  {{"clinic_end_time", "10"}},
                  "Clinic Closing time should be between 11 & 24 !!!",
                  "clinic_end_time"},
        CheckCase{"ConsultationOf45",
                  {{"consultation_time", "45"}},
                  "Consultation time should be 10, 15, 20, 30 & 60 ONLY!!!",
                  "consultation_time"},
        CheckCase{"MoreSlotsThanTheBoardHolds",
                  {{"clinic_start_time", "6"}, {"clinic_end_time", "23"}, {"consultation_time", "10"}},
                  "The clinic hours 6 to 23 with 10-minute consultations give 103",
                  ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.label); });

TEST_F(ClinicSetupTest, ClosingHourNotLaterIsEmptiedWithoutAnotherMessage)
{
    OpenSetUp();
    Type(kValidClinic);
    Type({{"clinic_start_time", "8"}, {"clinic_end_time", "8"}});
    // Cleared after typing, so the list then holds only what Save shows.
    prompts().clear();
    Click("cmd_save");
    // Exactly one message: the closing box emptied by this check does not also raise the
    // blank-time message.
    EXPECT_EQ(prompts().messages(),
              QStringList{QStringLiteral("Clinic start time should be earlier than the closing time")});
    EXPECT_TRUE(Text("clinic_end_time").isEmpty());
}

// ---- Save and Edit ----------------------------------------------------------------------------

TEST_F(ClinicSetupTest, FirstSaveStoresOneRowAndTheBoardTimes)
{
    OpenSetUp();
    // With no setup row yet, Edit is off, and the start box shows 0 before anything is typed.
    EXPECT_FALSE(Enabled("cmd_modify"));
    EXPECT_EQ(Text("clinic_start_time"), QStringLiteral("0"));
    Type(kValidClinic);
    Type({{"setup_clinic", "St. John's Clinic"}, {"setup_email", "desk@harbour.example"}});
    // The text file-number mode with the prefix HC. The test expects this mode to be stored as
    // PatientFileNoMode 2.
    Control<QRadioButton>("optFileNumberText")->click();
    Type("txtFileNumberText", QStringLiteral("HC"));
    Control<QRadioButton>("optInvoiceNoManual")->click();

    Click("cmd_save");

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Save successfull !!!"));
    EXPECT_EQ(Count(QStringLiteral("setup")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select setup_clinic from setup")).toString(),
              QStringLiteral("St. John's Clinic"));
    EXPECT_EQ(Scalar(QStringLiteral("select setup_patient_file_prefix from setup")).toString(),
              QStringLiteral("HC"));
    // Manual invoice numbering is expected as 3, both in the row and in Clinic.InvoiceNoMode.
    EXPECT_EQ(Scalar(QStringLiteral("select setup_invoice_file_no from setup")).toInt(), 3);
    const QStringList times = StoredTimes();
    // 9:00 to 17:00 by 15 minutes gives 8 × 4 + 1 = 33 times.
    EXPECT_EQ(times.size(), 33);
    EXPECT_EQ(times.first(), QStringLiteral("9:00"));
    EXPECT_EQ(times.last(), QStringLiteral("17:00"));
    // The global Clinic is refreshed from the saved values as well as the table.
    EXPECT_EQ(Clinic.ClinicName, QStringLiteral("St. John's Clinic"));
    EXPECT_EQ(Clinic.PatientFileNoMode, 2);
    EXPECT_EQ(Clinic.PatientFileNoPrefix, QStringLiteral("HC"));
    EXPECT_EQ(Clinic.InvoiceNoMode, 3);

    // The row exists now: Save gives way to Edit, so a second click cannot add another row.
    EXPECT_FALSE(Enabled("cmd_save"));
    // Edit on the same screen updates the one row instead of adding a second.
    Click("cmd_modify");
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully !!!"));
    EXPECT_EQ(Count(QStringLiteral("setup")), 1);
}

TEST_F(ClinicSetupTest, EditUpdatesTheRowAndRebuildsTheTimes)
{
    SaveValidClinic();
    // A column set outside the screen, to check that Edit leaves it as it finds it.
    DbConnection::exec(QStringLiteral("update setup set setup_show_reminder = 1"));
    OpenSetUp();
    EXPECT_EQ(Text("setup_clinic"), QStringLiteral("Harbour Clinic"));
    EXPECT_EQ(Text("clinic_end_time"), QStringLiteral("17"));
    EXPECT_FALSE(Enabled("cmd_save"));

    // 6 to 24 by 60 minutes, both hours at the edge of their allowed ranges, gives 18 + 1 = 19
    // times ending on 24:00.
    Type({{"setup_city", "Braga"}, {"clinic_start_time", "6"}, {"clinic_end_time", "24"},
          {"consultation_time", "60"}});
    Click("cmd_modify");

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully !!!"));
    EXPECT_EQ(Count(QStringLiteral("setup")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select setup_city from setup")).toString(), QStringLiteral("Braga"));
    EXPECT_EQ(Scalar(QStringLiteral("select setup_show_reminder from setup")).toInt(), 1);
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(6, 24, 60));
    EXPECT_EQ(StoredTimes().last(), QStringLiteral("24:00"));
}

TEST_F(ClinicSetupTest, RefusedEditKeepsTheClinicAndItsTimes)
{
    SaveValidClinic();
    // 6 to 23 by 10 minutes is 103 times, over the limit, so the whole edit is refused, including
    // the city change.
    Type({{"setup_city", "Braga"}, {"clinic_start_time", "6"}, {"clinic_end_time", "23"},
          {"consultation_time", "10"}});
    Click("cmd_modify");

    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("at most 101")));
    EXPECT_EQ(Scalar(QStringLiteral("select setup_city from setup")).toString(), QStringLiteral("Porto"));
    EXPECT_EQ(Scalar(QStringLiteral("select setup_clinic_start from setup")).toInt(), 9);
    // The board keeps the saved 9 to 17 by 15 minutes.
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 15));
}

// ---- appointments keep their clock times ---------------------------------------------------

/// Books doctor 1 for patient 1 in slots from..to-1 of the board, with its clock times.
void Book(qint64 id, const QDate& date, int timeFrom, int timeTo, const QString& start, const QString& end)
{
    // Slot numbers count from 1 on the board as it stands: from 9:00 by 15 minutes, 9:00 is 1 and
    // 10:00 is 5. The date is bound as ISO text.
    DbConnection::exec(QStringLiteral("insert into appointments(appId, app_patientId, app_doctor, app_time_from,"
                                      " app_time_to, app_date, app_status, app_start_time, app_end_time)"
                                      " values(?, 1, 1, ?, ?, ?, 1, ?, ?)"),
                       {id, timeFrom, timeTo, date.toString(Qt::ISODate), start, end});
}

QString Booking(qint64 id)
{
    // Joins from, to, start and end with blanks, so one string comparison checks a whole booking.
    return DbConnection::scalar(QStringLiteral("select app_time_from || ' ' || app_time_to || ' ' || app_start_time || ' ' ||"
                                 " app_end_time from appointments where appId = ?"),
                  {id})
        .toString();
}

TEST_F(ClinicSetupTest, AppointmentsKeepTheirClockTimeWhenTheOpeningHourMoves)
{
    SaveValidClinic();  // 9:00 to 17:00 by 15 minutes: 10:00 is slot 5, 17:00 slot 33
    const QDate today = QDate::currentDate();
    // Tomorrow from 10:00 to 10:30 fills slots 5 and 6, so its to-slot is 7.
    Book(1, today.addDays(1), 5, 7, "10:00", "10:30");
    // Yesterday's booking in the last slot; the test expects past bookings to be renumbered as
    // well.
    Book(2, today.addDays(-1), 33, 34, "17:00", "17:15");
    OpenSetUp();
    // A queued yes for the change warning, which the start box asks because appointments exist.
    prompts().answerQuestion(true);
    ScreenTest::Type(QStringLiteral("clinic_start_time"), QStringLiteral("8"));
    Click("cmd_modify");

    ASSERT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully !!!"));
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(8, 17, 15));
    // From 8:00 the 10:00 slot is the ninth; 17:00 stays the last one.
    EXPECT_EQ(Booking(1), QStringLiteral("9 11 10:00 10:30"));
    // From 8:00, 17:00 is 9 × 4 + 1 = 37, and its end slot follows at 38.
    EXPECT_EQ(Booking(2), QStringLiteral("37 38 17:00 17:15"));
}

TEST_F(ClinicSetupTest, HoursThatLeaveAComingAppointmentOffTheBoardAreRefused)
{
    SaveValidClinic();
    const QDate today = QDate::currentDate();
    // A past booking three days ago at 09:15.
    Book(1, today.addDays(-3), 2, 3, "09:15", "09:30");
    // In five days at 10:15, a time that a 30-minute board from 9:00 does not have.
    Book(2, today.addDays(5), 6, 7, "10:15", "10:30");
    // Today at 09:15, also off a 30-minute board; today counts as coming.
    Book(3, today, 2, 3, "09:15", "09:30");
    OpenSetUp();
    prompts().answerQuestion(true);  // asked at "3" and at "30"
    prompts().answerQuestion(true);
    ScreenTest::Type(QStringLiteral("consultation_time"), QStringLiteral("30"));
    Click("cmd_modify");

    // Only the two coming bookings are counted, and the first one named is today's, the earlier of
    // the two.
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("2 coming appointments would no longer be at a time of the appointment board, "
                             "the first on %1 at 09:15. Please move them to other times first, or keep the "
                             "clinic hours.")
                  .arg(today.toString(QStringLiteral("MMM dd, yyyy"))));
    // The refusal leaves the stored consultation, the board and today's booking unchanged.
    EXPECT_EQ(Scalar(QStringLiteral("select setup_consultation from setup")).toInt(), 15);
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 15));
    EXPECT_EQ(Booking(3), QStringLiteral("2 3 09:15 09:30"));

    // With the coming ones gone, the past one leaves the board and keeps its times.
    DbConnection::exec(QStringLiteral("delete from appointments where appId in (2, 3)"));
    // The boxes still hold 30 minutes, so the same edit is tried again.
    Click("cmd_modify");
    ASSERT_EQ(prompts().lastMessage(), QStringLiteral("Edited successfully !!!"));
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 30));
    // A 30-minute board from 9:00 has 9:00 and 9:30 but no 09:15, so the past booking gets slot 0
    // for both from and to.
    EXPECT_EQ(Booking(1), QStringLiteral("0 0 09:15 09:30"));
}

// ---- the time boxes -----------------------------------------------------------------------

TEST_F(ClinicSetupTest, ChangingATimeAsksOnlyWhenAppointmentsExist)
{
    SaveValidClinic();
    // No appointments exist yet, so changing times asks nothing.
    Type("clinic_start_time", QStringLiteral("8"));
    Type("consultation_time", QStringLiteral("30"));
    EXPECT_TRUE(prompts().shown().isEmpty());

    // After one is added, the screen is opened again before the next change.
    AddAppointment();
    OpenSetUp();
    // The answer is no, so the closing box goes back to its stored 17.
    prompts().answerQuestion(false);
    Type("clinic_end_time", QStringLiteral("8"));
    ASSERT_EQ(prompts().shown().size(), 1);
    EXPECT_EQ(prompts().shown().first().text, kChangeWarning);
    EXPECT_EQ(prompts().shown().first().title, QStringLiteral("Tovra"));
    EXPECT_EQ(Text("clinic_end_time"), QStringLiteral("17"));
}

TEST_F(ClinicSetupTest, OutOfRangeHourGoesBackWithoutASecondQuestion)
{
    SaveValidClinic();
    AddAppointment();
    OpenSetUp();
    prompts().answerQuestion(true);
    // 79 passes the question, answered yes, and then fails the range check. That check puts back
    // the stored 9 without asking a second time.
    Type("clinic_start_time", QStringLiteral("79"));

    ASSERT_EQ(prompts().shown().size(), 2);
    EXPECT_EQ(prompts().shown().at(0).text, kChangeWarning);
    EXPECT_EQ(prompts().shown().at(1).text, QStringLiteral("Clinic Started time should be between 06 & 15 !!!"));
    EXPECT_EQ(Text("clinic_start_time"), QStringLiteral("9"));
}

TEST_F(ClinicSetupTest, NumberingOptionsAndKeyFilters)
{
    OpenSetUp();
    Type("txtInvoiceNoText", QStringLiteral("INV"));
    // Choosing the text mode keeps the typed prefix; the manual mode empties it.
    Control<QRadioButton>("optInvoiceNoText")->click();
    EXPECT_EQ(Text("txtInvoiceNoText"), QStringLiteral("INV"));
    Control<QRadioButton>("optInvoiceNoManual")->click();
    EXPECT_TRUE(Text("txtInvoiceNoText").isEmpty());

    // The key filters drop what a box does not take: "New York 10" gives "NewYork" in the city
    // box. In the phone box "+1 (555) 01-00" gives "155501-00", keeping digits and dashes. In the
    // zip box "AB-123" gives "123".
    Type("setup_city", QStringLiteral("New York 10"));
    Type("setup_phone", QStringLiteral("+1 (555) 01-00"));
    Type("setup_zip", QStringLiteral("AB-123"));
    EXPECT_EQ(Text("setup_city"), QStringLiteral("NewYork"));
    EXPECT_EQ(Text("setup_phone"), QStringLiteral("155501-00"));
    EXPECT_EQ(Text("setup_zip"), QStringLiteral("123"));
}

TEST_F(ClinicSetupTest, LeavingABoxChecksItsText)
{
    OpenSetUp();
    // Digits and blanks alone are refused in these boxes when focus leaves them.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"setup_clinic", "Please type at least one character in the Clinic Name"},
        {"setup_address", "Please type at least one character in the Clinic Address"},
        {"setup_state", "Please type at least one character in the State/Province"},
    };
    for (const auto& [name, message] : refused) {
        Type(name, QStringLiteral("12 34"));
        Leave(name);
        EXPECT_EQ(prompts().lastMessage(), QString::fromLatin1(message));
    }
    // An address without an @ is refused as an email.
    Type("setup_email", QStringLiteral("desk.example"));
    Leave("setup_email");
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Please type valid Email Address"));

    prompts().clear();
    // An empty email and a name that mixes letters with digits both pass without a message.
    Type("setup_email", QString());
    Leave("setup_email");
    Type("setup_clinic", QStringLiteral("Clinic 24"));
    Leave("setup_clinic");
    EXPECT_TRUE(prompts().messages().isEmpty());
}

// ---- first login ------------------------------------------------------------------------------

TEST_F(ClinicSetupTest, FirstLoginAsksForTheClinicThenOpensTheBoard)
{
    // With no setup row, the main window opens only the setup screen in its MDI area.
    std::unique_ptr<QWidget> window(CreateScreen(QStringLiteral("MDIForm1")));
    window->show();
    const auto openScreens = [&] {
        // Windows closed with deleteLater are deleted first, so a closed screen no longer appears
        // in the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QMdiSubWindow* sub : test::Child<QMdiArea>(window.get(), "mdi_area")->subWindowList())
            names << sub->widget()->objectName();
        return names;
    };
    ASSERT_EQ(openScreens(), QStringList{QStringLiteral("setup")});
    QWidget* setUp = window->findChild<QWidget*>(QStringLiteral("setup"));
    for (const auto& [name, text] : kValidClinic) {
        auto* box = test::Child<QLineEdit>(setUp, name);
        // Selecting first makes the typed text replace the box's content, such as the start box's
        // 0.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    test::Child<QPushButton>(setUp, "cmd_save")->click();
    ASSERT_EQ(prompts().lastMessage(), QStringLiteral("Save successfull !!!"));

    // The first user has only the third right and gets the board frm_apps; the second has every
    // right but the third and gets no screen. A new main window is made for each login, and reset
    // deletes the previous one.
    LogInAs(QStringLiteral("0010000000"));
    window.reset(CreateScreen(QStringLiteral("MDIForm1")));
    EXPECT_EQ(openScreens(), QStringList{QStringLiteral("frm_apps")});

    LogInAs(QStringLiteral("1101111111"));
    window.reset(CreateScreen(QStringLiteral("MDIForm1")));
    EXPECT_TRUE(openScreens().isEmpty());
}

}  // namespace
}  // namespace tovra
