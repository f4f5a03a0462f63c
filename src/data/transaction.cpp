/*
 * Nests write transactions through a file-level depth counter: only the outermost guard begins,
 * commits or rolls back. An inner guard that ends uncommitted sets a flag that makes the outer
 * commit throw.
 */
#include "data/transaction.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"

namespace tovra {
namespace {

// Number of guards alive; the one made while it is zero becomes the outermost.
int depth = 0;
bool innerFailed = false;

}  // namespace

Transaction::Transaction()
{
    if (depth == 0) {
        BeginWriteTransaction();
        outermost_ = true;
        // Cleared at each new outermost begin, so a failure from an earlier transaction does not
        // carry over.
        innerFailed = false;
    }
    ++depth;
}

Transaction::~Transaction()
{
    --depth;
    if (done_)
        return;
    if (!outermost_) {
        innerFailed = true;
        return;
    }
    try {
        DbConnection::exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // The connection already ended the transaction (for example after a failed COMMIT).
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    if (!outermost_) {
        done_ = true;
        return;
    }
    // Throwing leaves done_ false, so the destructor still sends ROLLBACK.
    if (innerFailed)
        throw DbError(QStringLiteral("The save was not completed, nothing was stored."));
    DbConnection::exec(QStringLiteral("COMMIT"));
    done_ = true;
}

bool Transaction::active()
{
    return depth > 0;
}

}  // namespace tovra
