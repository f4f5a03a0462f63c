/*
 * Tests the appointments board on both database engines: one column per doctor drawn by place, one
 * row per time slot, and each appointment a coloured block spanning its rows. It also covers what
 * selections, header clicks, scrolling, printing and another PC's booking do. The fixture makes
 * the slots 9 to 17 by quarter hours and adds a speciality. It replaces the module opener with one
 * that records screen names in opened_, and TearDown clears it again. Drag simulates a mouse
 * selection in the grid, and Dialog finds the visible booking dialog; board and dialog share the
 * Booking context, which the tests read back.
 */
#include "app/globals.h"
#include "app/main_window_modules.h"
#include "app/time_slots.h"
#include "appointments/board_screen.h"
#include "data/codes.h"
#include "data/data_changes.h"
#include "data/db_connection.h"
#include "support/engines.h"
#include "support/screen_test.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QProcess>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace tovra {
namespace {

const QString kDoctorClash = QStringLiteral("The doctor already have an appointment at this time!!!");

/// The board of today on a clinic open 9 to 17 by quarter hours (slot 1 is 9:00).
class BoardTest : public test::OnBothEngines<test::ScreenTest> {
protected:
    void SetUp() override
    {
        OnBothEngines::SetUp();
        // 33 rows, 9:00 to 17:00.
        RebuildTimings(9, 17, 15);
        speciality_ = test::AddSpeciality("Dental");
        // Screens the board hands on to are recorded in opened_ instead of being opened.
        SetModuleOpener([this](const QString& screen) { opened_ << screen; });
    }
    void TearDown() override
    {
        SetModuleOpener({});
        OnBothEngines::TearDown();
    }

    qint64 Doctor(const QString& first, int place) { return test::AddEmployee(first, "Doe", kDoctorDesignation, speciality_, place); }
    qint64 Patient(const QString& first) { return test::AddPatient(first, "Lee", first.left(3), "0555", 0); }
    static QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

    QTableWidget* Grid() const { return Control<QTableWidget>("grd_Apps"); }
    // The slot map is indexed by row and column: row 0 holds the doctor ids and column 0 the slot
    // numbers, as the first test reads it.
    const SlotMap& Map() const { return static_cast<BoardScreen*>(screen())->slotMap(); }
    // Columns are counted from 1 as in the slot map, while the grid counts from 0.
    QString Header(int column) const { return Grid()->horizontalHeaderItem(column - 1)->text(); }

    /// Presses the left button on one slot row of a doctor column and lets it go on another.
    void Drag(int column, int fromRow, int toRow) const
    {
        QWidget* viewport = Grid()->viewport();
        const auto centre = [&](int row) {
            // Rows and columns here are map numbers, one more than the grid's.
            return Grid()->visualRect(Grid()->model()->index(row - 1, column - 1)).center();
        };
        // Scrolled first, so the starting cell is on screen when the press lands.
        Grid()->scrollTo(Grid()->model()->index(fromRow - 1, column - 1));
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre(fromRow));
        QTest::mouseMove(viewport, centre(toRow));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(toRow));
    }

    static QWidget* Dialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frm_appointments" && window->isVisible())
                return window;
        return nullptr;
    }

    qint64 speciality_ = 0;
    QStringList opened_;
};
TOVRA_ON_BOTH_ENGINES(BoardTest);

