/*
 * Builds the folded patient search text and its LIKE pattern, both passed through FoldedForSearch
 * so stored and typed text compare alike.
 */
#include "data/search_text.h"

#include "data/sql_text.h"

namespace tovra {

QString FoldedForSearch(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString PatientSearchText(const QString& firstName, const QString& lastName, const QString& mobile,
                          const QString& fileNo)
{
    return FoldedForSearch(firstName + u' ' + lastName + u'\n' + mobile + u'\n' + fileNo);
}

QString PatientSearchPattern(const QString& typed, PatientSearchParts parts)
{
    const QString pattern = ContainsPattern(FoldedForSearch(typed));
    // Name needs two line breaks after the match, NameOrMobile one.
    return parts == PatientSearchParts::Name ? pattern + QStringLiteral("\n%\n%") : pattern + QStringLiteral("\n%");
}

}  // namespace tovra
