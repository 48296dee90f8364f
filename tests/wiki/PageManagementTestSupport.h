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

// Every page as "id|title|text|updated by|updated date" lines, to show that
// nothing at all changed.
inline QString AllPages(WikiFile& wiki)
{
    return wiki.scalar(
        "SELECT group_concat(line, char(10)) FROM (SELECT wiki_id || '|' || WikiWord || '|' || "
        "Content || '|' || ifnull(UpdatedBy,'-') || '|' || ifnull(UpdatedByDate,'-') AS line "
        "FROM WikiPages ORDER BY wiki_id)");
}

}  // namespace quorvel::test
