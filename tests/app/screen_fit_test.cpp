/*
 * Runs the main window on a generated clinic holding a month of work and checks that the module
 * screens fit a 1366 by 768 desk screen and that their visible list cells are not cut. It also
 * covers the report viewer, drop-downs, resizing of the main window and layouts a user drags.
 * Screens are opened through their menu items: MenuItemOf searches the menu tree for the item, and
 * Open triggers it and insists the screen ends up as the only sub-window. SetUp builds the clinic
 * before creating the main window, and TearDown deletes that window before the fixture's own
 * teardown. Dragged sizes and column widths are expected to persist per login in the
 * screen_layouts table.
 */
#include "app/globals.h"
#include "app/main_window_menus.h"
#include "app/main_window_modules.h"
#include "app/screen_registry.h"
#include "data/db_connection.h"
#include "demo/demo_clinic.h"
#include "support/clinic_test.h"
#include "support/layout_checks.h"
#include "ui/list_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

namespace tovra {
namespace {

// A month of a small clinic: lists hold real names, degrees, phone numbers and amounts.
constexpr DemoSize kMonthOfWork{"month", 1, 300, 12, 3, 10};
// A fixed moment is passed to the demo generator, so the generated clinic does not depend on when
// the test runs.
const QDateTime kNow(QDate(2024, 3, 13), QTime(11, 5));

/// The menu item that opens a screen, searched through the sub-menus.
QString MenuItemOf(const QList<MenuEntry>& entries, const QString& screen)
{
    // The search is depth first: an entry that opens the screen is returned before its children
    // are searched, so the first match in menu order wins.
    for (const MenuEntry& entry : entries) {
        if (entry.command == MenuCommand::OpenScreen && entry.screen == screen)
            return entry.objectName;
        const QString inner = MenuItemOf(entry.children, screen);
        if (!inner.isEmpty())
            return inner;
    }
    // An empty name means no entry at any depth opens the screen; Open turns that into an
    // exception.
    return {};
}

/// The module screens that are built and open in the main window's work area.
QStringList ChildModuleScreens()
{
    QStringList screens;
    // Only built screens are kept, and of those only modules presented as children of the work
    // area; a screen FindModule does not know is skipped.
    for (const QString& screen : BuiltScreens()) {
        const Module* module = FindModule(screen);
        if (module && module->presentation == ModulePresentation::Child)
            screens << screen;
    }
    return screens;
}

class ScreenFitTest : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        GenerateDemoClinic(kMonthOfWork, kNow);
        // Switched off before the main window is created, so the setting is already off when the
        // window starts.
        DbConnection::exec(QStringLiteral("update setup set setup_show_reminder = 0"));
        // MDIForm1 is the main window; from here window_ owns it.
        window_.reset(CreateScreen(QStringLiteral("MDIForm1")));
        window_->show();
        // Lets the shown window lay itself out before any test measures it.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Deleted, not closed: closing would ask the exit question.
        window_.reset();
        ClinicTest::TearDown();
    }

    // The work area; its viewport is the room every child screen must fit in.
    QMdiArea* area() const { return test::Child<QMdiArea>(window_.get(), "mdi_area"); }

    /// Opens the screen from its menu item; returns its window.
    QMdiSubWindow* Open(const QString& screen) const
    {
        // Opened through the menu action, as a user does, rather than by building the screen
        // directly.
        const QString item = MenuItemOf(MenuBarEntries(), screen);
        if (item.isEmpty())
            throw std::runtime_error("No menu item opens " + screen.toStdString());
        test::Child<QAction>(window_.get(), item)->trigger();
        QApplication::processEvents();
        // Flushes deferred deletes, so a window the action replaced is gone before the sub-windows
        // are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        // Any second sub-window, or a widget of another name, fails the test; tests that open one
        // screen after another rely on each new screen being alone.
        if (windows.size() != 1 || windows[0]->widget()->objectName() != screen)
            throw std::runtime_error(screen.toStdString() + " did not open alone");
        return windows[0];
    }

