/*
 * Measures a QMenu's visible actions into a MenuPanel. Each action's caption comes from its markup
 * property or its text, is parsed, and gets an icon. Item heights are added up, while text and
 * shortcut widths are kept as maxima. A side-bar caption anywhere in the menu, hidden or shown, is
 * held aside and fitted to the summed height at the end, and the column widths then add up to the
 * panel's width.
 */
#include "ui/menus/menu_panel.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <algorithm>

namespace tovra {
namespace {

constexpr int kMinSideBarPoints = 4;
/// The platform widens every drawn item by its check-mark width less one pixel; without
/// it the shortcut column would run past the panel's right edge.
constexpr int kCheckMarkAllowance = 14;
constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

// A caption without a TAB gets the action's shortcut appended in native text, so "Save" with
// Ctrl+S reads as "Save\tCtrl+S". A TAB already in the caption keeps its own shortcut text.
QString CaptionOf(const QAction& action)
{
    const QVariant markup = action.property(kMarkupProperty);
    QString caption = markup.isValid() ? markup.toString() : action.text();
    if (!caption.contains(u'\t') && !action.shortcut().isEmpty())
        caption += u'\t' + action.shortcut().toString(QKeySequence::NativeText);
    return caption;
}

MenuCaption ParseAction(const QAction& action, int imageCount)
{
    // Separator actions skip the markup parser: their trimmed text decides between a plain and a
    // titled separator.
    if (!action.isSeparator())
        return ParseMenuCaption(CaptionOf(action), imageCount);
    MenuCaption separator;
    separator.text = action.text().trimmed();
    separator.kind = separator.text.isEmpty() ? MenuItemKind::Separator : MenuItemKind::TitledSeparator;
    return separator;
}

QIcon IconOf(const QAction& action, const MenuCaption& caption, const QList<QIcon>& images)
{
    if (caption.kind != MenuItemKind::Item)
        return {};
    // With an "{IMG:n}" prefix, number 0 yields no icon rather than the action's own icon.
    if (caption.hasImagePrefix)
        return caption.image > 0 ? images.at(caption.image - 1) : QIcon();
    return action.icon();
}

}  // namespace

MenuPanel LayOutPanel(const QMenu& menu, const QList<QIcon>& images)
{
    MenuPanel panel;
    // Each side-bar caption overwrites the one before, so the last one in the menu wins.
    std::optional<SideBarMarkup> sideBar;
    const QFontMetrics titleMetrics(SeparatorTitleFont());
    int textWidth = 0;
    int shortcutWidth = 0;
    bool needsIconColumn = false;
    for (const QAction* action : menu.actions()) {
        PanelItem item;
        item.caption = ParseAction(*action, int(images.size()));
        if (item.caption.kind == MenuItemKind::SideBar) {
            // Shown or hidden, it only names the panel's side bar.
            sideBar = ParseSideBar(CaptionOf(*action));
            continue;
        }
        if (!action->isVisible())
            continue;
        item.icon = IconOf(*action, item.caption, images);
        panel.items.insert(action, item);
        // A check mark needs the icon column as much as an icon does.
        needsIconColumn = needsIconColumn || !item.icon.isNull() || action->isCheckable();
        // The action's font with its unset attributes filled in from the menu's font.
        const QFontMetrics metrics(action->font().resolve(menu.font()));
        panel.height += ItemHeight(item.caption.kind, metrics);
        // A title is measured in the separator font, so the panel is wide enough to hold it.
        if (item.caption.kind == MenuItemKind::TitledSeparator)
            textWidth = std::max(textWidth, titleMetrics.horizontalAdvance(item.caption.text));
        if (item.caption.kind != MenuItemKind::Item)
            continue;
        // The size is measured with TextShowMnemonic, so an "&" that marks a mnemonic is not
        // counted.
        textWidth = std::max(textWidth, metrics.size(kTextFlags, item.caption.text).width());
        if (!item.caption.shortcut.isEmpty())
            shortcutWidth = std::max(shortcutWidth, metrics.horizontalAdvance(item.caption.shortcut));
    }
    // 18 pixels for the icon or check box, plus 5 in every case.
    panel.iconColumn = (needsIconColumn ? 18 : 0) + 5;
    panel.hotKeyEdge = textWidth + 12;
    // Only a "TEXT" bar that FitSideBar can fit takes space; any other kind, or one that does not
    // fit, leaves the panel without a bar.
    if (sideBar && sideBar->kind == QLatin1String("TEXT"))
        panel.sideBar = FitSideBar(*sideBar, panel.height);
    // For example, with text 100, shortcut 40, icon column 23, bar 32 and the allowance of 14:
    // hotKeyEdge = 112 and width = 112 + 40 + 23 + 32 + 14 = 221.
    panel.width = panel.hotKeyEdge + shortcutWidth + panel.iconColumn +
                  (panel.sideBar ? panel.sideBar->markup.width : 0) + kCheckMarkAllowance;
    return panel;
}

int ItemHeight(MenuItemKind kind, const QFontMetrics& metrics)
{
    switch (kind) {
    case MenuItemKind::SideBar:
        return 0;
    case MenuItemKind::Separator:
        return 5;
    case MenuItemKind::TitledSeparator:
        // The height follows the separator font, not the item's font.
        return QFontMetrics(SeparatorTitleFont()).height() + 6;
    case MenuItemKind::Item:
        break;
    }
    // Text shorter than 10 pixels still gets a 16-pixel row.
    return std::max(metrics.height(), 10) + 6;
}

std::optional<SideBar> FitSideBar(const SideBarMarkup& markup, int panelHeight)
{
    QFont font(markup.fontFace);
    font.setBold(markup.bold);
    font.setItalic(markup.italic);
    font.setUnderline(markup.underline);
    // The sizes are tried from the one asked for downward. The text runs along the bar, so its
    // width is checked against the panel's height and its height against the bar's width.
    for (int points = markup.pointSize; points >= kMinSideBarPoints; --points) {
        font.setPointSize(points);
        const QSize text = QFontMetrics(font).size(Qt::TextSingleLine, markup.caption);
        if (text.width() <= panelHeight && text.height() <= markup.width)
            return SideBar{markup, font, text.width(), text.height()};
    }
    return std::nullopt;
}

QFont SeparatorTitleFont()
{
    QFont font(QStringLiteral("Tahoma"));
    // A pixel size keeps titles the same size whatever the screen's resolution.
    font.setPixelSize(10);
    return font;
}

void InstallMenuFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
}

}  // namespace tovra