TEST_P(BoardTest, DoctorsAreDrawnByPlaceWithTheirDaysCountAndEachAppointmentIsOneColouredBlock)
{
    // Of the five employees below, only Ann and Bea are expected as columns: the nurse is not a
    // doctor, Gone is made inactive, and Hidden at place 9 is expected to be left out too.
    const qint64 second = Doctor("Bea", 2);
    const qint64 first = Doctor("Ann", 1);
    test::AddEmployee("Hidden", "Doe", kDoctorDesignation, speciality_, 9);
    test::AddEmployee("Nurse", "Doe", 2, speciality_, 3);
    const qint64 gone = Doctor("Gone", 4);
    DbConnection::exec("update employees set emp_status = 0 where empId = ?", {gone});
    const qint64 mary = Patient("Mary");
    // Slots 5 to 7 fill map rows 5 and 6: the end slot is not part of the block, so it spans two
    // rows.
    const qint64 booked = test::AddAppointment(mary, first, Today(), 5, 7, 1);
    test::AddAppointment(mary, first, Today(), 7, 8, 3);  // same patient, the next slot
    // Slots 30 to 40 run past slot 33, the last row, so the block is cut to rows 30 to 33, a span
    // of 4.
    test::AddAppointment(mary, first, Today(), 30, 40, 4);  // runs past the closing row
    test::AddAppointment(mary, first, QDate::currentDate().addDays(1).toString(Qt::ISODate), 1, 2);
    test::AddAppointment(mary, gone, Today(), 1, 2);
    Open("frm_apps");

    ASSERT_EQ(Grid()->columnCount(), 2);
    // (3) counts Ann's three appointments today; tomorrow's is not counted.
    EXPECT_EQ(Header(1), "Ann Doe\n(Dental) (3)");
    EXPECT_EQ(Header(2), "Bea Doe\n(Dental) (0)");
    EXPECT_EQ(Map().at(0, 1), first);
    EXPECT_EQ(Map().at(0, 2), second);
    EXPECT_EQ(Map().at(5, 0), 5);
    EXPECT_EQ(Map().at(5, 1), booked);
    EXPECT_EQ(Map().at(6, 1), booked);
    EXPECT_EQ(Map().at(4, 1), 0);
    // Grid row 4 is map row 5, where the first block starts.
    EXPECT_EQ(Grid()->rowSpan(4, 0), 2);
    EXPECT_EQ(Grid()->rowSpan(6, 0), 1) << "the next appointment of the same patient is a block of its own";
    EXPECT_EQ(Grid()->item(4, 0)->text(), "Mary Lee\n Mob : 0555");
    EXPECT_EQ(Grid()->item(4, 0)->toolTip(), "Mary Lee\n Mob : 0555");
    // Statuses 1, 3 and 4 each give the background colour checked here.
    EXPECT_EQ(Grid()->item(4, 0)->background().color(), QColor(128, 255, 128));
    EXPECT_EQ(Grid()->item(6, 0)->background().color(), QColor(255, 128, 128));
    EXPECT_EQ(Grid()->item(29, 0)->background().color(), QColor(255, 192, 128));
    EXPECT_EQ(Grid()->rowSpan(29, 0), 4) << "drawn down to the last row";
    EXPECT_EQ(Grid()->item(0, 1)->text(), "");
    EXPECT_EQ(Grid()->verticalHeaderItem(0)->text(), "9:00");
}

// With five doctors, two clicks right give columns D4, D5, D1, D2, D3, so doctors[0] sits in
// column 3.
TEST_P(BoardTest, ScrollingRotatesTheDoctorColumnsAndTheRotationSurvivesRedraws)
{
    QList<qint64> doctors;
    for (int place = 1; place <= 5; ++place)
        doctors << Doctor(QStringLiteral("D%1").arg(place), place);
    Open("frm_apps");
    Click("imgRight");
    Click("imgRight");
    EXPECT_EQ(Map().at(0, 3), doctors[0]);
    EXPECT_EQ(Map().at(0, 1), doctors[3]);
    EXPECT_EQ(Map().at(0, 2), doctors[4]);
    // Redrawing for today must keep that order.
    Click("cmd_today");
    EXPECT_EQ(Map().at(0, 3), doctors[0]);
    // Three clicks left from D4 first give D2, D3, D4, D5, D1, putting doctors[0] in the last
    // column.
    for (int step = 0; step < 3; ++step)
        Click("imgLeft");
    EXPECT_EQ(Map().at(0, 5), doctors[0]) << "left from the first column wraps to the last";
}

