#pragma once

#include <QString>

namespace tovra {

/// The disease classification the medical records screen shows beside the notes: a
/// rich-text document the clinic places in the database folder.
inline const QString kReferenceDocumentName = QStringLiteral("Dtab06.rtf");

/// Where the document is looked for: in the folder of the working database.
QString ReferenceDocumentPath();

/// The document's text with its paragraphs. Throws DbError, naming the folder where the
/// clinic should place it, when it is missing, cannot be read or is not rich text.
QString ReadReferenceDocument();

}  // namespace tovra
