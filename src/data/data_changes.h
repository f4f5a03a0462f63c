#pragma once

#include <QMetaObject>
#include <QObject>
#include <QStringList>

class QTimer;

namespace tovra {

/// Tells when another PC stored a change in the working database, so that the lists and
/// the appointment board can read it again. On a database server each clinic table
/// notifies the change when it is committed (LISTEN/NOTIFY) and the server passes it on at
/// once; on a database file SQLite's data_version, which moves with every commit of another
/// connection, is read once a second. Changes of this program's own connection are not
/// reported: the screen that made them shows them already.
class DataChanges : public QObject {
    Q_OBJECT
public:
    static DataChanges& instance();

    /// Watches DbConnection's database; call it again whenever the connection is replaced.
    void watch();
    void stop();

    static constexpr int kPollMs = 1000;
    /// The server's notification channel; the payload names the changed table.
    static inline const QString kChannel = QStringLiteral("tovra_changes");

signals:
    /// Another PC committed a change. `tables` names the changed tables on a database
    /// server; it is empty on a file, where any table may have changed.
    void changed(const QStringList& tables);

private:
    DataChanges();
    void poll();

    QTimer* timer_;
    QMetaObject::Connection notifications_;
    qint64 lastVersion_ = -1;
};

}  // namespace tovra
