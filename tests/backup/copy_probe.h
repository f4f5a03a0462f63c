#pragma once

// A numbered `probe` table that "other PCs" append to while a copy is taken, and the checks
// that a copy of it is sound.

#include <QString>
#include <QStringList>

struct sqlite3;

namespace tovra::test {

/// Creates `probe` with rows 1..rows in the open database: enough pages for a copy to take
/// several steps.
void CreateProbeTable(int rows);

/// First column of every row of a query on a database file, read on a connection of its own.
QStringList ReadFile(const QString& path, const QString& sql);

/// Passes PRAGMA integrity_check and holds probe rows 1..k without a gap: rows are appended
/// one per transaction, so a copy with a gap was not taken at one moment.
void ExpectSoundCopy(const QString& path);

/// Appends numbered rows to `probe` on a SQLite connection of its own, as another PC does.
class Writer {
public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool append();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace tovra::test
