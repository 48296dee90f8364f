#include "store/Statement.h"

#include "store/Database.h"
#include "store/StoreError.h"

#include <QStringDecoder>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace quorvel {

Statement::Statement(Database& db, const char* sql) : db_(db)
{
    sqlite3* handle = db_.handle();  // opens the connection when closed
    const int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A failed prepare leaves no statement behind, so there is nothing
        // to finalize.
        stmt_ = nullptr;
        throw SqliteError(rc, sqlite3_errmsg(handle), sqlite3_system_errno(handle));
    }
}

// sqlite3_finalize repeats the error of the statement's last step, which
// step() has raised already; the statement is released either way.
Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        {
        sqlite3* db = sqlite3_db_handle(stmt_);
        throw SqliteError(rc, sqlite3_errmsg(db), sqlite3_system_errno(db));
    }
}

void Statement::bindInt(int position, std::int32_t value)
{
    check(sqlite3_bind_int(stmt_, position, value));
}

void Statement::bindDouble(int position, double value)
{
    check(sqlite3_bind_double(stmt_, position, value));
}

void Statement::bindText(int position, const QString& value)
{
    bindUtf8(position, value.toUtf8());
}

void Statement::bindUtf8(int position, const QByteArray& utf8)
{
    // A non-null pointer with length 0 binds a zero-length text, not NULL.
    const char* bytes = utf8.isEmpty() ? "" : utf8.constData();
    check(sqlite3_bind_text(stmt_, position, bytes, static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
}

bool Statement::step()
{
    hasRow_ = false;
    for (int attempt = 1;; ++attempt) {
        lastAttempts_ = attempt;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            hasRow_ = true;
            return true;
        }
        if (rc == SQLITE_DONE)
            return false;
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < kStepAttempts) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepRetryMilliseconds));
            continue;
        }
        {
        sqlite3* db = sqlite3_db_handle(stmt_);
        throw SqliteError(rc, sqlite3_errmsg(db), sqlite3_system_errno(db));
    }
    }
}

void Statement::execute()
{
    while (step()) {
    }
}

std::int32_t Statement::columnInt(int column) const
{
    return hasRow_ ? sqlite3_column_int(stmt_, column) : 0;
}

double Statement::columnDouble(int column) const
{
    return hasRow_ ? sqlite3_column_double(stmt_, column) : 0.0;
}

QByteArray Statement::columnUtf8(int column) const
{
    if (!hasRow_)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int length = sqlite3_column_bytes(stmt_, column);
    return text ? QByteArray(text, length) : QByteArray();
}

QString Statement::columnText(int column) const
{
    // Every character as stored: QString::fromUtf8 would drop a leading
    // byte-order mark, and a save would then write the text without it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(columnUtf8(column));
}

void Statement::reset()
{
    hasRow_ = false;
    // sqlite3_reset repeats the error of the last step, which step() has
    // raised already; the statement is ready for another run either way.
    // sqlite3_clear_bindings always answers SQLITE_OK.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

}  // namespace quorvel
