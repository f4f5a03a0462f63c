#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tovra::demo {

/// Connection settings for loading millions of rows into a new file in one transaction: a
/// page cache large enough to hold the indexes being built and sorting in memory. The
/// values found before come back when it ends. Make it before the transaction starts.
class BulkLoadSettings {
public:
    BulkLoadSettings();
    ~BulkLoadSettings();
    BulkLoadSettings(const BulkLoadSettings&) = delete;
    BulkLoadSettings& operator=(const BulkLoadSettings&) = delete;

private:
    struct Saved {
        QString pragma;
        qint64 value;
    };
    QList<Saved> saved_;
};

/// Drops the indexes of the given tables and builds them again from their stored
/// definitions: building an index once over the loaded rows is about twice as fast as
/// keeping it up to date row by row. Use inside the loading transaction, so that a
/// failure brings the indexes back with the rollback.
class DeferredIndexes {
public:
    explicit DeferredIndexes(const QStringList& tables);
    /// Builds the dropped indexes (unique ones check their rows now). Throws DbError.
    void rebuild();

private:
    QStringList definitions_;
};

}  // namespace tovra::demo
