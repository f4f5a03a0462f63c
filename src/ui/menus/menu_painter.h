#pragma once

#include "ui/menus/menu_panel.h"

class QPainter;
class QPalette;
class QPoint;
class QStyle;
class QStyleOptionMenuItem;

namespace tovra {

/// Paints a panel's side bar with its top left corner at `origin`; `menuColour` stands in
/// for a bar without a colour of its own.
void PaintSideBar(QPainter& painter, const QPoint& origin, const SideBar& sideBar, int panelHeight,
                  const QColor& menuColour);

/// Paints one item of a decorated panel in the row `option.rect` (which starts at the
/// panel's left edge): background, text, shortcut, check box and mark, icon and its frame,
/// or the separator line.
void PaintMenuItem(QPainter& painter, const QStyleOptionMenuItem& option, const MenuPanel& panel,
                   const PanelItem& item, const QStyle& style);

}  // namespace tovra
