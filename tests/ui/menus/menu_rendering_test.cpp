/*
 * Renders decorated menus and checks their pixels. Each MenuRendering test adds actions whose
 * markup sits in kMarkupProperty, then calls grab(). grab() runs DecorateMenu, sizes the menu and
 * captures it; the test then reads the MenuPanel the decoration style computed, to know where
 * bars, columns and rows should land. Assertions use panel coordinates inside the style's frame,
 * and at() and row() shift by frame_, so no test depends on the frame width. inkBounds and
 * countInk scan a rectangle for pixels that a predicate accepts, which locates text and icons
 * without knowing the font's exact glyphs. SideBarFit calls FitSideBar directly, with no menu.
 */
#include "support/clinic_test.h"
#include "ui/menus/menu_decoration.h"

#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

using namespace tovra;

namespace {

const QColor kRed(255, 0, 0);
// With blue 0 this icon colour is never whitish, and its lightness of exactly 100 keeps IsDark
// false, so icon pixels are not mistaken for text.
const QColor kGreen(0, 200, 0);

/// A decorated menu, grabbed as the user would see it.
class MenuRendering : public ::testing::Test {
protected:
    // The raw markup goes both into the action text and into kMarkupProperty. A side-bar caption
    // action is hidden, so only the decoration style draws it as a bar. The key sequence is set on
    // the action separately from any shortcut written in the caption.
    QAction* add(const QString& markup, const QKeySequence& shortcut = {})
    {
        auto* action = new QAction(markup, &menu_);
        action->setProperty(kMarkupProperty, markup);
        action->setShortcut(shortcut);
        action->setVisible(!IsSideBarCaption(markup));
        menu_.addAction(action);
        return action;
    }

    // DecorateMenu runs before the size hint is read, because the decorated hint includes the bar
    // and icon columns. frame_ is read from the style the menu has after decoration.
    QImage grab(const QList<QIcon>& images = {})
    {
        DecorateMenu(&menu_, images);
        menu_.resize(menu_.sizeHint());
        frame_ = menu_.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu_);
        return menu_.grab().toImage();
    }

    // Call this only after grab() has decorated the menu, because the cast does not check the
    // style's type.
    const MenuPanel& panel() const { return static_cast<MenuDecorationStyle*>(menu_.style())->panel(&menu_); }
    /// Panel coordinates (inside the frame) to the grabbed image's.
    QPoint at(int x, int y) const { return {frame_ + x, frame_ + y}; }
    QColor pixel(const QImage& image, int x, int y) const { return image.pixelColor(at(x, y)); }
    // actionGeometry is in widget coordinates, so it is shifted back by the frame to match at().
    QRect row(QAction* action) const { return menu_.actionGeometry(action).translated(-frame_, -frame_); }

