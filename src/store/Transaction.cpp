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
    // Never reopens and never raises: a closed connection has no
    // transaction left (closing rolled it back). Only a transaction still
    // open needs rolling back: SQLite may already have rolled it back
    // itself after some errors (a full disk).
    sqlite3* handle = db_.handleIfOpen();
    if (!handle || sqlite3_get_autocommit(handle))
        return;
    // Should ROLLBACK itself fail, closing the connection rolls the writes
    // back all the same and leaves no transaction open for the next
    // statement, which reopens the file.
    if (sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        db_.close();
}

void Transaction::commit()
{
    Statement end(db_, "COMMIT");
    end.execute();
    committed_ = true;
}

}  // namespace quorvel
