/*
 * Checks, for each listed screen, that a right click on the screen's background and on each of its
 * group boxes pops up the one menu given to SetPopupMenu, as recorded in platform().poppedMenus.
 */
#include "support/screen_test.h"

#include "ui/popup_menu.h"

#include <QGroupBox>
#include <QMenu>
#include <QTest>

namespace tovra::test {
namespace {

class PopupMenuTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        menu_ = new QMenu;  // a window of its own: the fixture closes and deletes it
        SetPopupMenu(menu_);
        Open(QLatin1String(GetParam()));
    }
    void TearDown() override
    {
        // Unregisters the menu before the base fixture tears the screen down.
        SetPopupMenu(nullptr);
        ScreenTest::TearDown();
    }

    QMenu* menu_ = nullptr;
};

TEST_P(PopupMenuTest, ARightPressOnTheBackgroundOrAFrameOpensTheMenu)
{
    QTest::mouseClick(screen(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(platform().poppedMenus, QList<QMenu*>{menu_});

    for (QGroupBox* frame : screen()->findChildren<QGroupBox*>()) {
        // Emptied per frame, so each check sees only the menus that frame's click popped.
        platform().poppedMenus.clear();
        // Clicks 4 pixels in from the left edge and 3 above the bottom edge, inside the frame.
        QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(4, frame->height() - 3));
        EXPECT_EQ(platform().poppedMenus, QList<QMenu*>{menu_}) << frame->title().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupMenuTest,
                         ::testing::Values("frm_Departments", "frm_Diseases", "frm_treatments", "frm_insurance",
                                           "frm_Insprice", "frm_expense_category", "frm_employees",
                                           "frm_patient_registration", "setup", "frmrights"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tovra::test
