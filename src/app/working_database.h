#pragma once

#include <QString>

namespace tovra {

/// Opens DbConnection on the working database of an existing home folder, as the login does,
/// for the commands that run without a window. Refuses with a DbError, creating nothing, a
/// home folder without a database and one whose database location was never chosen.
void OpenWorkingDatabase(const QString& homeFolder);

}  // namespace tovra