    std::unique_ptr<QWidget> window_;
};

TEST_F(ScreenFitTest, EveryModuleScreenFitsTheDeskScreenAndShowsItsValuesWhole)
{
    // The fit checks assume this exact desk screen, with the main window's frame covering all of
    // it; any other size stops the test here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(window_->frameGeometry().size(), QSize(1366, 768));
    const QStringList screens = ChildModuleScreens();
    // Guards against an empty list, which would let the loop pass without checking anything.
    ASSERT_TRUE(screens.contains(QStringLiteral("frm_patient_registration")));
    for (const QString& screen : screens) {
        SCOPED_TRACE(screen.toStdString());
        QMdiSubWindow* window = Open(screen);
        const QWidget* room = area()->viewport();
        // An empty list is expected: every widget of the open screen lies inside the viewport.
        EXPECT_EQ(test::WidgetsNotFitting(room, room->rect()), QStringList());
        for (const ListGrid* grid : window->findChildren<ListGrid*>()) {
            // Hidden grids are skipped; only grids that are shown must show their values whole.
            if (grid->isVisible()) {
                EXPECT_EQ(test::CutCells(grid), QStringList()) << grid->objectName().toStdString();
            }
        }
    }
    // Opening every screen of the filled clinic must raise no message; the last one is printed to
    // name it.
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
}

TEST_F(ScreenFitTest, ReportViewerFitsTheDeskScreen)
{
    QMdiSubWindow* window = Open(QStringLiteral("frm_patient_registration"));
    // The report button of the registration screen is expected to open the viewer as a separate
    // top-level window named frm_Report.
    test::Child<QPushButton>(window, "cmd_Report")->click();
    QApplication::processEvents();
    QWidget* viewer = nullptr;
    // If several visible windows match, the last one found is kept.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frm_Report") && top->isVisible())
            viewer = top;
    }
    ASSERT_NE(viewer, nullptr);
    // The frame geometry includes the title bar, so the whole window must lie on the screen.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(viewer->frameGeometry()));
    EXPECT_EQ(test::WidgetsNotFitting(viewer, viewer->rect()), QStringList());
}

TEST_F(ScreenFitTest, DropDownsStayOnTheScreenAndCloseOnEsc)
{
    QMdiSubWindow* window = Open(QStringLiteral("frm_patient_registration"));
    const QWidget* room = area()->viewport();

    // The search box is at the right edge: its patient drop-down opens leftwards.
    auto* search = test::Child<QLineEdit>(window, "txt_s_Patient");
    search->setFocus();
    // Two typed letters are expected to open the patient drop-down grid below the search box.
    QTest::keyClicks(search, "an");
    auto* picker = test::Child<ListGrid>(window, "grd_s_Patient");
    ASSERT_TRUE(picker->isVisible());
    // Checked against the work area, so a drop-down that reached past its right edge would be
    // listed here.
    EXPECT_EQ(test::WidgetsNotFitting(room, room->rect()), QStringList());
    EXPECT_EQ(test::CutCells(picker), QStringList());
    // Escape pressed in the search box, not in the grid, must hide the drop-down.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());

    auto* doctor = test::Child<QComboBox>(window, "cmb_Doctor");
    doctor->showPopup();
    ASSERT_TRUE(doctor->view()->isVisible());
    // Escape goes to the popup's list view, which has the keyboard while the popup is open.
    QTest::keyClick(doctor->view(), Qt::Key_Escape);
    EXPECT_FALSE(doctor->view()->isVisible());
}

