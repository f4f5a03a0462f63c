/*
 * Keeps each login's window size and grid column widths for each screen as one compact JSON text
 * in screen_layouts. ToJson writes an optional two-number size array and an optional object of
 * grids, each an object of column widths. FromJson reads that shape back and drops anything
 * malformed or not positive. LoadScreenLayout and SaveScreenLayout wrap the two around the single
 * row keyed by login and screen.
 */
#include "data/screen_layouts.h"

#include "data/db_connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tovra {
namespace {

const QString kSize = QStringLiteral("size");
const QString kColumns = QStringLiteral("columns");

// An invalid size and an empty grid map are both left out, so an empty layout is written as {}.
QByteArray ToJson(const ScreenLayout& layout)
{
    QJsonObject root;
    if (layout.size.isValid())
        root.insert(kSize, QJsonArray{layout.size.width(), layout.size.height()});
    QJsonObject grids;
    for (auto grid = layout.columnWidths.cbegin(); grid != layout.columnWidths.cend(); ++grid) {
        QJsonObject widths;
        for (auto column = grid->cbegin(); column != grid->cend(); ++column)
            widths.insert(column.key(), column.value());
        grids.insert(grid.key(), widths);
    }
    if (!grids.isEmpty())
        root.insert(kColumns, grids);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

/// Reads what ToJson wrote; anything else it does not understand is left out, so a damaged
/// row costs the user their layout, never the screen.
ScreenLayout FromJson(const QByteArray& json)
{
    ScreenLayout layout;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray size = root.value(kSize).toArray();
    // Both numbers must be positive: [800, 0], a text in either place (read as 0) or a three-item
    // array leave the size invalid, as if never set.
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        layout.size = QSize(size[0].toInt(), size[1].toInt());
    const QJsonObject grids = root.value(kColumns).toObject();
    for (auto grid = grids.constBegin(); grid != grids.constEnd(); ++grid) {
        const QJsonObject widths = grid.value().toObject();
        for (auto column = widths.constBegin(); column != widths.constEnd(); ++column) {
            // A width of 0 or less, or a non-number, is skipped; a grid whose widths are all
            // skipped gets no entry, since operator[] runs only on insert.
            if (column.value().toInt() > 0)
                layout.columnWidths[grid.key()].insert(column.key(), column.value().toInt());
        }
    }
    return layout;
}

}  // namespace

ScreenLayout LoadScreenLayout(const QString& login, const QString& screen)
{
    const QVariant value = DbConnection::scalar(
        QStringLiteral("select layout_value from screen_layouts where layout_login = ? and layout_screen = ?"),
        {login, screen});
    // No row gives an invalid QVariant and so an empty layout; text that is not a JSON object also
    // ends empty through FromJson.
    return value.isValid() ? FromJson(value.toString().toUtf8()) : ScreenLayout();
}

void SaveScreenLayout(const QString& login, const QString& screen, const ScreenLayout& layout)
{
    // The upsert on the login and screen pair keeps at most one row per pair, each save replacing
    // the value before it.
    DbConnection::exec(QStringLiteral("insert into screen_layouts (layout_login, layout_screen, layout_value) "
                                      "values (?, ?, ?) on conflict (layout_login, layout_screen) "
                                      "do update set layout_value = excluded.layout_value"),
                       {login, screen, QString::fromUtf8(ToJson(layout))});
}

}  // namespace tovra
