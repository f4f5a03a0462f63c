#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class QListWidget;
class QListWidgetItem;

namespace tovra {

// List boxes with a check box per entry; each entry carries its row's code (FillList).

/// Fills the list from a code/name query, every entry unticked. Throws DbError.
void FillCheckList(QListWidget* list, const QString& sql, const QVariantList& binds = {});
/// Codes of the ticked entries, in list order.
QList<qint64> CheckedCodes(const QListWidget* list);
/// Ticks the entries whose code is among `codes` and unticks all others.
void CheckOnly(QListWidget* list, const QList<qint64>& codes);
/// Unticks every entry except `keep`.
void UncheckAllBut(QListWidget* list, const QListWidgetItem* keep);

}  // namespace tovra
