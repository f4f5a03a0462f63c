#pragma once

#include "ui/menus/menu_markup.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <optional>

class QAction;
class QFontMetrics;
class QMenu;

namespace tovra {

/// The action property holding an item's caption with its markup; without it the action's
/// text is read as the caption.
inline constexpr char kMarkupProperty[] = "markup";

/// One item of a decorated panel.
struct PanelItem {
    MenuCaption caption;
    QIcon icon;
};

/// A side bar that fits its panel: its font at the size that fits, upright, and the
/// caption's extent along the bar (length) and across it (height).
struct SideBar {
    SideBarMarkup markup;
    QFont font;
    int textLength = 0;
    int textHeight = 0;
};

/// The measures of one drop-down panel, in pixels from the panel's top left corner inside
/// its frame. Columns from the left: the side bar, 3 pixels, the icon column, 5 pixels, the
/// text, the shortcut column at `hotKeyEdge` from the text.
struct MenuPanel {
    QHash<const QAction*, PanelItem> items;  ///< the shown items
    std::optional<SideBar> sideBar;
    int width = 0;
    int height = 0;      ///< the shown items' heights added up
    int iconColumn = 0;  ///< 23 when an item has an icon or can be checked, else 5
    int hotKeyEdge = 0;

    int barEdge() const { return sideBar ? sideBar->markup.width + 3 : 0; }
    int textX() const { return barEdge() + iconColumn + 5; }
};

/// Measures a menu's items and fits its side bar. Image n of an "{IMG:n}" prefix is
/// images[n - 1]; an item without the prefix shows its action's own icon.
MenuPanel LayOutPanel(const QMenu& menu, const QList<QIcon>& images);

/// The height of an item of that kind; `metrics` are of the item's font.
int ItemHeight(MenuItemKind kind, const QFontMetrics& metrics);

/// The side bar at the largest size from the one asked for down to 4 points whose caption
/// is no longer than the panel is high and no higher than the bar is wide; none when even
/// 4 points is too large.
std::optional<SideBar> FitSideBar(const SideBarMarkup& markup, int panelHeight);

/// The font of titled separators.
QFont SeparatorTitleFont();

/// Names the installed fonts that stand in for the faces the captions ask for ("Arial",
/// "Tahoma"), so that menus look the same on every machine. Safe to call again.
void InstallMenuFontSubstitutes();

}  // namespace tovra
