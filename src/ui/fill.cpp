/*
 * Fills and reads Qt lookup controls from SQL queries and adds small behaviours to line edits.
 * FillCombo and FillList both go through ReadLookup, which reads every (code, name) row before the
 * control is touched. A query that throws therefore leaves the control as it was. Each row's code
 * is stored as item data, which SelectComboItem, SelectListItems and SelectedCode later match or
 * read. FillGrid hands a GridQuery to a ListGrid's model and column sizing, and DeleteRecord asks,
 * deletes through WriteIfStillStored and reports the outcome through prompts.
 */
#include "ui/fill.h"

#include "data/db_connection.h"
#include "data/input_rules.h"
#include "data/query_rows.h"
#include "data/sql_text.h"
#include "data/stored_row.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTimer>

namespace tovra {
namespace {

/// Reads a lookup query into (code, name) pairs before any control changes.
QList<QPair<qint64, QString>> ReadLookup(const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = DbConnection::exec(sql, binds);
    QList<QPair<qint64, QString>> entries;
    for (const QSqlQuery& row : QueryRows(query))
        entries.append({row.value(QStringLiteral("code")).toLongLong(),
                        row.value(QStringLiteral("name")).toString()});
    return entries;
}

class SelectAllOnFocusFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // SelectAllOnFocusFilter is local to this file, and SelectAllOnFocus installs it only
            // on a QLineEdit, so the cast holds.
            auto* box = static_cast<QLineEdit*>(watched);
            // After the focus event the line edit places the cursor itself; select afterwards.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        // Returning false lets the line edit still handle the focus event itself.
        return false;
    }
};

}  // namespace

void FillCombo(QComboBox* combo, const QString& sql, const QVariantList& binds,
               const QString& firstEntry, int selectIndex)
{
    const auto entries = ReadLookup(sql, binds);
    // The combo's signals are blocked while it is cleared and refilled, so screens see no index
    // changes for the intermediate states.
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (entries.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    // firstEntry is added only when rows exist. Its code 0 is also what SelectedCode returns when
    // nothing is selected.
    if (!firstEntry.trimmed().isEmpty())
        combo->addItem(firstEntry, qint64(0));
    for (const auto& [code, name] : entries)
        combo->addItem(name, code);
    // selectIndex counts the first entry too. With "All" and three rows the count is 4: 2 picks
    // the second row, while 7 or -1 fall back to entry 0.
    combo->setCurrentIndex(selectIndex > 0 && selectIndex < combo->count() ? selectIndex : 0);
}

void FillList(QListWidget* list, const QString& sql, const QVariantList& binds)
{
    const auto entries = ReadLookup(sql, binds);
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& [code, name] : entries) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, code);
    }
    // NoUpdate makes row 0 current without selecting it.
    list->setCurrentRow(entries.isEmpty() ? -1 : 0, QItemSelectionModel::NoUpdate);
}

void FillGrid(ListGrid* grid, const GridQuery& query, RowCounting counting)
{
    Guarded([&] {
        grid->queryModel()->setQuery(query.sql, query.binds, query.header, query.formats, counting,
                                      query.keyOrder);
        grid->setTwipWidths(query.widths);
        // Puts the current cell on the first row, in column 1, the first column after "No".
        if (grid->queryModel()->rowCount() > 0)
            grid->setCurrentIndex(grid->queryModel()->index(0, 1));
    });
}

void SelectComboItem(QComboBox* combo, qint64 code, const QString& text)
{
    int index = -1;
    // The `index < 0` test stops the loop at the first match.
    for (int i = 0; i < combo->count() && index < 0; ++i) {
        const bool matches = text.isEmpty() ? combo->itemData(i).toLongLong() == code
                                            : combo->itemText(i) == text;
        if (matches)
            index = i;
    }
    // When nothing matches, the index is -1, which clears the combo's selection.
    combo->setCurrentIndex(index);
}

void SelectListItems(QListWidget* list, qint64 code)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Several entries may share a code, and each of them ends up selected.
        item->setSelected(item->data(Qt::UserRole).toLongLong() == code);
    }
}

qint64 SelectedCode(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

void SelectAllText(QLineEdit* box)
{
    // Trailing blanks are left out of the selection: for "abc  " only the first 3 characters are
    // selected.
    box->setSelection(0, int(box->text().trimmed().size()));
}

void SelectAllOnFocus(QLineEdit* box)
{
    // The filter is parented to the box, so it is deleted together with the box.
    box->installEventFilter(new SelectAllOnFocusFilter(box));
}

void InstallKeyFilter(QLineEdit* box, KeyKind kind)
{
    // textEdited fires only for user edits and not for the setText below, so the handler does not
    // re-enter itself.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, kind](const QString& text) {
        const QString kept = FilterText(text, kind);
        if (kept == text)
            return;
        // Moves the cursor back by the number of removed characters. If FilterText turns "1a2b"
        // into "12" with the cursor at 4, the cursor goes to 4 − 2 = 2, and std::max keeps it from
        // going below 0.
        const int cursor = box->cursorPosition() - int(text.size() - kept.size());
        box->setText(kept);
        box->setCursorPosition(std::max(0, cursor));
    });
}

bool DeleteRecord(qint64 id, const QString& table, const QString& keyColumn)
{
    // An id of 0 stands for no record, so the user is not asked anything.
    if (id == 0)
        return false;
    if (!prompts().question(QStringLiteral("Are you sure to delete?"), QString()))
        return false;
    const bool deleted = WriteIfStillStored(CheckedSqlName(table), CheckedSqlName(keyColumn), id, [&] {
        DbConnection::exec(QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn), {id});
    });
    // A false result is reported as a row deleted meanwhile, and no success message follows.
    if (!deleted) {
        SayDeletedMeanwhile();
        return false;
    }
    prompts().information(QStringLiteral("Deleted successfully!!!"));
    return true;
}

}  // namespace tovra
