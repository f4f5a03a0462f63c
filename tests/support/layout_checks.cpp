/*
 * Finds layout problems and returns them as readable lines; an empty list means none was found.
 * CutCells checks the visible rows and captions of a table view for text wider than its column
 * that would still fit in the viewport. WidgetsNotFitting checks the visible child widgets of a
 * root for lying outside a given rectangle, being clipped by their parent or being squeezed below
 * their least size. Widgets shown through a scroll area's viewport are skipped.
 */
#include "support/layout_checks.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTableView>

namespace tovra::test {
namespace {

// True when an ancestor between the widget and root, other than the widget itself, is a scroll
// area's viewport. Such content may lie out of view by design.
bool ScrollsInside(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w && w != widget)
            return true;
    }
    return false;
}

// Searches nested layouts recursively, so a widget deep in a sub-layout still counts as laid out.
bool InLayout(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && InLayout(item->layout(), widget)))
            return true;
    }
    return false;
}

/// A layout gives every widget at least its least size unless there is no room for it.
bool Squeezed(const QWidget* widget)
{
    // Only widgets placed by their parent's layout are judged. A horizontal Ignored policy exempts
    // both width and height.
    const QWidget* parent = widget->parentWidget();
    if (!parent || !parent->layout() || !InLayout(parent->layout(), widget) ||
        widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return false;
    // For each dimension, the larger of the size hint and the explicit minimum.
    const QSize least = widget->minimumSizeHint().expandedTo(widget->minimumSize());
    return widget->width() < least.width() || widget->height() < least.height();
}

// Falls back to the class name when the widget has no objectName.
QString NameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

}  // namespace

QStringList CutCells(const QTableView* grid)
{
    QStringList cut;
    const QAbstractItemModel* model = grid->model();
    const int room = grid->viewport()->width();
    // The item delegate draws text inside a margin on either side, left of the grid line.
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                            (grid->showGrid() ? 1 : 0);
    // Header captions have one header margin on each side.
    const int captionMargins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const QFontMetrics cells(grid->font());
    const QFontMetrics captions(grid->horizontalHeader()->font());
    // rowAt gives -1 outside the rows. The first row is clamped to 0, and when the rows end above
    // the viewport's bottom the last model row is used; with no rows the loop does nothing.
    const int first = std::max(grid->rowAt(0), 0);
    int last = grid->rowAt(grid->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const int width = grid->columnWidth(column);
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        const int captionWidth = captions.horizontalAdvance(caption) + captionMargins;
        // Only text that would fit in the whole viewport is reported, since widening the column
        // cannot help text wider than that.
        if (captionWidth > width && captionWidth <= room)
            cut << QStringLiteral("caption %1 (%2 of %3 pixels)").arg(caption).arg(width).arg(captionWidth);
        for (int row = first; row <= last; ++row) {
            const QString text = model->index(row, column).data().toString();
            const int textWidth = cells.horizontalAdvance(text) + cellMargins;
            if (textWidth > width && textWidth <= room)
                cut << QStringLiteral("row %1, %2: %3 (%4 of %5 pixels)")
                           .arg(row + 1)
                           .arg(caption, text)
                           .arg(width)
                           .arg(textWidth);
        }
    }
    return cut;
}

QStringList WidgetsNotFitting(const QWidget* root, const QRect& visible)
{
    QStringList outside;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // Hidden widgets, separate windows and scrolled content are skipped.
        if (!widget->isVisible() || widget->isWindow() || ScrollsInside(widget, root))
            continue;
        // The widget's rectangle in root coordinates, for comparison with visible.
        const QRect inRoot(widget->mapTo(root, QPoint(0, 0)), widget->size());
        const QWidget* parent = widget->parentWidget();
        // Each widget is reported once, for the first problem in this order: outside the visible
        // area, clipped by its parent, then squeezed.
        if (!visible.contains(inRoot))
            outside << QStringLiteral("%1 at %2,%3 %4x%5")
                           .arg(NameOf(widget))
                           .arg(inRoot.x())
                           .arg(inRoot.y())
                           .arg(inRoot.width())
                           .arg(inRoot.height());
        else if (parent != root && !parent->rect().contains(widget->geometry()))
            outside << QStringLiteral("%1 cut by %2").arg(NameOf(widget), NameOf(parent));
        else if (Squeezed(widget))
            outside << QStringLiteral("%1 squeezed to %2x%3").arg(NameOf(widget)).arg(widget->width()).arg(widget->height());
    }
    return outside;
}

}  // namespace tovra::test
