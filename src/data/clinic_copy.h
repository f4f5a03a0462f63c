#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace tovra {

/// One table as counted in one database: its rows, the characters of its texts and the
/// sums of its number columns (whole numbers exactly, amounts in cents among them).
struct TableTally {
    QString table;
    qint64 rows = 0;
    qint64 characters = 0;
    QMap<QString, QVariant> sums;  ///< column -> sum: exact text for whole numbers, double otherwise

    /// Equal counts and sums; decimals may differ in their last digits only.
    bool matches(const TableTally& other) const;
};

/// What a copy of a whole clinic found, table by table.
struct ClinicCopyResult {
    QList<TableTally> source;
    QList<TableTally> copy;
    /// Tables of the source that a clinic database does not hold (left-over work tables).
    QStringList skipped;

    bool matches() const;
};

/// The columns that hold money (cents), for showing their sums as amounts.
bool IsMoneyColumn(const QString& column);

/// Copies the whole clinic database `source` (an open SQLite connection) into `target`, an
/// open connection to an empty database on a database server: the clinic's tables are made
/// there and every row copied, all in one transaction that is committed only when every
/// table's rows, text characters and number sums read back equal to the source's; any
/// difference or failure leaves the target empty. `onTable` hears each table's tallies as
/// soon as it is copied. Throws DbError when it cannot copy; a difference is in the result.
using CopiedTable = std::function<void(const TableTally& source, const TableTally& copy)>;
ClinicCopyResult CopyClinicDatabase(QSqlDatabase& source, QSqlDatabase& target,
                                    const CopiedTable& onTable = {});

}  // namespace tovra
