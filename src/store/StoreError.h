// Errors raised by the store. Nothing below the window catches them: they
// end the user's action and reach the application's top-level handler,
// which shows what() in an error box.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed SQLite call. The message reads "SQLite Error %d - %s" with
// SQLite's result code and message text. `systemErrno` is the operating
// system's error number behind it (a full disk, a read-only file system),
// 0 when the failure did not come from the file system; it lets the user be
// told the cause in plain words.
class SqliteError : public StoreError {
public:
    SqliteError(int code, const std::string& message, int systemErrno = 0);
    int code() const { return code_; }
    int systemErrno() const { return systemErrno_; }
    // SQLite's own message, without the "SQLite Error %d - " in front.
    const std::string& sqliteMessage() const { return sqliteMessage_; }

private:
    int code_;
    int systemErrno_;
    std::string sqliteMessage_;
};

// A file that could not be created or written.
class FileError : public StoreError {
public:
    using StoreError::StoreError;
};

}  // namespace quorvel
