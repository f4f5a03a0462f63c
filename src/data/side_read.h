#pragma once

#include <QString>
#include <QVariant>
#include <future>

namespace tovra {

/// One row read on a second connection to the clinic database, on a thread of its own,
/// while the caller goes on with its own work: a list's totals are summed while its first
/// page is read and laid out. The second connection is opened on first use and closed
/// whenever DbConnection closes or replaces its own.
class SideRead {
public:
    /// Starts reading the first row of `sql`. Inside a transaction the row is read on
    /// DbConnection when asked for instead: another connection would not see the
    /// transaction's own changes.
    SideRead(const QString& sql, const QVariantList& binds);

    /// The first row's values, empty when there is none. Waits for the read and throws
    /// its DbError.
    QVariantList row();

private:
    QString sql_;
    QVariantList binds_;
    std::future<QVariantList> row_;
};

/// Closes the second connection and ends its thread, after the reads already asked for.
void CloseSideConnection();

}  // namespace tovra
