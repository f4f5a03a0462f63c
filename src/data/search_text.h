#pragma once

#include <QString>

namespace tovra {

/// Text as the searches compare it: composed and case-folded by Unicode's rules, so "SEÁN",
/// "Seán" and "seán" are one text. The database's own lower() folds ASCII letters only.
QString FoldedForSearch(const QString& text);

/// What the patient searches match, kept in patient_details.patient_search: the full name,
/// the mobile number and the file number, folded, joined by line breaks (a search box holds
/// none, so no match spans two parts), the file number last.
QString PatientSearchText(const QString& firstName, const QString& lastName, const QString& mobile,
                          const QString& fileNo);

/// The parts of patient_search a typed text may match.
enum class PatientSearchParts { Name, NameOrMobile };

/// A LIKE pattern (bind it after "patient_search like ?" followed by kLikeEscape) that
/// finds the typed text, folded and matched literally, within those parts only: a match
/// is followed by as many line breaks as there are parts after it.
QString PatientSearchPattern(const QString& typed, PatientSearchParts parts);

}  // namespace tovra
