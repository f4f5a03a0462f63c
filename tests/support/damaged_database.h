#pragma once

#include <QString>

namespace tovra::test {

/// `count` active patients with ids 1 to `count` and long addresses, written straight into
/// DbConnection's database: enough rows for the table to span many pages.
void AddPatientRows(int count);

/// Overwrites the second of the pages that hold `table`'s rows (in key order) with garbage,
/// as a failing disk or a bad copy would. Reading the table then fails part-way, after the
/// rows of its first page; the file's header and schema stay intact, so it still opens.
/// The table needs rows for more than one page, and the file must not be open.
void DamageTableAfterItsFirstPage(const QString& databasePath, const QString& table);

}  // namespace tovra::test
