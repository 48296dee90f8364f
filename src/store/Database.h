// The one connection to the wiki file. It is created with the file's path and
// opened later; it opens read-write without the create flag, so the file must
// already exist. Statements prepared while it is closed open it first, so
// every action reports the same file-open error while the file stays
// unopenable.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

struct sqlite3;

namespace quorvel {

class Database {
public:
    explicit Database(QString fileName);
    ~Database();  // closes
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file if not open yet. Raises SqliteError on failure (the
    // handle is released again, the connection stays closed).
    void open();
    // Closes the connection; SQLite rolls back a transaction still open.
    // Never raises, so destructors may call it.
    void close() noexcept;
    bool isOpen() const { return db_ != nullptr; }
    // Opens read-only from the next open on (another program holds the
    // wiki for changes).
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    const QString& fileName() const { return fileName_; }
    // Asked every few milliseconds while an opening builds the title index
    // the file lacks (the only work an opening may take long for); false
    // stops the build and leaves the file as it was. Empty: never asked.
    void setIndexBuildProgress(std::function<bool()> keepGoing) { indexBuildProgress_ = std::move(keepGoing); }

    // The open handle; opens first when closed.
    sqlite3* handle();
    // The handle while open, else null; never opens (for destructors, which
    // must not raise or touch the file again).
    sqlite3* handleIfOpen() const noexcept { return db_; }

    // Rows changed by the last INSERT, UPDATE or DELETE on this connection.
    int changes();
    // The rowid of the last row inserted on this connection (0 before any).
    std::int64_t lastInsertRowId();

    // Runs one or more statements without parameters or rows (schema
    // changes, pragmas, VACUUM). Raises SqliteError on failure.
    void exec(const char* sql);

private:
    QString fileName_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::function<bool()> indexBuildProgress_;
};

}  // namespace quorvel
