#pragma once

#include "data/input_rules.h"
#include "ui/paged_query_model.h"

#include <QHash>
#include <QString>
#include <QVariantList>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace tovra {

class ListGrid;

/// A lookup query returns two columns, `code` (whole number) and `name`. Entries carry the
/// code as item data (Qt::UserRole).

/// Fills a drop-down. No rows: it stays empty, nothing selected. Otherwise a non-blank
/// `firstEntry` ("Select", "All", "None") comes first with code 0, then one entry per row;
/// the entry at `selectIndex` is selected when greater than 0, else entry 0. Throws DbError.
void FillCombo(QComboBox* combo, const QString& sql, const QVariantList& binds = {},
               const QString& firstEntry = QString(), int selectIndex = 0);
/// Fills a list box, one entry per row; entry 0 becomes current. Throws DbError.
void FillList(QListWidget* list, const QString& sql, const QVariantList& binds = {});

/// What a list grid shows: the query with its bound values, the captions used when there
/// are no rows ("No|Caption|..."), the widths in twips ("500|0|3000", 0 hides a column) and
/// how columns named by the query are formatted; a key order makes the grid read its pages
/// by key (see PagedQueryModel::setQuery).
struct GridQuery {
    QString sql;
    QVariantList binds;
    QString header;
    QString widths;
    QHash<QString, CellFormat> formats;
    QList<KeyColumn> keyOrder{};
};
/// Fills a list grid; a failure is shown with ShowError and leaves the grid as it was.
void FillGrid(ListGrid* grid, const GridQuery& query, RowCounting counting = RowCounting::Counted);

/// Selects the first entry whose text equals `text` exactly, or when `text` is empty the
/// first whose code equals `code`; nothing stays selected when none matches.
void SelectComboItem(QComboBox* combo, qint64 code, const QString& text = QString());
/// Selects every entry of the list box whose code equals `code`, unselects the others.
void SelectListItems(QListWidget* list, qint64 code);
/// Code (item data) of the current entry; 0 when nothing is selected.
qint64 SelectedCode(const QComboBox* combo);

/// Selects the box's text (up to its trimmed length) from the start.
void SelectAllText(QLineEdit* box);
/// Makes the box select its text each time it gets the focus.
void SelectAllOnFocus(QLineEdit* box);
/// Keeps only the characters of the kind (see KeyPasses) in what is typed or pasted.
/// Screens react to textChanged, which carries the filtered text.
void InstallKeyFilter(QLineEdit* box, KeyKind kind);

/// Asks "Are you sure to delete?" and on Yes deletes the row and confirms with
/// "Deleted successfully!!!". An id of 0 does nothing; a row deleted on another PC
/// meanwhile is said so (SayDeletedMeanwhile). Returns true when deleted.
/// Throws DbError.
bool DeleteRecord(qint64 id, const QString& table, const QString& keyColumn);

}  // namespace tovra