TEST_P(BoardTest, SelectingFreeSlotsOpensANewBookingOnTheDrawnDayAndItsSaveRedraws)
{
    const qint64 doctor = Doctor("Ann", 1);
    test::AddPatient("Mary", "Lee", "00001", "0555", doctor);
    Open("frm_apps");
    // A date typed without Enter does not redraw: the selection books the day drawn.
    Control<QDateEdit>("s_app_date")->setDate(QDate::currentDate().addDays(3));
    // Rows 3 and 4 selected give slots 3 to 5: the end is one past the last selected row.
    Drag(1, 3, 4);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Booking.SelectedAppointmentId, 0);
    EXPECT_EQ(Booking.SelectedDoctorId, doctor);
    EXPECT_EQ(Booking.SelectedSlotFrom, 3);
    EXPECT_EQ(Booking.SelectedSlotTo, 5);
    // The day drawn, not the date three days ahead typed into the box.
    EXPECT_EQ(Booking.SelectedAppointmentDate, QDate::currentDate());

    // The minute's redraw keeps the context the dialog works with.
    QMetaObject::invokeMethod(Control<QTimer>("Timer1"), "timeout");
    EXPECT_EQ(Booking.SelectedSlotFrom, 3);
    Control<QDateEdit>("s_app_date")->setDate(QDate::currentDate());

    QTest::keyClicks(test::Child<QLineEdit>(Dialog(), "txt_PatientName"), "mary");
    auto* patients = test::Child<ListGrid>(Dialog(), "grd_Patients");
    // Clicks column 2 of the first matching patient row to pick her.
    QTest::mouseClick(patients->viewport(), Qt::LeftButton, {}, patients->visualRect(patients->model()->index(0, 2)).center());
    test::Child<QPushButton>(Dialog(), "cmd_save")->click();
    EXPECT_EQ(Dialog(), nullptr);
    // Stored for today as slots 3 to 5, though the date box showed three days ahead at the time of
    // the selection.
    EXPECT_EQ(Scalar("select app_date || ' ' || app_time_from || '-' || app_time_to from appointments").toString(),
              Today() + " 3-5");
    EXPECT_NE(Map().at(3, 1), 0) << "drawn once the dialog closed";
    EXPECT_EQ(Booking.SelectedSlotFrom, 0) << "and the context reset";
}

TEST_P(BoardTest, AnyCellOfAnAppointmentOpensItWholeAndASelectionIntoAnotherIsRefused)
{
    const qint64 doctor = Doctor("Ann", 1);
    const qint64 mary = Patient("Mary");
    const qint64 id = test::AddAppointment(mary, doctor, Today(), 5, 8);
    Open("frm_apps");
    // Rows 2 to 6 run into the appointment at 5 to 8, so the selection is refused with the clash
    // message and no dialog opens.
    Drag(1, 2, 6);
    EXPECT_EQ(prompts().messages(), QStringList{kDoctorClash});
    EXPECT_EQ(Dialog(), nullptr);

    // A single cell inside the appointment opens it with its own slots 5 to 8, not the row
    // selected.
    Drag(1, 7, 7);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Booking.SelectedAppointmentId, id);
    EXPECT_EQ(Booking.SelectedSlotFrom, 5);
    EXPECT_EQ(Booking.SelectedSlotTo, 8);
}

