#include "store/Database.h"

#include "store/FoldedCase.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/TitleIndex.h"

#include <sqlite3.h>

#include <utility>

namespace quorvel {

Database::Database(QString fileName) : fileName_(std::move(fileName)) {}

Database::~Database() { close(); }

void Database::open()
{
    if (db_)
        return;
    const QByteArray path = fileName_.toUtf8();
    sqlite3* db = nullptr;
    // Read-write (or read-only when asked) without create: the file must
    // exist already.
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int systemErrno = db ? sqlite3_system_errno(db) : 0;
        // A handle that failed to open holds no statement, so closing it
        // cannot fail; the open error is what the caller needs to see.
        sqlite3_close(db);
        throw SqliteError(rc, message + " \"" + path.toStdString() + "\"", systemErrno);
    }
    db_ = db;
    // Searches match titles and texts with case folded for every script.
    RegisterFoldedLike(db_);
    // SQLite reads the file lazily; read the schema now so that a damaged
    // file or one that is no database is reported when the connection
    // opens, not at some later action. The read changes nothing on disk.
    try {
        Statement probe(*this, "SELECT count(*) FROM sqlite_master");
        probe.step();
    } catch (...) {
        close();
        throw;
    }
    // Finding pages by title must not read every page; a file that cannot
    // take the index now still opens.
    EnsureTitleIndex(db_, indexBuildProgress_);
}

void Database::close() noexcept
{
    if (!db_)
        return;
    // Every statement is finalized by its owner, so the handle is released
    // at once. close_v2 always answers SQLITE_OK: should a statement still
    // be open, the handle is released when that statement is finalized
    // instead of being leaked, so its result carries nothing to check.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* Database::handle()
{
    open();
    return db_;
}

int Database::changes()
{
    return sqlite3_changes(handle());
}

std::int64_t Database::lastInsertRowId()
{
    return sqlite3_last_insert_rowid(handle());
}

void Database::exec(const char* sql)
{
    sqlite3* db = handle();
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc, message, sqlite3_system_errno(db));
    }
}

}  // namespace quorvel
