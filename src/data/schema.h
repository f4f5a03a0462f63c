#pragma once

class QSqlDatabase;

namespace tovra {

/// Version of the table layout this build writes. A file with a larger version was made
/// by a newer Tovra and is refused; a smaller one is migrated when it is opened.
constexpr int kSchemaVersion = 8;

/// Marks a SQLite file as a Tovra clinic database (PRAGMA application_id), "TovA".
constexpr int kApplicationId = 0x546F7641;

/// Settings rows (table `settings`).
enum SettingId {
    kSettingLoginPresetsChanged = 1,  ///< "1" once the default administrator's login was edited
    kSettingLocationMode = 2,         ///< 0 not chosen, 1 local, 2 server folder, 3 database server
    kSettingServerFolder = 3,         ///< the server folder in location mode 2
    kSettingDefaultAdminPassword = 4, ///< the default administrator's preset password
    kSettingServerConnection = 5,     ///< the database server's connection text in location mode 3
};

/// Creates every table and index of a clinic database and fills the seed rows, in one
/// transaction, on an open and empty database; sets application_id and schema_version.
/// Throws DbError on failure (nothing is left behind).
void CreateClinicDatabase(QSqlDatabase& db);

/// Creates the tables and indexes only, without rows, inside the caller's transaction: for
/// copying a whole clinic into a new database. Throws DbError.
void CreateClinicTables(QSqlDatabase& db);

/// Brings a database of an older schema_version up to kSchemaVersion, in one write
/// transaction (a file another PC brought up to date meanwhile is left alone). Throws
/// DbError, with the file unchanged, on failure or for an unknown version.
void MigrateClinicDatabase(QSqlDatabase& db, int fromVersion);

}  // namespace tovra
