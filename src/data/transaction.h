#pragma once

#include <QString>

namespace tovra {

/// Write transaction on DbConnection that rolls back unless committed. It starts with the
/// write lock (BeginWriteTransaction), so key allocation and duplicate checks made inside it cannot race
/// another PC's save. A guard created while another one is active joins it: its commit
/// does nothing, and if it ends uncommitted the outer commit fails and rolls back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    static bool active();

private:
    bool outermost_ = false;
    bool done_ = false;
};

}  // namespace tovra
