#pragma once

#include <QString>

namespace tovra {

/// The name itself when it is a plain SQL identifier; throws DbError otherwise. Table and
/// column names placed into SQL text come from our own code and pass through this.
const QString& CheckedSqlName(const QString& name);

/// A `like` pattern that finds the typed text anywhere, with `%`, `_` and the escape
/// character matched literally; bind it after "like ?" followed by kLikeEscape.
QString ContainsPattern(const QString& typed);
inline const QString kLikeEscape = QStringLiteral(" escape '\\'");

/// Every single quote doubled (for texts placed inside quoted formula values).
QString QuoteSqlText(const QString& text);

/// SQL for an amount in cents worked out by `expression`, rounded half away from zero to a
/// whole cent alike on both engines (exact decimal rounding, not the float's).
QString RoundedToCents(const QString& expression);

}  // namespace tovra
