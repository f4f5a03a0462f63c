/*
 * Paints decorated drop-down panels from the measures a MenuPanel holds: a side bar, filled flat
 * or in rows that darken downward with its caption turned to read upward, and each item row with
 * its background, texts, check box, icon frame, submenu arrow or separator lines. barEdge() and
 * textX() give each row's columns, and hotKeyEdge places the shortcut column. PaintMenuItem saves
 * the painter's state on entry and restores it on every way out, so one item's pen and font never
 * carry over to the next.
 */
#include "ui/menus/menu_painter.h"

#include "ui/menus/side_bar_gradient.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace tovra {
namespace {

// Icons are drawn at 16 by 16 pixels, and the submenu arrow takes a strip of the same width at the
// row's right end.
constexpr int kIconSize = 16;

// Sunken puts the dark colour on the left and top sides, Raised swaps the two colours, and
// Invisible paints all four sides in the window colour so the box shows no frame.
enum class Edge { Sunken, Raised, Invisible };

/// Outlines (left, top)-(right, bottom) in the three-dimensional look: the left and top
/// sides at left + 2 and top, the right and bottom sides at right - 2 and bottom.
void DrawEdge(QPainter& painter, const QPoint& topLeft, const QPoint& bottomRight, Edge edge,
              const QPalette& palette)
{
    // Both sides are inset by 2 pixels: a box from (10, 0) to (30, 20) gets its vertical sides at
    // x = 12 and x = 28.
    const int left = topLeft.x() + 2;
    const int top = topLeft.y();
    const int right = bottomRight.x() - 2;
    const int bottom = bottomRight.y();
    QColor shade = palette.color(QPalette::Dark);
    QColor light = palette.color(QPalette::Light);
    if (edge == Edge::Raised)
        std::swap(shade, light);
    // This test comes after the swap, so Invisible overrides both colours whatever the swap did.
    if (edge == Edge::Invisible)
        shade = light = palette.color(QPalette::Window);
    painter.setPen(shade);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, top, right, top);
    painter.setPen(light);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(left, bottom, right, bottom);
}

/// A horizontal etched line: shadow above, light below.
void DrawEtchedLine(QPainter& painter, int left, int right, int y, const QPalette& palette)
{
    // An empty span is skipped, for instance when a wide title pushes its left line's end before
    // that line's start.
    if (right < left)
        return;
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(left, y, right, y);
    painter.setPen(palette.color(QPalette::Light));
    // The light line one pixel below the dark one gives the etched look, so a line takes two pixel
    // rows.
    painter.drawLine(left, y + 1, right, y + 1);
}

void DrawCheckMark(QPainter& painter, int x, int y, const QColor& colour)
{
    static const QPoint kMark[] = {{1, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 6}, {4, 6}, {4, 4},
                                   {5, 4}, {5, 2}, {6, 2}, {6, 1}, {7, 1}, {7, 0}};
    QPolygon mark;
    for (const QPoint& point : kMark)
        mark << point + QPoint(x, y);
    painter.setPen(colour);
    painter.drawPolyline(mark);
}

// Draws a plain separator as one etched line, or a titled one as its title centred between the bar
// edge and the row's right edge, with a line on each side.
void PaintSeparator(QPainter& painter, const QRect& row, int barEdge, const PanelItem& item,
                    const QPalette& palette)
{
    // row.right() + 1 is the row's outer edge, so lines end 4 pixels inside it.
    const int right = row.right() + 1 - 4;
    if (item.caption.kind == MenuItemKind::Separator) {
        // In a 5-pixel separator row the two pixel rows of the line land at top + 2 and top + 3.
        DrawEtchedLine(painter, barEdge, right, row.top() + 2, palette);
        return;
    }
    const QFont font = SeparatorTitleFont();
    const int titleWidth = QFontMetrics(font).horizontalAdvance(item.caption.text);
    // For example, with barEdge 35, an outer right edge of 235 and a title 60 wide, titleLeft = 35
    // + (200 - 60) / 2 = 105.
    const int titleLeft = barEdge + (row.right() + 1 - barEdge - titleWidth) / 2;
    const int middle = row.center().y();
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::Highlight));
    painter.drawText(QRect(titleLeft, row.top(), titleWidth, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     item.caption.text);
    // Each line stops 4 pixels short of the title, and the left line starts 4 pixels after the bar
    // edge.
    DrawEtchedLine(painter, barEdge + 4, titleLeft - 4, middle, palette);
    DrawEtchedLine(painter, titleLeft + titleWidth + 4, right, middle, palette);
}

}  // namespace

