#pragma once

#include <QString>

namespace tovra {

/// Writes a small sample of the disease classification (chapter and category headings of
/// ICD-9-CM) as the reference document of the medical records into `folder`, so the viewer
/// can be tried. A document already there is the clinic's own and stays as it is. Throws
/// DbError when the file cannot be written.
void WriteDemoReferenceDocument(const QString& folder);

}  // namespace tovra
