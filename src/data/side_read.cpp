/*
 * Runs single-row reads on a background thread that owns its own named database connection, so the
 * caller keeps working while the row is fetched. SideRead queues a packaged task on the SideThread
 * singleton and keeps its future; row() waits on that future, or reads on the main connection when
 * a transaction was active at construction. The thread is started by the first read, runs queued
 * tasks in order and closes its connection when stopped. CloseSideConnection is registered once as
 * a Qt post routine, so the thread is stopped when the application shuts down.
 */
#include "data/side_read.h"

#include "data/db_connection.h"
#include "data/query_rows.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tovra {
namespace {

const QString kSideConnection = QStringLiteral("tovra-side");

// Copies every column of the first row, or gives an empty list when the query yields no row; any
// later rows are ignored.
QVariantList FirstRow(QSqlQuery query)
{
    QVariantList values;
    if (NextRow(query)) {
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column);
    }
    return values;
}

QSqlDatabase SideDatabase()
{
    // Reuses the connection already registered under the side name without reopening it, and
    // otherwise opens it beside the main one; in this file it is only called from tasks run by the
    // side thread.
    return QSqlDatabase::contains(kSideConnection) ? QSqlDatabase::database(kSideConnection, false)
                                                   : DbConnection::openBeside(kSideConnection);
}

void CloseSideDatabase()
{
    if (!QSqlDatabase::contains(kSideConnection))
        return;
    QSqlDatabase::database(kSideConnection, false).close();
    // The connection is closed before its name leaves Qt's registry.
    QSqlDatabase::removeDatabase(kSideConnection);
}

/// The thread the side reads run on, one after the other, on the connection it opened.
class SideThread {
public:
    static SideThread& instance()
    {
        static SideThread thread;
        return thread;
    }
    ~SideThread() { stop(); }

    std::future<QVariantList> read(const QString& sql, const QVariantList& binds)
    {
        // The lambda captures sql and binds by value because it runs later on the side thread,
        // after the caller's references may be gone.
        std::packaged_task<QVariantList()> task(
            [sql, binds] { return FirstRow(DbConnection::execOn(SideDatabase(), sql, binds)); });
        std::future<QVariantList> row = task.get_future();
        const std::lock_guard lock(mutex_);
        // A thread that was stopped and joined is no longer joinable, so a read after stop()
        // starts a fresh thread with stopping_ reset.
        if (!thread_.joinable()) {
            stopping_ = false;
            // Restarts after stop() register no further post routine, because the static below is
            // initialised on the first start only.
            thread_ = std::thread(&SideThread::run, this);
            // The connection goes before the database drivers do, at the latest.
            static const bool stopsWithTheApplication = (qAddPostRoutine(CloseSideConnection), true);
            Q_UNUSED(stopsWithTheApplication);
        }
        tasks_.push_back(std::move(task));
        wake_.notify_one();
        return row;
    }

    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            // Nothing to do when the thread never started or was already joined, so the destructor
            // can call this after an explicit stop.
            if (!thread_.joinable())
                return;
            stopping_ = true;
            wake_.notify_one();
        }
        // Joined outside the lock, since run() needs the mutex to take the remaining tasks.
        thread_.join();
    }

private:
    SideThread() = default;

    void run()
    {
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // The queue can only be empty here once stopping_ is set; tasks queued before stop()
            // still run first, because the wait predicate stays true while any remain.
            if (tasks_.empty())
                break;
            std::packaged_task<QVariantList()> task = std::move(tasks_.front());
            tasks_.pop_front();
            // The task runs unlocked, so read() can queue more work while a query is in progress.
            lock.unlock();
            task();
        }
        CloseSideDatabase();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<QVariantList()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

SideRead::SideRead(const QString& sql, const QVariantList& binds) : sql_(sql), binds_(binds)
{
    // Outside a transaction the read starts now; inside one, row_ stays without a shared state and
    // row() reads on the main connection instead.
    if (!Transaction::active())
        row_ = SideThread::instance().read(sql, binds);
}

QVariantList SideRead::row()
{
    // get() leaves the future invalid, so a second call to row() runs the query again,
    // synchronously on the main connection.
    return row_.valid() ? row_.get() : FirstRow(DbConnection::exec(sql_, binds_));
}

void CloseSideConnection()
{
    SideThread::instance().stop();
}

}  // namespace tovra