TEST_F(ScreenFitTest, AScreenWithAListFollowsTheMainWindowAndOneOfFieldsKeepsItsSize)
{
    QMdiSubWindow* employees = Open(QStringLiteral("frm_employees"));
    // A screen with a list fills the whole viewport.
    EXPECT_EQ(employees->size(), area()->viewport()->size());

    // showNormal first, because a maximised window would not take the resize.
    window_->showNormal();
    window_->resize(1100, 700);
    QApplication::processEvents();
    // After the main window shrinks, the list screen still matches the viewport.
    EXPECT_EQ(employees->size(), area()->viewport()->size());

    // Opening the backup screen leaves it alone in the area; a screen of fields keeps the size it
    // opened with.
    QMdiSubWindow* backup = Open(QStringLiteral("frm_backup"));
    const QSize own = backup->size();
    EXPECT_LT(own.width(), area()->viewport()->width());
    window_->resize(1300, 740);
    QApplication::processEvents();
    // Its size must not follow the second resize of the main window.
    EXPECT_EQ(backup->size(), own);
}

TEST_F(ScreenFitTest, TheSizeAndColumnWidthsAUserGivesAScreenAreKeptForThatLogin)
{
    QMdiSubWindow* window = Open(QStringLiteral("frm_employees"));
    const QSize room = area()->viewport()->size();
    // Drag the window's bottom right corner up and left, and the edge of a column.
    const QPoint corner(window->width() - 2, window->height() - 2);
    // The press lands just inside the bottom-right corner, where the sub-window's frame resizes
    // it; two moves give the drag a path before the release.
    QTest::mouseMove(window, corner);
    QTest::mousePress(window, Qt::LeftButton, {}, corner);
    QTest::mouseMove(window, corner - QPoint(150, 75));
    QTest::mouseMove(window, corner - QPoint(300, 150));
    QTest::mouseRelease(window, Qt::LeftButton, {}, corner - QPoint(300, 150));
    const QSize userSize = window->size();
    // The window must shrink by exactly the dragged 300 by 150.
    ASSERT_EQ(userSize, room - QSize(300, 150));
    auto* grid = test::Child<ListGrid>(window, "grd_Employee");
    QWidget* header = grid->horizontalHeader()->viewport();
    // The last pixel of column 7's header section, where a press grabs the column's resize edge.
    const int edge = grid->horizontalHeader()->sectionViewportPosition(7) + grid->columnWidth(7) - 1;
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(edge, 5));
    QTest::mouseMove(header, QPoint(edge + 20, 5));
    QTest::mouseMove(header, QPoint(edge + 40, 5));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(edge + 40, 5));
    const int userWidth = grid->columnWidth(7);
    // Column 7 must be First Name, so a change of column order shows up instead of a drag on
    // another column.
    ASSERT_EQ(grid->horizontalHeader()->model()->headerData(7, Qt::Horizontal).toString(), "First Name");

    // "Add" resets the screen and refills its list.
    test::Child<QPushButton>(window, "cmd_Add")->click();
    // The user's width survives the list being refilled by Add.
    EXPECT_EQ(grid->columnWidth(7), userWidth);

    // After mnu_refresh the sub-window is looked up again rather than reused.
    test::Child<QAction>(window_.get(), "mnu_refresh")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area()->subWindowList().size(), 1);
    window = area()->subWindowList().first();
    // The dragged size and column width come back on the refreshed screen.
    EXPECT_EQ(window->size(), userSize);
    EXPECT_EQ(test::Child<ListGrid>(window, "grd_Employee")->columnWidth(7), userWidth);
    // One stored layout per login and screen: the refresh must not add a second row.
    EXPECT_EQ(Count("screen_layouts", "layout_login = ? and layout_screen = ?", {"admin", "frm_employees"}), 1);

    // Another login opens the screen as it comes.
    Session.CurrentUserLogin = QStringLiteral("reception");
    window = Open(QStringLiteral("frm_employees"));
    EXPECT_EQ(window->size(), room);
    // An empty list means the grid got none of the admin's column widths.
    EXPECT_TRUE(test::Child<ListGrid>(window, "grd_Employee")->userColumnWidths().isEmpty());
}

}  // namespace
}  // namespace tovra
