#pragma once

#include <QString>

namespace tovra {

/// The name itself when it is a plain SQL identifier; throws DbError otherwise. Table and
/// column names placed into SQL text come from our own code and pass through this.
const QString& CheckedSqlName(const QString& name);

/// Largest key of table.column plus one (1 for an empty table). Call it inside the saving
/// transaction so the key cannot be taken twice. Throws DbError.
qint64 NextId(const QString& table, const QString& column);

/// The next patient file number or invoice number for a numbering mode: 1 gives "0000#"
/// digits, 2 the prefix followed by "0000#" digits, 3 (typed by hand) and any other mode
/// empty text. Counts from the largest number among the stored values of the mode's form,
/// so other forms (an earlier mode, hand-typed texts) are ignored and numbering goes on
/// past five digits, with exact decimal text however long a typed number is. Call it
/// inside the saving transaction. Throws DbError.
QString NextDocumentNumber(const QString& table, const QString& column, int mode,
                           const QString& prefix);

/// "0000#": at least five digits, zero-padded.
QString FormatDocumentNumber(qint64 number);

/// True when the character passes the key filter of the kind (1 digits, 2 letters,
/// 3 digits and ".", 4 digits "," "-", 5 letters "." blank, 6 letters "." "," blank;
/// any other kind lets everything pass). Backspace always passes.
bool KeyPasses(QChar key, int kind);
/// Sets the key code to 0 when it does not pass the kind's filter.
void FilterKey(int& keyCode, int kind);
/// The text without the characters that do not pass the kind's filter.
QString FilterText(const QString& text, int kind);

/// Kind 1: blank, or holds at least one ASCII letter. Kind 2: blank, or has the form of an
/// e-mail address. Any other kind: false.
bool CheckText(const QString& text, int kind);

/// First letter of each word upper-cased, runs of blanks shortened to one; nothing lowered.
QString ProperCase(const QString& text);

/// A `like` pattern that finds the typed text anywhere, with `%`, `_` and the escape
/// character matched literally; bind it after "like ?" followed by kLikeEscape.
QString ContainsPattern(const QString& typed);
inline const QString kLikeEscape = QStringLiteral(" escape '\\'");

/// Every single quote doubled (for texts placed inside quoted formula values).
QString QuoteSqlText(const QString& text);

/// Deletes the file when it exists (read-only files too). Throws DbError on failure.
void DeleteFileIfExists(const QString& path);
/// Copies the source's bytes to the target (created or overwritten); a missing source
/// does nothing. Throws DbError on failure.
void CopyFileBytes(const QString& source, const QString& target);

}  // namespace tovra
