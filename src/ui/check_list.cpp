/*
 * Turns a list filled by FillList into a check list, and reads or sets its ticks by the code each
 * entry carries under Qt::UserRole.
 */
#include "ui/check_list.h"

#include "ui/fill.h"

#include <QListWidget>

namespace tovra {
namespace {

qint64 CodeOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toLongLong();
}

}  // namespace

void FillCheckList(QListWidget* list, const QString& sql, const QVariantList& binds)
{
    FillList(list, sql, binds);
    // Blocking the list's signals keeps handlers of item changes from firing once for each check
    // box added here.
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QList<qint64> CheckedCodes(const QListWidget* list)
{
    QList<qint64> codes;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            codes << CodeOf(list->item(i));
    }
    return codes;
}

void CheckOnly(QListWidget* list, const QList<qint64>& codes)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Entries are matched by code, not by position, so codes that are absent from the list are
        // ignored.
        item->setCheckState(codes.contains(CodeOf(item)) ? Qt::Checked : Qt::Unchecked);
    }
}

void UncheckAllBut(QListWidget* list, const QListWidgetItem* keep)
{
    for (int i = 0; i < list->count(); ++i) {
        // Entries are compared by pointer, so a null `keep` unticks every entry.
        if (list->item(i) != keep)
            list->item(i)->setCheckState(Qt::Unchecked);
    }
}

}  // namespace tovra
