/*
 * Builds a SqliteError whose what() text joins SQLite's code and message, while keeping both and
 * the system error number for callers.
 */
#include "store/StoreError.h"

namespace quorvel {

namespace {
std::string FormatSqliteMessage(int code, const std::string& message)
{
    // Code 1 with "no such table: X" gives "SQLite Error 1 - no such table: X".
    return "SQLite Error " + std::to_string(code) + " - " + message;
}
}  // namespace

SqliteError::SqliteError(int code, const std::string& message, int systemErrno)
    : StoreError(FormatSqliteMessage(code, message)),
      code_(code),
      systemErrno_(systemErrno),
      sqliteMessage_(message)
{
}

}  // namespace quorvel
