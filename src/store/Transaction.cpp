#include "store/Transaction.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <sqlite3.h>

namespace quorvel {

Transaction::Transaction(Database& db) : db_(db)
{
    Statement begin(db_, "BEGIN IMMEDIATE");
    begin.execute();
}

Transaction::~Transaction()
{
    if (committed_)
        return;
    // Only a transaction still open needs rolling back: SQLite may already
    // have rolled it back itself after some errors (a full disk).
    sqlite3* handle = db_.handle();
    if (!sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    Statement end(db_, "COMMIT");
    end.execute();
    committed_ = true;
}

}  // namespace quorvel
