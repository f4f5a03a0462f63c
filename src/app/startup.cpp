/*
 * Reads and writes rows of the local settings table and works out from them where the working
 * database lives. StartUp opens the local database first, because both settings readers query
 * DbConnection.
 */
#include "app/startup.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "data/db_connection.h"
#include "data/schema.h"

namespace tovra {

QString ReadSetting(int settingId)
{
    // A missing row gives an invalid QVariant, whose toString is empty.
    return DbConnection::scalar(
               QStringLiteral("select setting_value from settings where settingid = ?"), {settingId})
        .toString();
}

void WriteSetting(int settingId, const QString& value)
{
    DbConnection::exec(QStringLiteral("update settings set setting_value = ? where settingid = ?"),
                       {value, settingId});
}

QString DatabaseFolderFromSettings()
{
    const QString mode = ReadSetting(kSettingLocationMode).trimmed();
    if (mode == QLatin1String("1"))
        return LocalDatabaseFolder;
    if (mode == QLatin1String("2"))
        return ReadSetting(kSettingServerFolder).trimmed();
    // Mode 3 gives the local folder only when the server connection setting is non-blank;
    // otherwise it falls through to empty.
    if (mode == QLatin1String("3") && !DatabaseServerFromSettings().isEmpty())
        return LocalDatabaseFolder;
    return QString();
}

QString DatabaseServerFromSettings()
{
    if (ReadSetting(kSettingLocationMode).trimmed() != QLatin1String("3"))
        return QString();
    return ReadSetting(kSettingServerConnection).trimmed();
}

void StartUp(const QString& homeFolder)
{
    PrepareHomeFolder(homeFolder);
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::CreateIfMissing);
    DatabaseFolder = DatabaseFolderFromSettings();
    DatabaseServer = DatabaseServerFromSettings();
}

}  // namespace tovra
