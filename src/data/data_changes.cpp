/*
 * Reports other PCs' committed changes through one shared object. On SQLite, watch() starts a
 * one-second timer whose poll() compares data_version; on the server, it subscribes to the
 * notification channel. Both paths end in the changed signal. Each watch() begins with stop(), so
 * replacing the connection never leaves the old timer or handler running beside the new one.
 */
#include "data/data_changes.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"

#include <QSqlDriver>
#include <QTimer>

namespace tovra {

DataChanges& DataChanges::instance()
{
    static DataChanges changes;
    return changes;
}

DataChanges::DataChanges() : timer_(new QTimer(this))
{
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &DataChanges::poll);
}

void DataChanges::watch()
{
    stop();
    if (!DbConnection::isOpen())
        return;
    if (CurrentEngine() == SqlEngine::Sqlite) {
        // This first reading is the baseline, so poll() reports only a later, different version
        // and never the state found at start.
        lastVersion_ = DbConnection::scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        timer_->start();
        return;
    }
    QSqlDriver* driver = DbConnection::database().driver();
    if (!driver->subscribeToNotification(kChannel))
        throw DbError(QStringLiteral("The database server does not pass on other PCs' changes."));
    notifications_ = connect(driver, &QSqlDriver::notification, this,
                             [this](const QString& name, QSqlDriver::NotificationSource source,
                                    const QVariant& payload) {
                                 // Notifications raised by this process's own connection come back
                                 // as SelfSource and are dropped here.
                                 if (name == kChannel && source == QSqlDriver::OtherSource)
                                     emit changed({payload.toString()});
                             });
}

void DataChanges::stop()
{
    timer_->stop();
    disconnect(notifications_);
    lastVersion_ = -1;
}

void DataChanges::poll()
{
    try {
        const qint64 version = DbConnection::scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        if (version == lastVersion_)
            return;
        lastVersion_ = version;
        emit changed({});
    } catch (const DbError&) {
        // The connection was closed or replaced; whoever replaced it watches again.
        stop();
    }
}

}  // namespace tovra
