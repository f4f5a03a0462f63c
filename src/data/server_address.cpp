/*
 * Reads and writes a server's connection text of key=value pairs. SplitPairs splits the text,
 * honouring single-quoted values with backslash escapes. parse assigns the known keys to fields,
 * checks the port range and option values, rejects passwords and unknown keys, and requires a host
 * and a dbname. toText writes the fields back, quoting only values that need it, and describe
 * gives the short form used in messages. Each refusal is a DbError quoting the whole text.
 */
#include "data/server_address.h"

#include "data/db_error.h"

#include <QRegularExpression>
#include <QStringList>

namespace tovra {
namespace {

// Keys kept in options and written out unchanged; any key outside these and the named fields is
// refused.
const QStringList kOptionKeys = {QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                 QStringLiteral("sslcert"), QStringLiteral("sslkey"),
                                 QStringLiteral("connect_timeout")};
const QStringList kSslModes = {QStringLiteral("disable"), QStringLiteral("allow"),
                               QStringLiteral("prefer"),  QStringLiteral("require"),
                               QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

[[noreturn]] void Refuse(const QString& text, const QString& why)
{
    throw DbError(QStringLiteral("The server connection \"%1\" cannot be used: %2.").arg(text, why));
}

/// The "key=value" pairs of a connection text; a value may be quoted ('...', with \' and
/// \\ inside), as the server's client library writes it.
QList<QPair<QString, QString>> SplitPairs(const QString& text)
{
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        const qsizetype keyStart = i;
        while (i < text.size() && text.at(i) != u'=' && !text.at(i).isSpace())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipBlanks();
        // A key stops at '=' or a blank, and blanks may surround '=', so "host = a" is one pair
        // while "host" alone or "=a" is refused.
        if (key.isEmpty() || i >= text.size() || text.at(i) != u'=')
            Refuse(text, QStringLiteral("write it as key=value pairs"));
        ++i;
        skipBlanks();
        QString value;
        // Inside quotes a backslash takes the next character literally, so 'it\'s' reads as it's;
        // a quote never closed, even after a trailing backslash, is refused.
        if (i < text.size() && text.at(i) == u'\'') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const QChar c = text.at(i++);
                if (c == u'\'') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < text.size())
                    value += text.at(i++);
                else
                    value += c;
            }
            if (!closed)
                Refuse(text, QStringLiteral("a quote is not closed"));
        } else {
            // An unquoted value runs to the next blank, so an '=' inside it is kept.
            while (i < text.size() && !text.at(i).isSpace())
                value += text.at(i++);
        }
        pairs.append({key, value});
        skipBlanks();
    }
    return pairs;
}

QString Quoted(const QString& value)
{
    // Plain means no blank, quote or backslash; an empty value fails the + and is written as ''.
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(value).hasMatch())
        return value;
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

}  // namespace

ServerAddress ServerAddress::parse(const QString& text)
{
    ServerAddress address;
    // A repeated key is read again, so its last value wins.
    for (const auto& [key, value] : SplitPairs(text)) {
        if (key == QLatin1String("host")) {
            address.host = value;
        } else if (key == QLatin1String("port")) {
            bool isNumber = false;
            // "5432x", "0" and "70000" are all refused; a port never read stays 0.
            address.port = value.toInt(&isNumber);
            if (!isNumber || address.port < 1 || address.port > 65535)
                Refuse(text, QStringLiteral("the port is not a port number"));
        } else if (key == QLatin1String("dbname")) {
            address.database = value;
        } else if (key == QLatin1String("user")) {
            address.user = value;
        } else if (key == QLatin1String("password") || key == QLatin1String("passfile")) {
            Refuse(text, QStringLiteral("Tovra keeps no passwords; put the password in the "
                                        "file .pgpass of your home folder"));
        } else if (kOptionKeys.contains(key)) {
            // These go to the client library as they stand: no blanks or quotes inside.
            static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\;]+$"));
            // Semicolons are refused too, because ConnectOptions joins options with ';' for the
            // driver.
            if (!plain.match(value).hasMatch())
                Refuse(text, QStringLiteral("the value of %1 may not hold blanks or quotes").arg(key));
            if (key == QLatin1String("sslmode") && !kSslModes.contains(value))
                Refuse(text, QStringLiteral("sslmode is one of %1").arg(kSslModes.join(QStringLiteral(", "))));
            address.options.insert(key, value);
        } else {
            Refuse(text, QStringLiteral("unknown key %1").arg(key));
        }
    }
    // These checks run after the loop, so the keys may come in any order.
    if (address.host.isEmpty())
        Refuse(text, QStringLiteral("the host is missing (host=...)"));
    if (address.database.isEmpty())
        Refuse(text, QStringLiteral("the database name is missing (dbname=...)"));
    return address;
}

QString ServerAddress::toText() const
{
    QStringList pairs{QStringLiteral("host=") + Quoted(host)};
    // Port 0 is left out so the reader falls back to the server's usual port.
    if (port > 0)
        pairs << QStringLiteral("port=") + QString::number(port);
    pairs << QStringLiteral("dbname=") + Quoted(database);
    if (!user.isEmpty())
        pairs << QStringLiteral("user=") + Quoted(user);
    // Options are written unquoted, as parse only accepts them without blanks or quotes; QMap
    // gives them in key order.
    for (auto option = options.cbegin(); option != options.cend(); ++option)
        pairs << option.key() + u'=' + option.value();
    return pairs.join(u' ');
}

QString ServerAddress::describe() const
{
    // E.g. "clinic on db:5432", or "clinic on db" when the port is 0.
    return port > 0 ? QStringLiteral("%1 on %2:%3").arg(database, host).arg(port)
                    : QStringLiteral("%1 on %2").arg(database, host);
}

}  // namespace tovra
