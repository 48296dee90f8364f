// An all-or-nothing group of writes. The constructor begins an immediate
// transaction (the write lock is taken at once, so a busy database fails
// before anything is written); commit() makes the writes permanent; a
// transaction destroyed without commit (an error unwinding, an early return)
// is rolled back, so the file is left as it was before.
#pragma once

namespace quorvel {

class Database;

class Transaction {
public:
    // Raises SqliteError when the write lock cannot be had (after the same
    // busy retries a statement step makes).
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Raises SqliteError when the commit fails; the transaction is then
    // rolled back by the destructor.
    void commit();
    bool committed() const { return committed_; }

private:
    Database& db_;
    bool committed_ = false;
};

}  // namespace quorvel