void PaintSideBar(QPainter& painter, const QPoint& origin, const SideBar& sideBar, int panelHeight,
                  const QColor& menuColour)
{
    const SideBarMarkup& markup = sideBar.markup;
    const QColor colour = markup.barColour.value_or(menuColour);
    if (markup.gradient) {
        // GradientRows returns one colour for each pixel row, so each row is filled with a
        // 1-pixel-high strip.
        const QList<QColor> rows = GradientRows(colour, panelHeight);
        for (int row = 0; row < rows.size(); ++row)
            painter.fillRect(origin.x(), origin.y() + row, markup.width, 1, rows.at(row));
    } else {
        painter.fillRect(origin.x(), origin.y(), markup.width, panelHeight, colour);
    }
    // The caption reads from bottom to top, centred both ways.
    painter.save();
    // The origin moves to the bottom of the caption's centred span, and the rotation of -90
    // degrees then points the text's x axis up. With panelHeight 200 and textLength 80, the text
    // starts at origin.y() + 140 and runs up to origin.y() + 60. Across the bar, a width of 32 and
    // a textHeight of 14 put the text's top 9 pixels in.
    painter.translate(origin.x() + (markup.width - sideBar.textHeight) / 2,
                      origin.y() + (panelHeight - sideBar.textLength) / 2 + sideBar.textLength);
    painter.rotate(-90);
    painter.setFont(sideBar.font);
    painter.setPen(markup.textColour);
    // Drawing at y = ascent shifts the baseline right of the translated origin, so the text's top,
    // not its baseline, sits at that x.
    painter.drawText(QPoint(0, QFontMetrics(sideBar.font).ascent()), markup.caption);
    painter.restore();
}

void PaintMenuItem(QPainter& painter, const QStyleOptionMenuItem& option, const MenuPanel& panel,
                   const PanelItem& item, const QStyle& style)
{
    // The row is as wide as the panel's measured width rather than the option's own width.
    const QRect row(option.rect.left(), option.rect.top(), panel.width, option.rect.height());
    const int barEdge = row.left() + panel.barEdge();
    const int textX = row.left() + panel.textX();
    const QPalette& palette = option.palette;
    painter.save();
    if (item.caption.kind == MenuItemKind::Separator || item.caption.kind == MenuItemKind::TitledSeparator) {
        PaintSeparator(painter, row, barEdge, item, palette);
        painter.restore();
        return;
    }

    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled item is never drawn as selected, so it keeps the window background.
    const bool selected = enabled && (option.state & QStyle::State_Selected);
    const bool checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    const bool hasIcon = !item.icon.isNull();
    const QColor textColour = palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText);

    // Items with an icon leave the icon column alone.
    const int backgroundLeft = hasIcon ? textX - 2 : barEdge;
    painter.fillRect(QRect(QPoint(backgroundLeft, row.top()), row.bottomRight()),
                     palette.color(selected ? QPalette::Highlight : QPalette::Window));

    int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    textFlags |= style.styleHint(QStyle::SH_UnderlineShortcut, &option) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    // A zero-size rectangle with TextDontClip draws from (x, y) without clipping. The shortcut
    // starts hotKeyEdge pixels after the text, which LayOutPanel sets 12 pixels past the widest
    // text.
    const auto drawTexts = [&](int x, int y, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QRect(x, y, 0, 0), textFlags, item.caption.text);
        if (!item.caption.shortcut.isEmpty())
            painter.drawText(QRect(x + panel.hotKeyEdge, y, 0, 0), textFlags, item.caption.shortcut);
    };
    painter.setFont(option.font);
    const int textY = row.top() + 3;
    if (enabled) {
        drawTexts(textX, textY, textColour);
    } else {
        // The disabled look is embossed: a copy in the highlighted-text colour, then the disabled
        // colour one pixel up and to the left, so the lighter copy shows along the bottom right.
        drawTexts(textX, textY, palette.color(QPalette::HighlightedText));
        drawTexts(textX - 1, textY - 1, palette.color(QPalette::Disabled, QPalette::WindowText));
    }

    const QPoint boxTopLeft(barEdge, row.top());
    // The box runs from the bar edge to 5 pixels before the text. Because textX = barEdge +
    // iconColumn + 5, the box is iconColumn pixels wide, 23 when the column is needed.
    const QPoint boxBottomRight(textX - 5, row.bottom() - 1);
    if (checked) {
        painter.fillRect(QRect(boxTopLeft, boxBottomRight),
                         palette.color(enabled ? QPalette::Midlight : QPalette::Window));
        DrawEdge(painter, boxTopLeft, boxBottomRight, Edge::Sunken, palette);
        // An item that has an icon shows its check state by the sunken box alone, with no mark
        // drawn.
        if (!hasIcon)
            DrawCheckMark(painter, barEdge + 6, row.top() + 6,
                          enabled ? textColour : palette.color(QPalette::Disabled, QPalette::WindowText));
    }
    if (hasIcon) {
        // The pixmap is asked for at the device's pixel ratio, so icons stay sharp on high-density
        // screens.
        const QPixmap icon = item.icon.pixmap(QSize(kIconSize, kIconSize), painter.device()->devicePixelRatioF(),
                                              enabled ? QIcon::Normal : QIcon::Disabled);
        // The icon sits 4 pixels into the box and is centred vertically: a 22-pixel row puts its
        // top at row.top() + 3.
        painter.drawPixmap(QRect(barEdge + 4, row.top() + (row.height() - kIconSize) / 2, kIconSize, kIconSize), icon);
        // An unchecked enabled icon gets a raised frame while selected, and an invisible one
        // otherwise.
        if (!checked && enabled)
            DrawEdge(painter, boxTopLeft, boxBottomRight, selected ? Edge::Raised : Edge::Invisible, palette);
    }
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = option;
        arrow.rect = QRect(row.right() - kIconSize, row.top(), kIconSize, row.height());
        // The copied option's ButtonText colour is set to the row's text colour before the style
        // draws the arrow.
        arrow.palette.setColor(QPalette::ButtonText, textColour);
        style.drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &painter);
    }
    painter.restore();
}

}  // namespace tovra