TEST_P(BoardTest, InvoiceAndTheDoctorsHeaderHandOnToTheirScreens)
{
    const qint64 doctor = Doctor("Ann", 1);
    const qint64 id = test::AddAppointment(test::AddPatient("Mary", "Lee", "00001", "0555", doctor), doctor, Today(), 5, 6);
    Open("frm_apps");
    QHeaderView* header = Grid()->horizontalHeader();
    // A click 5 pixels into the first header section hands on to the employees screen.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(opened_, QStringList{"frm_employees"});

    Drag(1, 5, 5);
    ASSERT_NE(Dialog(), nullptr);
    QStringList handedOn;
    // Replaced so it records the Booking context at the moment the dialog hands on.
    SetModuleOpener([&](const QString& screen) {
        handedOn << QStringLiteral("%1 %2 %3").arg(screen).arg(Booking.SelectedAppointmentId).arg(Booking.InvoiceRequested);
    });
    test::Child<QPushButton>(Dialog(), "cmd_invoice")->click();
    // The invoice button hands on to frm_invoice with the appointment id and InvoiceRequested set.
    EXPECT_EQ(handedOn, QStringList{QStringLiteral("frm_invoice %1 1").arg(id)});
}

TEST_P(BoardTest, AnotherPcsBookingShowsWithinTwoSecondsKeepingTheScrollPosition)
{
    const qint64 doctor = Doctor("Ann", 1);
    const qint64 mary = Patient("Mary");
    // Watching for changes is started by the test and stopped at its end.
    DataChanges::instance().watch();
    Open("frm_apps");
    // Made small enough for the grid to scroll.
    screen()->resize(900, 400);
    Click("imgDown");
    const int scrolled = Grid()->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    // A separate process, given the database file or the server, books Mary with Ann for today and
    // is expected to print 1.
    QProcess peer;
    peer.start(QStringLiteral(TOVRA_TEST_PEER),
               {"book", engine() == SqlEngine::Sqlite ? DbConnection::filePath() : server().toText(),
                QString::number(mary), QString::number(doctor), Today(), "1"});
    // Generous limit for the peer process to start and finish.
    ASSERT_TRUE(peer.waitForFinished(60000));
    ASSERT_EQ(peer.readAllStandardOutput().trimmed(), "1");
    // Waits at most two seconds for map row 1 of Ann's column to fill.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Map().at(1, 1) != 0; }, 2000));
    // The redraw must keep the scroll position.
    EXPECT_EQ(Grid()->verticalScrollBar()->value(), scrolled);
    DataChanges::instance().stop();
}

TEST_P(BoardTest, PrintListsTheAppointmentsTheFiltersSelect)
{
    const qint64 ann = Doctor("Ann", 1);
    const qint64 bea = Doctor("Bea", 2);
    const qint64 mary = Patient("Mary");
    const qint64 omar = Patient("Omar");
    test::AddAppointment(mary, ann, Today(), 1, 2);
    test::AddAppointment(omar, ann, Today(), 3, 4);
    test::AddAppointment(mary, bea, Today(), 1, 2);
    // On another day, so the date option filters it out.
    test::AddAppointment(mary, ann, "2020-01-01", 1, 2);
    Open("frm_apps");
    Pick("cmb_Doctor", "Ann Doe");
    Control<QRadioButton>("opt_Date")->setChecked(true);
    Click("cmd_applist");
    QStringList lines = PrintedLines();
    // Three lines: the first, then Mary's and Omar's appointments with Ann today; Bea's and the
    // one from 2020 are filtered out.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains("Mary Lee") && lines[2].contains("Omar Lee")) << lines.join('\n').toStdString();

    Control<QComboBox>("cmb_Patient")->lineEdit()->clear();
    // Typing into the patient box opens a filter grid, and its first row picks Omar.
    QTest::keyClicks(Control<QComboBox>("cmb_Patient")->lineEdit(), "oma");
    ClickRow("grd_PatientFilter", 0);
    EXPECT_EQ(Control<QComboBox>("cmb_Patient")->currentText(), "Omar Lee");
    Click("cmd_applist");
    lines = PrintedLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains("Omar Lee"));

    // With a rights string lacking one right, printing the list is refused with the authorisation
    // message.
    LogInAs("1111110111");
    Click("cmd_applist");
    EXPECT_EQ(prompts().lastMessage(), "You are not authorised to open this module");
}

}  // namespace
}  // namespace tovra
