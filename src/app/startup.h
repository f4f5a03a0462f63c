#pragma once

#include <QString>

namespace tovra {

/// Opens DbConnection on the local Database/clinic.mdb of the home folder (made on the first
/// start) and sets DatabaseFolder from the location settings. Throws DbError when the
/// local database cannot be used; the file is then left as it was.
void StartUp(const QString& homeFolder);

/// The working database's folder as the local settings give it: mode 1 the local folder,
/// mode 2 setting 3, mode 3 (a database server) the local folder once a server is named,
/// anything else (or a missing row) empty. Reads DbConnection.
QString DatabaseFolderFromSettings();
/// The database server's connection text in mode 3 (setting 5); empty in every other mode.
QString DatabaseServerFromSettings();

/// A settings row's value; empty when the row or value is missing.
QString ReadSetting(int settingId);
/// Updates an existing settings row (rows are never inserted by the program).
void WriteSetting(int settingId, const QString& value);

}  // namespace tovra
