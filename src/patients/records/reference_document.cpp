/*
 * Locates the disease classification in the database folder and reads it as plain text. A missing
 * file, one that cannot be opened and one that is not rich text each become a DbError that names
 * the folder in native separators, so callers handle a single error type.
 */
#include "patients/records/reference_document.h"

#include "app/globals.h"
#include "data/db_error.h"
#include "patients/records/rtf_text.h"

#include <QDir>
#include <QFile>

namespace tovra {

QString ReferenceDocumentPath()
{
    // An empty DatabaseFolder falls back to LocalDatabaseFolder.
    const QString folder = DatabaseFolder.isEmpty() ? LocalDatabaseFolder : DatabaseFolder;
    return QDir(folder).filePath(kReferenceDocumentName);
}

QString ReadReferenceDocument()
{
    const QString path = ReferenceDocumentPath();
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists())
        throw DbError(QStringLiteral("The disease classification %1 was not found. Please place it in "
                                     "the database folder %2.")
                          .arg(kReferenceDocumentName, folder));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The disease classification %1 in %2 cannot be read: %3")
                          .arg(kReferenceDocumentName, folder, file.errorString()));
    try {
        return RtfToText(file.readAll());
    } catch (const RtfError& error) {
        throw DbError(QStringLiteral("The disease classification %1 in %2 cannot be shown: %3 Please "
                                     "place a rich-text copy of it there.")
                          .arg(kReferenceDocumentName, folder, error.message()));
    }
}

}  // namespace tovra