    /// The smallest rectangle of panel coordinates holding every pixel of `area` that
    /// `ink` accepts.
    QRect inkBounds(const QImage& image, QRect area, const std::function<bool(QColor)>& ink) const
    {
        // Clipping to the panel keeps the scan off the frame and inside the image, even when a
        // test passes a wider area such as the menu's full width.
        area &= panelRect(image);
        // A null QRect united with a 1x1 rect yields that rect, so bounds grows from nothing and
        // stays empty when no pixel matches.
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (ink(pixel(image, x, y)))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    int countInk(const QImage& image, QRect area, const std::function<bool(QColor)>& ink) const
    {
        area &= panelRect(image);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += ink(pixel(image, x, y)) ? 1 : 0;
        return count;
    }
    // The image includes the frame on all sides. The panel is the image less twice the frame each
    // way, with its origin at panel (0, 0).
    QRect panelRect(const QImage& image) const { return image.rect().adjusted(0, 0, -2 * frame_, -2 * frame_); }
    QColor menuColour() const { return menu_.palette().color(QPalette::Window); }

    QMenu menu_;
    int frame_ = 0;
};

// This picks out white caption text on a red bar: both are high in red, so green and blue tell
// them apart.
bool IsWhitish(const QColor& colour) { return colour.green() > 128 && colour.blue() > 128; }
bool IsDark(const QColor& colour) { return colour.lightness() < 100; }

QIcon SolidIcon(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

TEST_F(MenuRendering, GradientBarDarkensFromItsColourAtTheTop)
{
    add("{SIDEBAR:TEXT|CAPTION:X|Fcolor:16777215|Bcolor:255|Gradient}");
    for (const char* caption : {"Clinic Data", "Treatments", "Insurances", "Diseases", "Specialities"})
        add(caption);
    const QImage image = grab();
    const int height = panel().height;
    ASSERT_GT(height, 60);
    // Red at x 1 and x 31 shows that the bar spans its default 32 pixels and that the top row is
    // not darkened.
    EXPECT_EQ(pixel(image, 1, 0), kRed);
    EXPECT_EQ(pixel(image, 31, 0), kRed);
    // About one step a row over the bar's height, in red only.
    const QColor bottom = pixel(image, 1, height - 1);
    // The rounded steps add up to about one per row, so the bottom's red is close to 255 minus the
    // height. The tolerance of 2 absorbs the rounding.
    EXPECT_NEAR(bottom.red(), 255 - height, 2);
    EXPECT_EQ(bottom.green(), 0);
    EXPECT_EQ(bottom.blue(), 0);
    EXPECT_LT(pixel(image, 1, height / 2).red(), 255);
    EXPECT_GT(pixel(image, 1, height / 2).red(), bottom.red());
    // The bar is 32 pixels wide, then the panel's own colour.
    EXPECT_EQ(pixel(image, 32, 0), menuColour());
}

TEST_F(MenuRendering, FlatBarWithoutGradientAndMenuColourWithoutBarColour)
{
    add("{SIDEBAR:TEXT|CAPTION:X|Bcolor:255|WIDTH:20}");
    add("Clinic Data");
    add("Treatments");
    const QImage image = grab();
    const int height = panel().height;
    EXPECT_EQ(pixel(image, 0, 0), kRed);
    EXPECT_EQ(pixel(image, 0, height - 1), kRed);
    EXPECT_EQ(pixel(image, 19, height - 1), kRed);
    EXPECT_EQ(pixel(image, 20, height - 1), menuColour());
    // A width of 20 gives a bar edge of 23, so three pixels separate the bar from the items.
    EXPECT_EQ(panel().barEdge(), 23);
}

TEST_F(MenuRendering, CaptionIsCentredAndReadsFromBottomToTop)
{
    // Heavy M's followed by light dots make the reading direction visible in the ink: the end that
    // holds the M's is where the text starts.
    add("{SIDEBAR:TEXT|CAPTION:MMMM.........|Font:Arial|BOLD|Fsize:10|Fcolor:16777215|Bcolor:255}");
    for (int i = 1; i <= 9; ++i)
        add(QStringLiteral("Item %1").arg(i));
    const QImage image = grab();
    const int height = panel().height;
    const QRect bar(0, 0, 32, height);
    const QRect text = inkBounds(image, bar, IsWhitish);
    ASSERT_FALSE(text.isEmpty());
    // Turned: longer along the bar than across it, and centred both ways.
    EXPECT_GT(text.height(), 3 * text.width());
    EXPECT_NEAR(text.center().x(), bar.center().x(), 3);
    EXPECT_NEAR(text.center().y(), bar.center().y(), 3);
    // The heavy first letters are at the bottom: it reads upward.
    const QRect upper(text.left(), text.top(), text.width(), text.height() / 2);
    const QRect lower(text.left(), text.top() + text.height() / 2, text.width(), text.height() / 2);
    EXPECT_GT(countInk(image, lower, IsWhitish), 3 * countInk(image, upper, IsWhitish));
}

TEST_F(MenuRendering, NoBarWhenTheCaptionCannotFitAtFourPoints)
{
    // With one item, the panel is too short for this caption even at 4 points, so FitSideBar gives
    // up.
    add("{SIDEBAR:TEXT|CAPTION:A caption far too long for a panel of one single item|Bcolor:255}");
    add("Exit");
    const QImage image = grab();
    EXPECT_FALSE(panel().sideBar.has_value());
    // With no bar, barEdge falls to 0 and no pixel in the panel is red.
    EXPECT_EQ(panel().barEdge(), 0);
    EXPECT_TRUE(inkBounds(image, panelRect(image), [](QColor c) { return c == kRed; }).isEmpty());
    // The text moves left to where it sits without a side bar.
    EXPECT_EQ(panel().textX(), 10);
}

TEST(SideBarFit, ShrinksPointByPointDownToFour)
{
    // This installs the font substitutes the family check below relies on, so the default Arial
    // face resolves to Liberation Sans.
    InstallMenuFontSubstitutes();
    SideBarMarkup markup;
    markup.kind = "TEXT";
    markup.caption = "MASTERS";
    markup.bold = true;
    // A length of 1000 leaves room for the default 12 points. textLength is the caption's extent
    // along the bar at the chosen size.
    const std::optional<SideBar> roomy = FitSideBar(markup, 1000);
    ASSERT_TRUE(roomy);
    EXPECT_EQ(roomy->font.pointSize(), 12);
    EXPECT_EQ(QFontInfo(roomy->font).family(), "Liberation Sans");
    EXPECT_TRUE(roomy->font.bold());

    // One pixel under the 12-point length forces exactly one step down, to 11 points, and the
    // result must fit that limit.
    const std::optional<SideBar> tight = FitSideBar(markup, roomy->textLength - 1);
    ASSERT_TRUE(tight);
    EXPECT_EQ(tight->font.pointSize(), 11);
    EXPECT_LE(tight->textLength, roomy->textLength - 1);

    // A length of 1 fits nothing even at 4 points, so the result is empty instead of a smaller
    // font.
    const std::optional<SideBar> smallest = FitSideBar(markup, 1);
    EXPECT_FALSE(smallest);

    // Too high for a narrow bar is the same as too long for the panel.
    markup.width = roomy->textHeight - 1;
    const std::optional<SideBar> narrow = FitSideBar(markup, 1000);
    ASSERT_TRUE(narrow);
    EXPECT_LT(narrow->font.pointSize(), 12);
    EXPECT_LE(narrow->textHeight, markup.width);
    // A zero-width bar can hold text at no size.
    markup.width = 0;
    EXPECT_FALSE(FitSideBar(markup, 1000));
}

TEST_F(MenuRendering, IconColumnOnlyWhenAnItemHasAnIcon)
{
    const QList<QIcon> images = {SolidIcon(kGreen)};
    // Each layout builds its own menu from plain captions, so the three results differ only in the
    // last caption.
    const auto layOut = [&](const QStringList& captions) {
        QMenu menu;
        for (const QString& caption : captions) {
            auto* action = menu.addAction(caption);
            action->setProperty(kMarkupProperty, caption);
        }
        DecorateMenu(&menu, images);
        return std::pair(menu.sizeHint().width(),
                         static_cast<MenuDecorationStyle*>(menu.style())->panel(&menu).textX());
    };
    const auto [plainWidth, plainText] = layOut({"One", "Two", "Three"});
    // {IMG:2} lies beyond the one-image list and counts as no icon, so the width and text position
    // stay unchanged. An icon in range widens the panel and moves every item's text by 18 pixels.
    const auto [outOfRangeWidth, outOfRangeText] = layOut({"One", "Two", "{IMG:2}Three"});
    const auto [iconWidth, iconText] = layOut({"One", "Two", "{IMG:1}Three"});
    EXPECT_EQ(plainText, 10);
    EXPECT_EQ(outOfRangeWidth, plainWidth);
    EXPECT_EQ(outOfRangeText, plainText);
    EXPECT_EQ(iconWidth, plainWidth + 18);
    EXPECT_EQ(iconText, plainText + 18);

    // Drawn: the icon in its column, the text of every item after it.
    QAction* one = add("One");
    QAction* three = add("{IMG:1}Three");
    const QImage image = grab(images);
    const QRect iconRow = row(three);
    // The icon column starts at x 4 and the icon is 16 pixels wide, so 4 + 8 is its middle. The
    // text then starts near 28, which is 10 + 18.
    EXPECT_EQ(pixel(image, 4 + 8, iconRow.center().y()), kGreen);
    const QRect textRow = row(one);
    // No dark pixel left of x 28 in a plain item's row shows that its text also moves past the
    // icon column.
    EXPECT_TRUE(inkBounds(image, QRect(0, textRow.top(), 28, textRow.height()), IsDark).isEmpty());
    EXPECT_NEAR(inkBounds(image, textRow, IsDark).left(), 28, 2);
}

TEST_F(MenuRendering, ActionIconWithoutImagePrefix)
{
    QAction* item = add("Print");
    item->setIcon(SolidIcon(kGreen));
    const QImage image = grab();
    // An icon set only on the action, with no {IMG:n} prefix, still opens the 23-pixel icon
    // column.
    EXPECT_EQ(panel().iconColumn, 23);
    EXPECT_EQ(pixel(image, 12, row(item).center().y()), kGreen);
}

TEST_F(MenuRendering, ShortcutsStartTogetherAtTheShortcutColumn)
{
    add("{SIDEBAR:TEXT|CAPTION:Tools|Bcolor:255}");
    QAction* backup = add("{IMG:9}Backup Database", QKeySequence("Ctrl+B"));
    QAction* refresh = add("Refresh", QKeySequence("F5"));
    const QImage image = grab();
    const MenuPanel& measures = panel();
    const PanelItem& item = measures.items.value(backup);
    EXPECT_EQ(item.caption.text, "Backup Database");
    EXPECT_EQ(item.caption.shortcut, "Ctrl+B");
    // hotKeyEdge is measured from textX, so the shortcut column's panel x is their sum.
    const int column = measures.textX() + measures.hotKeyEdge;
    for (QAction* action : {backup, refresh}) {
        SCOPED_TRACE(action->text().toStdString());
        // The area starts 4 pixels before the column so that ink starting early is caught. It runs
        // to the menu's width, and inkBounds clips it to the panel.
        const QRect shortcut(column - 4, row(action).top(), menu_.width(), row(action).height());
        // Both shortcuts must start at the same x, whatever the widths of their captions.
        EXPECT_NEAR(inkBounds(image, shortcut, IsDark).left(), column, 1);
    }
    // The panel leaves room for the whole column.
    EXPECT_LT(column + QFontMetrics(menu_.font()).horizontalAdvance("Ctrl+B"), measures.width);
}

TEST_F(MenuRendering, FollowsThePaletteForBackgroundSelectionAndChecks)
{
    // Each role gets a distinct colour, so a sampled pixel identifies which role painted it.
    QPalette dark = menu_.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(0, 90, 160));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
    dark.setColor(QPalette::Dark, QColor(10, 10, 10));
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    menu_.setPalette(dark);
    QAction* plain = add("Plain");
    QAction* selected = add("Selected");
    QAction* separator = menu_.addSeparator();
    QAction* checked = add("Checked");
    checked->setCheckable(true);
    checked->setChecked(true);
    menu_.setActiveAction(selected);
    const QImage image = grab();

    // The sample is taken near the right edge, away from any text, so only the row's background
    // shows.
    const int right = panel().width - 2;
    EXPECT_EQ(pixel(image, right, row(plain).center().y()), QColor(30, 30, 30));
    EXPECT_EQ(pixel(image, right, row(selected).center().y()), QColor(0, 90, 160));
    // At x 0 the highlight reaches the panel's left edge, since there is no bar.
    EXPECT_EQ(pixel(image, 0, row(selected).center().y()), QColor(0, 90, 160));
    // A checked item: a sunken box in the light colour with a check mark in the text colour,
    // in an icon column of its own.
    const QRect checkRow = row(checked);
    // A checkable item opens the icon column just as an icon does: textX is 28, as with {IMG:1}.
    EXPECT_EQ(panel().textX(), 28);
    // Midlight inside, Dark on the left edge and Light on the right edge together give the sunken
    // box.
    EXPECT_EQ(pixel(image, 4, checkRow.top() + 2), QColor(70, 70, 70));
    EXPECT_EQ(pixel(image, 2, checkRow.top() + 2), QColor(10, 10, 10));
    EXPECT_EQ(pixel(image, 21, checkRow.top() + 2), QColor(90, 90, 90));
    // The check mark is drawn in WindowText, 230 here, so a lightness above 200 finds it against
    // the Midlight fill.
    EXPECT_FALSE(inkBounds(image, QRect(6, checkRow.top() + 6, 8, 7), [](QColor c) { return c.lightness() > 200; })
                     .isEmpty());
    // A separator: an etched line two pixels below its top.
    EXPECT_EQ(pixel(image, 10, row(separator).top() + 2), QColor(10, 10, 10));
    // Dark over Light, one row apart, gives the etched look.
    EXPECT_EQ(pixel(image, 10, row(separator).top() + 3), QColor(90, 90, 90));
}

}  // namespace
