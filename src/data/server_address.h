#pragma once

#include <QMap>
#include <QString>

namespace tovra {

/// Where a clinic database on a database server is: written as a connection text of
/// "key=value" pairs ("host=db.clinic.lan port=5432 dbname=clinic user=desk
/// sslmode=require"), values with blanks in single quotes. It never holds a password:
/// that comes from the user's ~/.pgpass or is asked for at connection.
struct ServerAddress {
    QString host;  ///< a host name or address, or the folder of the server's local socket
    int port = 0;  ///< 0: the server's usual port
    QString database;
    QString user;  ///< empty: the name of the user logged in to this PC
    /// Further connection options: sslmode (honoured as the server's client library
    /// does: disable, allow, prefer, require, verify-ca, verify-full), sslrootcert,
    /// sslcert, sslkey, connect_timeout.
    QMap<QString, QString> options;

    /// Reads a connection text. Throws DbError on a malformed text, an unknown key, a
    /// missing host or database, or a password (which is never kept in a setting).
    static ServerAddress parse(const QString& text);
    /// The connection text, as parse() reads it back.
    QString toText() const;
    /// "dbname on host:port", for messages.
    QString describe() const;

    QString sslMode() const { return options.value(QStringLiteral("sslmode")); }

    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

}  // namespace tovra
