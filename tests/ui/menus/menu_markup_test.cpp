/*
 * Table-driven tests of the menu markup parser and of the side-bar gradient. ParseMenuCaption
 * turns one action caption into a kind, display text, shortcut and image number, checked against
 * an image list of a given size. ParseSideBar turns a {SIDEBAR:...} caption into a SideBarMarkup,
 * whose defaults SideBarDefaults pins down. GradientRows gives one colour per pixel row of a bar.
 * Each case table runs under SCOPED_TRACE, so a failure names the input that broke it.
 */
#include "support/clinic_test.h"
#include "ui/menus/menu_markup.h"
#include "ui/menus/side_bar_gradient.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tovra;

namespace {

// This is the largest image number the caption cases keep: {IMG:35} shows, while {IMG:36} reads as
// 0.
constexpr int kImageCount = 35;

// One caption case holds the raw caption and the kind, text, shortcut and image number the parser
// must return. An image of 0 means no icon.
struct CaptionCase {
    const char* caption;
    MenuItemKind kind;
    const char* text;
    const char* shortcut;
    int image;
};

TEST(MenuMarkup, ItemCaptions)
{
    using enum MenuItemKind;
    const CaptionCase cases[] = {
        {"Clinic Data", Item, "Clinic Data", "", 0},
        {"Doctors && Staff", Item, "Doctors && Staff", "", 0},
        // The shortcut after a TAB, as the system supplies it; it wins over every other rule.
        {"Backup Database\tCtrl+B", Item, "Backup Database", "Ctrl+B", 0},
        {"  Spaced out \t  Shift+F2  ", Item, "Spaced out", "Shift+F2", 0},
        {"Copy Ctrl+C\tAlt+C", Item, "Copy Ctrl+C", "Alt+C", 0},
        // Without a TAB: CTRL+, then SHIFT+, then ALT+, letter case ignored.
        {"Exit Ctrl+Q", Item, "Exit", "Ctrl+Q", 0},
        {"Open Shift+Ctrl+O", Item, "Open Shift+", "Ctrl+O", 0},
        {"Save Alt+Shift+S", Item, "Save Alt+", "Shift+S", 0},
        {"Menu alt+M", Item, "Menu", "alt+M", 0},
        // Then a trailing function key F1 to F15.
        {"Refresh F5", Item, "Refresh", "F5", 0},
        {"Help F1", Item, "Help", "F1", 0},
        {"Last F15", Item, "Last", "F15", 0},
        {"Beyond F16", Item, "Beyond F16", "", 0},
        {"Export PDF1", Item, "Export PDF1", "", 0},
        {"Key F0", Item, "Key F0", "", 0},
        // Then a trailing navigation key.
        {"Remove DEL", Item, "Remove", "DEL", 0},
        {"Insert INS", Item, "Insert", "INS", 0},
        {"First HOME", Item, "First", "HOME", 0},
        {"Last End", Item, "Last", "End", 0},
        {"Up PGUP", Item, "Up", "PGUP", 0},
        {"Down PGDN", Item, "Down", "PGDN", 0},
        {"Send", Item, "Send", "", 0},
        {"Delete row", Item, "Delete row", "", 0},
        // The icon prefix is removed whatever its number; only 1 to the image count shows.
        {"{IMG:9}Backup Database\tCtrl+B", Item, "Backup Database", "Ctrl+B", 9},
        {"{img:1}First", Item, "First", "", 1},
        {"{IMG:35}Last", Item, "Last", "", 35},
        {"{IMG:0}Notepad", Item, "Notepad", "", 0},
        {"{IMG:36}Beyond", Item, "Beyond", "", 0},
        {"{IMG:-3}Negative", Item, "Negative", "", 0},
        {"{IMG:}Empty", Item, "Empty", "", 0},
        {"{IMG:x}Letters", Item, "Letters", "", 0},
        {"{IMG:99999999999999999999}Huge", Item, "Huge", "", 0},
        {"{IMG:5 Unclosed", Item, "{IMG:5 Unclosed", "", 0},
        // Separators, plain and titled; a separator never shows an icon.
        {"", Separator, "", "", 0},
        {"-", Separator, "", "", 0},
        {"{IMG:3}", Separator, "", "", 0},
        {"{IMG:3}-", Separator, "", "", 0},
        {"-Reports", TitledSeparator, "Reports", "", 0},
        {"{IMG:3}-Reports F5", TitledSeparator, "Reports F5", "", 0},
        // The side-bar item.
        {"{SIDEBAR:TEXT|CAPTION:MASTERS}", SideBar, "", "", 0},
        {"{sidebar:text}", SideBar, "", "", 0},
    };
    for (const CaptionCase& expected : cases) {
        SCOPED_TRACE(expected.caption);
        // The image count bounds which {IMG:n} numbers survive. The prefix itself is stripped from
        // the text whatever its number.
        const MenuCaption parsed = ParseMenuCaption(QString::fromUtf8(expected.caption), kImageCount);
        EXPECT_EQ(parsed.kind, expected.kind);
        EXPECT_EQ(parsed.text, QString::fromUtf8(expected.text));
        EXPECT_EQ(parsed.shortcut, QString::fromUtf8(expected.shortcut));
        EXPECT_EQ(parsed.image, expected.image);
    }
}

TEST(MenuMarkup, ImageNumberCountsAgainstTheImageList)
{
    // A number is kept only when it is at most the count passed in: 3 of 3 stays, and 3 of 2
    // becomes 0. With a count of 0, every number becomes 0, yet hasImagePrefix still records that
    // a prefix was present.
    EXPECT_EQ(ParseMenuCaption("{IMG:3}Three", 3).image, 3);
    EXPECT_EQ(ParseMenuCaption("{IMG:3}Three", 2).image, 0);
    EXPECT_EQ(ParseMenuCaption("{IMG:1}One", 0).image, 0);
    EXPECT_TRUE(ParseMenuCaption("{IMG:1}One", 0).hasImagePrefix);
    EXPECT_FALSE(ParseMenuCaption("One", 3).hasImagePrefix);
}

// This is the Masters menu's markup. Fcolor 16777215 is 255 + 255 x 256 + 255 x 65536, which is
// white, and Bcolor 255 is pure red. Arial and size 12 are left unset because they equal the
// defaults, so the caption naming them still compares equal.
SideBarMarkup Masters()
{
    SideBarMarkup markup;
    markup.kind = "TEXT";
    markup.caption = "MASTERS";
    markup.bold = true;
    markup.textColour = QColor(255, 255, 255);
    markup.barColour = QColor(255, 0, 0);
    markup.gradient = true;
    return markup;
}

TEST(MenuMarkup, SideBarOfTheMainWindow)
{
    EXPECT_EQ(ParseSideBar("{SIDEBAR:TEXT|CAPTION:MASTERS|Font:Arial|BOLD|Fsize:12|Fcolor:16777215|"
                           "Bcolor:255|Gradient}"),
              Masters());
}

TEST(MenuMarkup, SideBarDefaults)
{
    SideBarMarkup expected;
    expected.kind = "TEXT";
    EXPECT_EQ(ParseSideBar("{SIDEBAR:TEXT}"), expected);
    // The kind is upper-cased, unknown options are ignored, and the empty option after the
    // trailing bar is skipped.
    EXPECT_EQ(ParseSideBar("{SIDEBAR:text|NOSUCH:1|}"), expected);
    // These checks fix the default values themselves, so changing a default fails here by name and
    // not only as a mismatch above.
    EXPECT_EQ(expected.caption, "");
    EXPECT_EQ(expected.fontFace, "Arial");
    EXPECT_FALSE(expected.bold || expected.italic || expected.underline || expected.gradient);
    EXPECT_EQ(expected.pointSize, 12);
    EXPECT_EQ(expected.textColour, QColor(Qt::black));
    EXPECT_FALSE(expected.barColour.has_value());
    EXPECT_EQ(expected.width, 32);
}

TEST(MenuMarkup, SideBarOptions)
{
    // Each option string is appended after {SIDEBAR:TEXT. The lambda edits a default markup into
    // the wanted result, and an empty lambda means the option must leave the defaults untouched.
    struct Case {
        const char* options;
        std::function<void(SideBarMarkup&)> expect;
    };
    // " 10pt" reads as 10, so a leading blank and trailing letters are tolerated. 1193046 is
    // 0x123456; its low byte 0x56 becomes red and its high byte 0x12 becomes blue. Negative
    // colours keep the default. BCOLOR:NONE clears even an earlier BCOLOR, so the last BCOLOR
    // wins. A width too large for an int is capped at kMaxSideBarWidth.
    const Case cases[] = {
        {"|CAPTION:Tools", [](SideBarMarkup& m) { m.caption = "Tools"; }},
        {"|caption:Mixed Case Caption", [](SideBarMarkup& m) { m.caption = "Mixed Case Caption"; }},
        {"|CAPTION:", [](SideBarMarkup&) {}},
        {"|FONT:Times New Roman", [](SideBarMarkup& m) { m.fontFace = "Times New Roman"; }},
        {"|bold|Italic|UNDERLINE", [](SideBarMarkup& m) { m.bold = m.italic = m.underline = true; }},
        {"|GRADIENT", [](SideBarMarkup& m) { m.gradient = true; }},
        // Font size: below 4 reads as 12, above 24 as 24.
        {"|FSIZE:4", [](SideBarMarkup& m) { m.pointSize = 4; }},
        {"|FSIZE:3", [](SideBarMarkup&) {}},
        {"|FSIZE:2", [](SideBarMarkup&) {}},
        {"|FSIZE:0", [](SideBarMarkup&) {}},
        {"|FSIZE:-8", [](SideBarMarkup&) {}},
        {"|FSIZE:big", [](SideBarMarkup&) {}},
        {"|FSIZE:24", [](SideBarMarkup& m) { m.pointSize = 24; }},
        {"|FSIZE:25", [](SideBarMarkup& m) { m.pointSize = 24; }},
        {"|FSIZE:30", [](SideBarMarkup& m) { m.pointSize = 24; }},
        {"|FSIZE: 10pt", [](SideBarMarkup& m) { m.pointSize = 10; }},
        // Colours: blue x 65536 + green x 256 + red.
        {"|FCOLOR:255", [](SideBarMarkup& m) { m.textColour = QColor(255, 0, 0); }},
        {"|FCOLOR:65280", [](SideBarMarkup& m) { m.textColour = QColor(0, 255, 0); }},
        {"|FCOLOR:16711680", [](SideBarMarkup& m) { m.textColour = QColor(0, 0, 255); }},
        {"|FCOLOR:1193046", [](SideBarMarkup& m) { m.textColour = QColor(0x56, 0x34, 0x12); }},
        {"|FCOLOR:-1", [](SideBarMarkup&) {}},
        {"|FCOLOR:-2147483643", [](SideBarMarkup&) {}},
        {"|BCOLOR:8421504", [](SideBarMarkup& m) { m.barColour = QColor(128, 128, 128); }},
        {"|BCOLOR:0", [](SideBarMarkup& m) { m.barColour = QColor(0, 0, 0); }},
        {"|BCOLOR:NONE", [](SideBarMarkup&) {}},
        {"|BCOLOR:back", [](SideBarMarkup&) {}},
        {"|BCOLOR:255|BCOLOR:NONE", [](SideBarMarkup&) {}},
        // Width in pixels, never negative.
        {"|WIDTH:40", [](SideBarMarkup& m) { m.width = 40; }},
        {"|WIDTH:0", [](SideBarMarkup& m) { m.width = 0; }},
        {"|WIDTH:-5", [](SideBarMarkup& m) { m.width = 0; }},
        {"|WIDTH:99999999999", [](SideBarMarkup& m) { m.width = kMaxSideBarWidth; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        SideBarMarkup expected;
        expected.kind = "TEXT";
        c.expect(expected);
        // %1 takes the option text, so each case parses as one complete side-bar caption.
        EXPECT_EQ(ParseSideBar(QStringLiteral("{SIDEBAR:TEXT%1}").arg(QString::fromUtf8(c.options))), expected);
    }
}

TEST(MenuMarkup, SideBarKindOtherThanText)
{
    // Kinds other than TEXT are kept, upper-cased, and an empty kind stays empty.
    EXPECT_EQ(ParseSideBar("{SIDEBAR:picture|CAPTION:X}").kind, "PICTURE");
    EXPECT_EQ(ParseSideBar("{SIDEBAR:}").kind, "");
}

TEST(SideBarGradient, DarkensCumulativelyHalvesToEven)
{
    // Height 8: 2i/8 = 0.25 0.5 0.75 1 1.25 1.5 1.75 2 round to 0 0 1 1 1 2 2 2,
    // darkening the rows by 0 0 1 2 3 5 7 9 in all; blue stops at 0.
    const QList<QColor> rows = GradientRows(QColor(255, 100, 2), 8);
    // These are the running sums of the rounded steps 0 0 1 1 1 2 2 2. Each sum is subtracted from
    // every channel and clamped at 0, so a blue of 2 reaches 0 by row 3.
    const int darkening[] = {0, 0, 1, 2, 3, 5, 7, 9};
    ASSERT_EQ(rows.size(), 8);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row], QColor(255 - darkening[row], 100 - darkening[row], std::max(2 - darkening[row], 0)));
    }
    // Height 4: 0.5 1 1.5 2 round to 0 1 2 2.
    EXPECT_EQ(GradientRows(QColor(10, 10, 10), 4),
              (QList<QColor>{QColor(10, 10, 10), QColor(9, 9, 9), QColor(7, 7, 7), QColor(5, 5, 5)}));
    // A height of 0 gives an empty list rather than failing.
    EXPECT_TRUE(GradientRows(Qt::red, 0).isEmpty());
}

TEST(SideBarGradient, TallBarDarkensAboutOnePerRow)
{
    // None in the top quarter, one a row in the middle half, two in the bottom quarter.
    const QList<QColor> rows = GradientRows(QColor(255, 255, 255), 200);
    // At height 200, the step for row r is round((r + 1) / 100). That is 0 for rows 0 to 49, 1 for
    // rows 50 to 148 and 2 for rows 149 to 199. The bottom row is therefore 255 - (99 + 102) = 54.
    EXPECT_EQ(rows[48].red(), 255);
    EXPECT_EQ(rows[50].red() - rows[51].red(), 1);
    EXPECT_EQ(rows[160].red() - rows[161].red(), 2);
    EXPECT_EQ(rows.back().red(), 54);
}

}  // namespace
