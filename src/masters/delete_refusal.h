#pragma once

#include <QList>
#include <QString>

namespace tovra {

/// A column of another table that names a row, and what its rows are called in messages.
struct Reference {
    QString table;
    QString column;
    QString records;  ///< "appointments", "invoices", ...
};

/// What still names the row `id` among `references`, in their order.
QStringList RecordsReferringTo(qint64 id, const QList<Reference>& references);

/// Refuses to delete a row that other records still name: shows "This <thing> cannot be
/// deleted: <records> still refer to it." and returns true. Returns false when nothing
/// refers to it.
bool RefuseDeleteWhileReferenced(const QString& thing, qint64 id,
                                 const QList<Reference>& references);

}  // namespace tovra
