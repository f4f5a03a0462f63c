#pragma once

#include <QString>

namespace tovra {

/// Values of the location setting (settings row 2) of the local database.
enum LocationMode {
    kLocationNotChosen = 0,
    kLocationLocal = 1,
    kLocationServer = 2,
    kLocationDatabaseServer = 3,
};

/// Records where the working database lives in the local database, whichever database
/// DbConnection is on: the mode in setting 2 and, for a server folder, the folder in
/// setting 3, for a database server its connection text in setting 5. All are written in
/// one transaction; throws DbError and writes nothing when it cannot.
void StoreDatabaseLocation(LocationMode mode, const QString& place = QString());

}  // namespace tovra
