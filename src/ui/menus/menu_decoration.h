#pragma once

#include "ui/menus/menu_panel.h"

#include <QProxyStyle>

class QMenuBar;

namespace tovra {

/// Draws the menus of a menu bar, and their sub-menus, from the markup in their items'
/// captions (kept in the action property "markup", else the action's text): a side bar
/// with its caption on the left of a panel, icons from `images` (image n is images[n - 1])
/// in a column of their own, shortcuts in a column of their own, checked, disabled and
/// separator items in a three-dimensional look. Colours come from the menus' palette.
/// Installing it again on the same bar does nothing.
void DecorateMenus(QMenuBar* bar, const QList<QIcon>& images);

/// The same for one menu and its sub-menus.
void DecorateMenu(QMenu* menu, const QList<QIcon>& images);

/// The style of decorated menus. Each panel is laid out when first needed and again after
/// any change of its items or font.
class MenuDecorationStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuDecorationStyle(QList<QIcon> images);

    /// Gives `menu` and its sub-menus this style.
    void decorate(QMenu* menu);
    /// The measures of a decorated menu.
    const MenuPanel& panel(const QMenu* menu) const;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// `widget` as a menu of this style, or null.
    const QMenu* decorated(const QWidget* widget) const;

    QList<QIcon> images_;
    mutable QHash<const QMenu*, MenuPanel> panels_;
};

}  // namespace tovra
