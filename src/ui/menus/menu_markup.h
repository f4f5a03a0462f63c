#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The markup that menu captions carry for the menu decoration:
//   "{SIDEBAR:TEXT|CAPTION:MASTERS|Font:Arial|BOLD|Fsize:12|Fcolor:16777215|Bcolor:255|Gradient}"
//   "{IMG:9}Backup Database\tCtrl+B"
// Keywords ignore letter case. Parsing never fails: unknown or malformed parts fall back to
// their defaults, as a number that does not read as one counts as 0.

namespace tovra {

enum class MenuItemKind {
    Item,
    Separator,        ///< an empty caption, "-", or a separator of the menu itself
    TitledSeparator,  ///< "-" followed by its title
    SideBar,          ///< "{SIDEBAR:...}": the panel's side bar, taking no space of its own
};

/// What one menu item shows.
struct MenuCaption {
    MenuItemKind kind = MenuItemKind::Item;
    QString text;              ///< the shown text (a titled separator's title), trimmed
    QString shortcut;          ///< the shortcut column's text, trimmed; empty for none
    bool hasImagePrefix = false;
    int image = 0;             ///< 1-based number in the image list; 0 for no icon
};

/// The side bar a "{SIDEBAR:" caption asks for.
struct SideBarMarkup {
    QString kind;              ///< upper case; "TEXT" is the kind the program draws
    QString caption;           ///< letter case kept
    QString fontFace = QStringLiteral("Arial");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int pointSize = 12;        ///< 4 to 24
    QColor textColour = Qt::black;
    std::optional<QColor> barColour;  ///< none: the menu's own colour
    bool gradient = false;     ///< darkens from top to bottom
    int width = 32;            ///< pixels, 0 to kMaxSideBarWidth

    bool operator==(const SideBarMarkup&) const = default;
};

/// A bar wider than this is a typing slip; the bound keeps the panel's sums in range.
inline constexpr int kMaxSideBarWidth = 1024;

bool IsSideBarCaption(const QString& caption);

/// Reads an item's caption: the "{IMG:n}" prefix (n counts only from 1 to `imageCount`,
/// the prefix is removed either way), separators, and the shortcut text: after a TAB; else
/// from the first "CTRL+", "SHIFT+" or "ALT+" (looked for in that order); else a trailing
/// F1 to F15; else a trailing DEL, INS, HOME, END, PGUP or PGDN.
MenuCaption ParseMenuCaption(const QString& caption, int imageCount);

/// Reads a "{SIDEBAR:kind|option|...}" caption.
SideBarMarkup ParseSideBar(const QString& caption);

/// A colour stored as one number: blue × 65536 + green × 256 + red.
QColor ColourFromValue(qint64 value);

}  // namespace tovra
