/*
 * Applies MenuDecorationStyle, a QProxyStyle over the application's current style, to menus and
 * their sub-menus, then sizes and draws them from a layout per menu. Sizing and painting both call
 * panel(), which lays a menu out with LayOutPanel on first use and caches the result. The style's
 * event filter drops a menu's cached entry when its actions or font change, and the entry of a
 * destroyed menu is removed, so the next request lays it out again. Widgets that are not menus of
 * this style go straight to the base style.
 */
#include "ui/menus/menu_decoration.h"

#include "ui/menus/menu_painter.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tovra {
namespace {

MenuItemKind KindOf(const QStyleOptionMenuItem& option)
{
    // A separator with text is a titled separator.
    if (option.menuItemType == QStyleOptionMenuItem::Separator)
        return option.text.isEmpty() ? MenuItemKind::Separator : MenuItemKind::TitledSeparator;
    // Only the kind is needed here for the item height, so the image count passed is 0.
    return ParseMenuCaption(option.text, 0).kind;
}

}  // namespace

void DecorateMenus(QMenuBar* bar, const QList<QIcon>& images)
{
    // A style already parented directly to the bar means the bar was decorated before.
    if (bar->findChild<MenuDecorationStyle*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* style = new MenuDecorationStyle(images);
    // The bar owns the style, so the style lives as long as the menus that use it.
    style->setParent(bar);
    for (const QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu())
            style->decorate(menu);
    }
}

void DecorateMenu(QMenu* menu, const QList<QIcon>& images)
{
    // A menu already drawn by such a style is left as it is.
    if (qobject_cast<MenuDecorationStyle*>(menu->style()))
        return;
    auto* style = new MenuDecorationStyle(images);
    style->setParent(menu);
    style->decorate(menu);
}

MenuDecorationStyle::MenuDecorationStyle(QList<QIcon> images)
    : QProxyStyle(QApplication::style()->name()), images_(std::move(images))
{
    InstallMenuFontSubstitutes();
}

void MenuDecorationStyle::decorate(QMenu* menu)
{
    menu->setStyle(this);
    // The panel shows every item its captions list, a leading separator included.
    menu->setSeparatorsCollapsible(false);
    menu->installEventFilter(this);
    // Removes a destroyed menu's cached panel so its address cannot match a later menu.
    connect(menu, &QObject::destroyed, this, [this, menu] { panels_.remove(menu); });
    for (const QAction* action : menu->actions()) {
        if (QMenu* subMenu = action->menu())
            decorate(subMenu);
    }
}

const MenuPanel& MenuDecorationStyle::panel(const QMenu* menu) const
{
    auto found = panels_.find(menu);
    if (found == panels_.end())
        found = panels_.insert(menu, LayOutPanel(*menu, images_));
    return *found;
}

bool MenuDecorationStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::FontChange:
        // Any change to the items or the font outdates the layout, which is redone on the next
        // request.
        panels_.remove(static_cast<const QMenu*>(watched));
        break;
    default:
        break;
    }
    // The event is passed on and never consumed.
    return QProxyStyle::eventFilter(watched, event);
}

const QMenu* MenuDecorationStyle::decorated(const QWidget* widget) const
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    return menu && menu->style() == this ? menu : nullptr;
}

int MenuDecorationStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (!decorated(widget))
        return QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        // Items reach the panel edge with no margins, inside a 1-pixel frame.
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize MenuDecorationStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const
{
    const QMenu* menu = decorated(widget);
    if (!menu)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const MenuPanel& measures = panel(menu);
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item)
            return QSize(measures.width, ItemHeight(KindOf(*item), item->fontMetrics));
    }
    if (type == CT_Menu) {
        // QMenu widens its items by the width of the longest shortcut; the panel's own
        // measures already hold the shortcut column.
        const int frame = pixelMetric(PM_MenuPanelWidth, option, widget);
        // With a 1-pixel frame, a 200 × 300 panel makes a 202 × 302 menu.
        return QSize(measures.width + 2 * frame, measures.height + 2 * frame);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuDecorationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const QMenu* menu = decorated(widget);
    if (menu && element == PE_FrameMenu) {
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        // The frame is a 1-pixel outline in the palette's dark colour. The -1 adjustment keeps the
        // right and bottom edges inside the rect.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element != PE_PanelMenu || !menu) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor menuColour = option->palette.color(QPalette::Window);
    // Fills the whole panel, which is why CE_MenuEmptyArea draws nothing.
    painter->fillRect(option->rect, menuColour);
    const MenuPanel& measures = panel(menu);
    if (measures.sideBar) {
        const int frame = pixelMetric(PM_MenuPanelWidth, option, widget);
        // The side bar starts inside the frame and spans the full panel height.
        PaintSideBar(*painter, option->rect.topLeft() + QPoint(frame, frame), *measures.sideBar, measures.height,
                     menuColour);
    }
}

void MenuDecorationStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const QMenu* menu = decorated(widget);
    if (!menu) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_MenuEmptyArea)
        return;  // the panel's background already covers it
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const MenuPanel& measures = panel(menu);
    // The item's action is found at the centre of its rect and looked up in the panel. An action
    // with no entry in the panel is not painted.
    const auto found = measures.items.constFind(menu->actionAt(item->rect.center()));
    if (found != measures.items.constEnd())
        PaintMenuItem(*painter, *item, measures, *found, *this);
}

}  // namespace tovra
