#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tovra {

// Which tables name the rows of which, and what a delete does about it. The database holds
// no foreign keys (0 stands for "nothing chosen"), so this table is the one place that
// says it; the delete refusals and the cascading deletes read it.

/// What happens to the rows that name a row when that row is deleted.
enum class OnDelete {
    Refuse,   ///< they keep it: the row cannot be deleted while they name it
    Cascade,  ///< they are deleted with it, and what names them in turn
    Keep,     ///< they stay behind, naming a row that is gone
};

/// A column of another table that names a row, and what its rows are called in messages.
struct Reference {
    QString table;
    QString column;
    QString records;  ///< "appointments", "invoices", ...
    OnDelete onDelete;
};

/// Every column that names a row of `table`, in a fixed order.
QList<Reference> ReferencesTo(const QString& table);

/// What still names row `id` of `table` among the references that refuse its delete: each
/// kind of record once, in the references' order; empty when nothing does. Throws DbError.
QStringList RecordsReferringTo(const QString& table, qint64 id);

/// Deletes row `id` of `table` with every row that names it through a Cascade reference,
/// and the rows that name those in turn; Keep references stay behind. Refuse references
/// are not checked here. All or nothing: joins the caller's transaction or opens one.
/// Throws DbError, also for a table that nothing names.
void DeleteWithDependents(const QString& table, qint64 id);

}  // namespace tovra
