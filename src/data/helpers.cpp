/*
 * Shared data-layer helpers: name checks for SQL text, key and document-number allocation,
 * entry-box key filters and text checks chosen by a numeric kind, and escaping for LIKE patterns
 * and quoted SQL. NextId and NextDocumentNumber read a stored maximum on the current connection
 * and add one, so a value is unique only when they run inside the saving write transaction.
 * FilterKey and FilterText both ask KeyPasses, so a kind means the same for single keys and for
 * whole texts.
 */
#include "data/helpers.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace tovra {
namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

const QString& CheckedSqlName(const QString& name)
{
    // Compiled once. The reference returned is the argument itself, so the call can sit directly
    // inside arg().
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(QStringLiteral("Invalid table or column name: %1").arg(name));
    return name;
}

qint64 NextId(const QString& table, const QString& column)
{
    const QVariant max = DbConnection::scalar(QStringLiteral("select max(%1) from %2")
                                                  .arg(CheckedSqlName(column), CheckedSqlName(table)));
    // An empty table gives NULL, hence the first key is 1.
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

QString FormatDocumentNumber(qint64 number)
{
    return QString::number(number).rightJustified(5, u'0');
}

QString NextDocumentNumber(const QString& table, const QString& column, int mode,
                           const QString& prefix)
{
    const QString col = CheckedSqlName(column);
    QString sql;
    QVariantList binds;
    switch (mode) {
    case 1:
        // Mode 1 counts only non-empty, digits-only values; for example, stored "00041" casts to
        // 41, and the next number is "00042".
        sql = QStringLiteral("select max(cast(%1 as bigint)) from %2 where %1 <> '' and ") +
              DigitsOnlyCondition(QStringLiteral("%1"));
        break;
    case 2:
        sql = QStringLiteral("select max(cast(substr(%1, ?) as bigint)) from %2 "
                             "where substr(%1, 1, ?) = ? and length(%1) > ? and ") +
              DigitsOnlyCondition(QStringLiteral("substr(%1, ?)"));
        // One value per placeholder, in order. For prefix "PT" they are 3, 2, "PT", 2, 3, so
        // "PT00041" yields substr "00041", then 41, then the result "PT00042".
        binds = {prefix.size() + 1, prefix.size(), prefix, prefix.size(), prefix.size() + 1};
        break;
    default:
        return QString();
    }
    const QVariant max = DbConnection::scalar(sql.arg(col, CheckedSqlName(table)), binds);
    const QString number = FormatDocumentNumber((max.isNull() ? 0 : max.toLongLong()) + 1);
    return mode == 2 ? prefix + number : number;
}

bool KeyPasses(QChar key, int kind)
{
    if (key == u'\b')
        return true;
    switch (kind) {
    case 1: return IsDigit(key);
    case 2: return IsAsciiLetter(key);
    case 3: return IsDigit(key) || key == u'.';
    case 4: return IsDigit(key) || key == u',' || key == u'-';
    case 5: return IsAsciiLetter(key) || key == u'.' || key == u' ';
    case 6: return IsAsciiLetter(key) || key == u'.' || key == u',' || key == u' ';
    default: return true;
    }
}

void FilterKey(int& keyCode, int kind)
{
    // Codes beyond 16 bits cannot be a QChar, so they are blanked too.
    if (keyCode < 0 || keyCode > 0xFFFF || !KeyPasses(QChar(keyCode), kind))
        keyCode = 0;
}

QString FilterText(const QString& text, int kind)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (KeyPasses(c, kind))
            kept.append(c);
    }
    return kept;
}

bool CheckText(const QString& text, int kind)
{
    // Blank text passes only for kinds 1 and 2; every other kind fails, blank or not.
    if (text.trimmed().isEmpty())
        return kind == 1 || kind == 2;
    if (kind == 1)
        return std::any_of(text.begin(), text.end(), IsAsciiLetter);
    if (kind != 2)
        return false;
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype at = text.indexOf(u'@');
    // The first dot and the @ must both exist and not start the text; "a@.com" fails because the
    // dot directly follows the @.
    if (dot <= 0 || at <= 0)
        return false;
    if (at == dot + 1 || dot == at + 1)
        return false;
    if (text.indexOf(u'@', at + 1) >= 0)
        return false;
    return !text.endsWith(u'.') && !text.endsWith(u'@');
}

QString ProperCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Starts as if after a blank, so the first letter is upper-cased, but afterBlank starts false,
    // so one leading blank is kept: "  ann  lee" gives " Ann Lee".
    bool startOfWord = true;
    bool afterBlank = false;
    for (QChar c : text) {
        if (c == u' ') {
            if (!afterBlank)
                result.append(c);
            afterBlank = true;
            startOfWord = true;
            continue;
        }
        result.append(startOfWord ? c.toUpper() : c);
        startOfWord = false;
        afterBlank = false;
    }
    return result;
}

QString ContainsPattern(const QString& typed)
{
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (QChar c : typed) {
        // 50% becomes %50\%%, which is matched together with the kLikeEscape clause.
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return u'%' + escaped + u'%';
}

QString QuoteSqlText(const QString& text)
{
    QString quoted = text;
    // "O'Neil" becomes "O''Neil".
    return quoted.replace(u'\'', QStringLiteral("''"));
}

void DeleteFileIfExists(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return;
    // Write permission is added so that a read-only file can be deleted.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (!file.remove())
        throw DbError(QStringLiteral("%1 cannot be deleted: %2").arg(path, file.errorString()));
}

void CopyFileBytes(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists())
        return;
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString()));
    // The whole file is read at once; a short write or a failed flush throws.
    const QByteArray bytes = in.readAll();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush())
        throw DbError(QStringLiteral("%1 cannot be written: %2").arg(target, out.errorString()));
}

}  // namespace tovra
