// Shared pieces of the page-management tests: a second connection holding
// the write lock, and a wiki with the three special pages.
#pragma once

#include "support/WikiFixture.h"

#include <sqlite3.h>

namespace quorvel::test {

// Another program writing to the wiki: holds the write lock (BEGIN
// IMMEDIATE) until release() or destruction.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { release(); }
    void release()
    {
        if (!db_)
            return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// An empty wiki holding Home, Sandbox and What's New as pages 1 to 3.
inline void AddSpecialPages(WikiFile& wiki)
{
    wiki.add(PageSeed(QStringLiteral("Home"), QStringLiteral("[[Sandbox]]")).withId(1));
    wiki.add(PageSeed(QStringLiteral("Sandbox"), QStringLiteral("box")).withId(2));
    wiki.add(PageSeed(QStringLiteral("What's New"), QStringLiteral("\n")).withId(3));
}

// Every page of the wiki file at `path` as "id|title|text|updated by|updated
// date" lines, to show that nothing at all changed or that a copy holds the
// same pages.
inline QString AllPages(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(
                  db,
                  "SELECT group_concat(line, char(10)) FROM (SELECT wiki_id || '|' || WikiWord || "
                  "'|' || Content || '|' || ifnull(UpdatedBy,'-') || '|' || "
                  "ifnull(UpdatedByDate,'-') AS line FROM WikiPages ORDER BY wiki_id)",
                  -1, &st, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    QString pages;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        pages = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return pages;
}

inline QString AllPages(WikiFile& wiki) { return AllPages(wiki.path()); }

}  // namespace quorvel::test
