/*
 * Tests the main window's menu bar as the screen registry builds it. Each test gets a fresh
 * "MDIForm1" window in SetUp, finds a top-level menu by title, and reads the layout that the
 * menu's decoration style computed for it. panel() throws when a menu's style is not a
 * MenuDecorationStyle, so an undecorated menu fails loudly instead of yielding a default layout.
 * grab() resizes a menu to its size hint before rendering, so the image covers the size the menu
 * asks for.
 */
#include "app/screen_registry.h"
#include "support/clinic_test.h"
#include "ui/menus/menu_decoration.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <memory>

using namespace tovra;

namespace {

class MainWindowMenus : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // The cast relies on the "MDIForm1" screen being a QMainWindow. From here on, window_ owns
        // the window and deletes it in TearDown.
        window_.reset(static_cast<QMainWindow*>(CreateScreen(QStringLiteral("MDIForm1"))));
    }
    void TearDown() override
    {
        // Deleted, not closed: closing would ask the exit question.
        window_.reset();
        ClinicTest::TearDown();
    }

    QMenu* menu(const QString& title) const
    {
        // Titles are compared exactly as stored, doubled ampersands included, which is why the
        // tests ask for "Profit && Loss".
        for (QAction* action : window_->menuBar()->actions())
            if (action->menu() && action->menu()->title() == title)
                return action->menu();
        throw std::runtime_error("No menu " + title.toStdString());
    }
    static const MenuPanel& panel(QMenu* menu)
    {
        auto* style = qobject_cast<MenuDecorationStyle*>(menu->style());
        if (!style)
            throw std::runtime_error("Menu not decorated");
        return style->panel(menu);
    }
    static QImage grab(QMenu* menu)
    {
        menu->resize(menu->sizeHint());
        return menu->grab().toImage();
    }

    std::unique_ptr<QMainWindow> window_;
};

TEST_F(MainWindowMenus, MenusCarryTheirSideBars)
{
    QMenu* masters = menu("Masters");
    const MenuPanel& measures = panel(masters);
    ASSERT_TRUE(measures.sideBar);
    EXPECT_EQ(measures.sideBar->markup.caption, "MASTERS");
    EXPECT_EQ(measures.sideBar->font.pointSize(), 12);
    EXPECT_EQ(measures.items.size(), 9);
    const QImage image = grab(masters);
    const int frame = masters->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, masters);
    // Inside the frame, the top row still has the bar's own red, because the gradient has not
    // darkened it yet. The bottom row must be darker by more than half the panel height, which is
    // what a step of about one per row gives.
    EXPECT_EQ(image.pixelColor(frame, frame), QColor(255, 0, 0));
    EXPECT_LT(image.pixelColor(frame, frame + measures.height - 1).red(), 255 - measures.height / 2);

    EXPECT_FALSE(panel(menu("Appointments")).sideBar);
    for (const char* title : {"System Task", "Patients", "Tools", "Help"}) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(panel(menu(title)).sideBar);
    }
    // "REPORTS" is longer than a panel of one item is high, even at 4 points.
    EXPECT_FALSE(panel(menu("Profit && Loss")).sideBar);
    // The side-bar caption stays in the first action's markup property even when no bar could be
    // fitted.
    EXPECT_TRUE(menu("Profit && Loss")->actions().front()->property(kMarkupProperty).toString().contains("REPORTS"));
}

TEST_F(MainWindowMenus, ToolsShowIconsAndShortcuts)
{
    QMenu* tools = menu("Tools");
    const MenuPanel& measures = panel(tools);
    const PanelItem backup = measures.items.value(tools->findChild<QAction*>("mnu_backup"));
    EXPECT_EQ(backup.caption.text, "Backup Database");
    EXPECT_EQ(backup.caption.shortcut, "Ctrl+B");
    EXPECT_FALSE(backup.icon.isNull());
    EXPECT_EQ(measures.items.value(tools->findChild<QAction*>("IFE")).caption.shortcut, "");
    EXPECT_EQ(measures.iconColumn, 23);
    // Its first item is a separator.
    EXPECT_EQ(measures.items.value(tools->actions().at(1)).caption.kind, MenuItemKind::Separator);
}

}  // namespace
