#include "wiki/LinkTable.h"

#include "store/Database.h"
#include "store/ProgressHandler.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/LinkTargets.h"
#include "wiki/PageLinks.h"
#include "wiki/PageRows.h"
#include "wiki/WikiWordText.h"

#include <QSet>
#include <sqlite3.h>

#include <algorithm>

namespace quorvel {

namespace {

#define QUORVEL_MARK_CHANGED(row)                                                                        \
    "INSERT INTO WikiLinksChanged(wiki_id) SELECT " row ".wiki_id WHERE NOT EXISTS "                     \
    "(SELECT 1 FROM WikiLinksChanged WHERE wiki_id=" row ".wiki_id); "

#define QUORVEL_LINK_TABLE_COLUMNS "(wiki_id INTEGER NOT NULL, Target TEXT NOT NULL, FoldedTarget TEXT NOT NULL)"

// Plain SQL only: the triggers mark, the program reads. A changed page's
// old links stay until it is read again; a deleted page's go at once.
// The indexes come after the rows: sorting them once is much quicker than
// inserting a million rows at random places of an index.
const char* const kLinkTableSql =
    "CREATE TABLE WikiLinks " QUORVEL_LINK_TABLE_COLUMNS ";"
    "CREATE TABLE WikiLinksChanged (wiki_id INTEGER PRIMARY KEY);"
    "CREATE TRIGGER WikiLinksInsert AFTER INSERT ON WikiPages BEGIN " QUORVEL_MARK_CHANGED("new") "END;"
    "CREATE TRIGGER WikiLinksUpdate AFTER UPDATE OF wiki_id, Content ON WikiPages BEGIN "
    QUORVEL_MARK_CHANGED("old") QUORVEL_MARK_CHANGED("new") "END;"
    "CREATE TRIGGER WikiLinksDelete AFTER DELETE ON WikiPages BEGIN "
    "DELETE FROM WikiLinks WHERE wiki_id=old.wiki_id; "
    "DELETE FROM WikiLinksChanged WHERE wiki_id=old.wiki_id; END;"
    "INSERT INTO WikiLinksChanged(wiki_id) SELECT wiki_id FROM WikiPages;";

const char* const kLinkIndexesSql =
    "CREATE INDEX WikiLinksByTarget ON WikiLinks(FoldedTarget, wiki_id);"
    "CREATE INDEX WikiLinksByPage ON WikiLinks(wiki_id);";

const char* const kDropLinkTableSql =
    "DROP TRIGGER IF EXISTS WikiLinksInsert;"
    "DROP TRIGGER IF EXISTS WikiLinksUpdate;"
    "DROP TRIGGER IF EXISTS WikiLinksDelete;"
    "DROP TABLE IF EXISTS WikiLinks;"
    "DROP TABLE IF EXISTS WikiLinksChanged;";

// A read-only file without the table gets one of the connection's own,
// gone when it closes.
const char* const kTemporaryTableSql = "CREATE TEMP TABLE WikiLinks " QUORVEL_LINK_TABLE_COLUMNS ";";
const char* const kTemporaryIndexSql = "CREATE INDEX temp.WikiLinksByTarget ON WikiLinks(FoldedTarget, wiki_id);";

// Pages read between two calls of keepGoing (the first before any).
constexpr int kPagesBetweenChecks = 32;

struct Stopped {};

bool InSchema(Database& db, const char* schemaTable, const char* type, const char* name)
{
    Statement st(db, (QByteArray("SELECT count(*) FROM ") + schemaTable + " WHERE type=?1 AND name=?2").constData());
    st.bindUtf8(1, type);
    st.bindUtf8(2, name);
    st.step();
    return st.columnInt(0) > 0;
}

bool IsReadOnly(Database& db)
{
    return db.isReadOnly() || sqlite3_db_readonly(db.handle(), "main") == 1;
}

// Writes the links of one page: one row per page it links to, with the
// target as first written.
class LinkWriter {
public:
    explicit LinkWriter(Database& db)
        : add_(db, "INSERT INTO WikiLinks(wiki_id, Target, FoldedTarget) VALUES (?1, ?2, ?3)")
    {
    }
    void write(std::int32_t id, const QByteArray& content)
    {
        QSet<QString> keys;
        for (const WrittenLink& link : PageLinksOf(content)) {
            const QString key = LinkKey(link.target);
            if (key.isEmpty() || keys.contains(key))
                continue;
            keys.insert(key);
            add_.reset();
            add_.bindInt(1, id);
            add_.bindText(2, link.target);
            add_.bindText(3, key);
            add_.execute();
        }
    }

private:
    Statement add_;
};

void CheckEvery(int& count, const std::function<bool()>& keepGoing)
{
    if (keepGoing && count++ % kPagesBetweenChecks == 0 && !keepGoing())
        throw Stopped{};
}

// `fresh`: the table was just made and holds no rows to replace.
void ReadChangedPages(Database& db, const std::function<bool()>& keepGoing, bool fresh = false)
{
    std::vector<std::int32_t> ids;
    {
        Statement marked(db, "SELECT wiki_id FROM WikiLinksChanged");
        while (marked.step())
            ids.push_back(marked.columnInt(0));
    }
    if (ids.empty())
        return;
    Statement read(db, "SELECT Content FROM WikiPages WHERE wiki_id=?");
    Statement drop(db, "DELETE FROM WikiLinks WHERE wiki_id=?");
    LinkWriter writer(db);
    int count = 0;
    for (const std::int32_t id : ids) {
        CheckEvery(count, keepGoing);
        if (!fresh) {
            drop.reset();
            drop.bindInt(1, id);
            drop.execute();
        }
        read.reset();
        read.bindInt(1, id);
        if (read.step())
            writer.write(id, read.columnUtf8(0));
    }
    db.exec("DELETE FROM WikiLinksChanged");
}

void BuildTemporaryTable(Database& db, const std::function<bool()>& keepGoing)
{
    db.exec(kTemporaryTableSql);
    Statement pages(db, "SELECT wiki_id, Content FROM WikiPages");
    LinkWriter writer(db);
    int count = 0;
    while (pages.step()) {
        CheckEvery(count, keepGoing);
        writer.write(pages.columnInt(0), pages.columnUtf8(1));
    }
    db.exec(kTemporaryIndexSql);
}

bool HasTemporaryTable(Database& db)
{
    return InSchema(db, "sqlite_temp_master", "table", "WikiLinks");
}

int CountMarkedPages(Database& db, int atMost)
{
    Statement st(db, "SELECT count(*) FROM (SELECT 1 FROM WikiLinksChanged LIMIT ?1)");
    st.bindInt(1, atMost);
    st.step();
    return st.columnInt(0);
}

bool HasChangedPages(Database& db)
{
    return CountMarkedPages(db, 1) > 0;
}

std::vector<LinkingPage> ReadLinkingPages(Statement& st)
{
    std::vector<LinkingPage> pages;
    while (st.step())
        pages.push_back({st.columnInt(0), st.columnText(1)});
    return pages;
}

}  // namespace

namespace {

// False when there is no table to answer from (never built, or its build
// was cancelled or failed): the queries then answer nothing. A missing
// table is never built here, as that is long work that only a caller
// showing the progress box may start; pages marked changed are read again.
bool ReadyToAnswer(Database& db)
{
    if (!LinkTableUsable(db))
        return false;
    const IndexBuild state = BringLinkTableUpToDate(db);
    return state == IndexBuild::Present || state == IndexBuild::Built;
}

}  // namespace

int PagesToReadAgain(Database& db, int atMost)
{
    if (IsReadOnly(db) || !LinkTablePresent(db))
        return 0;
    return CountMarkedPages(db, atMost);
}

bool LinkTableUpToDate(Database& db)
{
    return LinkTableUsable(db) && PagesToReadAgain(db, 1) == 0;
}

bool LinkTablePresent(Database& db)
{
    return InSchema(db, "sqlite_master", "table", "WikiLinks") &&
           InSchema(db, "sqlite_master", "table", "WikiLinksChanged") &&
           InSchema(db, "sqlite_master", "index", "WikiLinksByTarget") &&
           InSchema(db, "sqlite_master", "index", "WikiLinksByPage") &&
           InSchema(db, "sqlite_master", "trigger", "WikiLinksInsert") &&
           InSchema(db, "sqlite_master", "trigger", "WikiLinksUpdate") &&
           InSchema(db, "sqlite_master", "trigger", "WikiLinksDelete");
}

bool LinkTableUsable(Database& db)
{
    return LinkTablePresent(db) || InSchema(db, "sqlite_temp_master", "table", "WikiLinks");
}

IndexBuild BringLinkTableUpToDate(Database& db, const std::function<bool()>& keepGoing)
{
    sqlite3* handle = db.handle();
    const bool ownTransaction = sqlite3_get_autocommit(handle) != 0;
    try {
        const bool present = LinkTablePresent(db);
        const bool readOnly = IsReadOnly(db);
        if (readOnly && (present || HasTemporaryTable(db)))
            return IndexBuild::Present;
        if (present && !HasChangedPages(db))
            return IndexBuild::Present;
        const ProgressHandlerScope progress(handle, keepGoing);
        if (ownTransaction)
            db.exec(readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
        try {
            if (readOnly) {
                // The connection's own copy, made in one transaction so
                // that a cancelled build leaves none behind.
                BuildTemporaryTable(db, keepGoing);
            } else if (!present) {
                // A half-made set (a trigger dropped by hand) is made whole.
                db.exec(kDropLinkTableSql);
                db.exec(kLinkTableSql);
                ReadChangedPages(db, keepGoing, true);
                db.exec(kLinkIndexesSql);
            } else {
                ReadChangedPages(db, keepGoing);
            }
            if (ownTransaction)
                db.exec("COMMIT");
        } catch (...) {
            if (ownTransaction && !sqlite3_get_autocommit(handle))
                sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return present ? IndexBuild::Present : IndexBuild::Built;
    } catch (const Stopped&) {
        return IndexBuild::Cancelled;
    } catch (const SqliteError& error) {
        if (!ownTransaction)
            throw;
        return error.code() == SQLITE_INTERRUPT ? IndexBuild::Cancelled : IndexBuild::Failed;
    } catch (const StoreError&) {
        if (!ownTransaction)
            throw;
        return IndexBuild::Failed;
    }
}

void UpdateLinksOfChangedPages(Database& db)
{
    if (!IsReadOnly(db) && LinkTablePresent(db) && HasChangedPages(db))
        ReadChangedPages(db, {});
}

void MoveRenamedLinks(Database& db, const QString& oldTitle, const QString& newTitle)
{
    const QString newTarget = TrimWikiWord(newTitle);
    if (newTarget.endsWith(u']') || newTarget.startsWith(u'#') || !LinkIsWikiWord(newTarget)) {
        UpdateLinksOfChangedPages(db);
        return;
    }
    Statement add(db,
                  "INSERT INTO WikiLinks(wiki_id, Target, FoldedTarget) "
                  "SELECT wiki_id, ?2, ?3 FROM WikiLinks AS Old WHERE FoldedTarget = ?1 "
                  "AND wiki_id IN (SELECT wiki_id FROM WikiLinksChanged) "
                  "AND NOT EXISTS (SELECT 1 FROM WikiLinks WHERE wiki_id = Old.wiki_id AND FoldedTarget = ?3)");
    add.bindText(1, LinkKey(oldTitle));
    add.bindText(2, newTarget);
    add.bindText(3, LinkKey(newTarget));
    add.execute();
    if (LinkKey(oldTitle) != LinkKey(newTarget)) {
        Statement drop(db,
                       "DELETE FROM WikiLinks WHERE FoldedTarget = ?1 "
                       "AND wiki_id IN (SELECT wiki_id FROM WikiLinksChanged)");
        drop.bindText(1, LinkKey(oldTitle));
        drop.execute();
    } else {
        // The same name in other letters: the links now read as typed.
        Statement retype(db,
                         "UPDATE WikiLinks SET Target = ?2 WHERE FoldedTarget = ?1 "
                         "AND wiki_id IN (SELECT wiki_id FROM WikiLinksChanged)");
        retype.bindText(1, LinkKey(oldTitle));
        retype.bindText(2, newTarget);
        retype.execute();
    }
    db.exec("DELETE FROM WikiLinksChanged");
}

std::vector<LinkingPage> PagesLinkingTo(Database& db, const QString& title)
{
    if (!ReadyToAnswer(db))
        return {};
    Statement st(db,
                 "SELECT WikiPages.wiki_id, WikiPages.WikiWord FROM WikiLinks "
                 "JOIN WikiPages ON WikiPages.wiki_id = WikiLinks.wiki_id "
                 "WHERE WikiLinks.FoldedTarget = ?1 "
                 "ORDER BY WikiPages.WikiWord COLLATE NOCASE, WikiPages.wiki_id");
    st.bindText(1, LinkKey(title));
    return ReadLinkingPages(st);
}

int CountPagesLinkingTo(Database& db, const QString& title)
{
    if (!ReadyToAnswer(db))
        return 0;
    Statement st(db, "SELECT count(*) FROM WikiLinks WHERE FoldedTarget = ?1");
    st.bindText(1, LinkKey(title));
    st.step();
    return st.columnInt(0);
}

qint64 FirstPageLinkingTo(Database& db, const QString& title)
{
    if (!ReadyToAnswer(db))
        return 0;
    Statement st(db, "SELECT min(wiki_id) FROM WikiLinks WHERE FoldedTarget = ?1");
    st.bindText(1, LinkKey(title));
    st.step();
    return st.columnInt(0);
}

std::vector<qint64> IdsOfPagesLinkingTo(Database& db, const QString& title)
{
    if (!ReadyToAnswer(db))
        return {};
    Statement st(db, "SELECT wiki_id FROM WikiLinks WHERE FoldedTarget = ?1 ORDER BY wiki_id");
    st.bindText(1, LinkKey(title));
    std::vector<qint64> ids;
    while (st.step())
        ids.push_back(st.columnInt(0));
    return ids;
}

std::vector<WantedPage> WantedPages(Database& db)
{
    if (!ReadyToAnswer(db))
        return {};
    QSet<QString> titles;
    {
        Statement st(db, "SELECT WikiWord FROM WikiPages");
        while (st.step())
            titles.insert(LinkKey(st.columnText(0)));
    }
    // The keys and counts come from the target index alone; the target as
    // written is looked up only for the few that are missing.
    std::vector<WantedPage> wanted;
    Statement keys(db, "SELECT FoldedTarget, count(*) FROM WikiLinks GROUP BY FoldedTarget");
    Statement written(db, "SELECT min(Target) FROM WikiLinks WHERE FoldedTarget = ?1");
    while (keys.step()) {
        const QString key = keys.columnText(0);
        if (titles.contains(key))
            continue;
        written.reset();
        written.bindText(1, key);
        written.step();
        const QString target = written.columnText(0);
        // A link's "%" and "_" match like the window's title lookup.
        if ((target.contains(u'%') || target.contains(u'_')) && ReadWikiId(db, target, false) != 0)
            continue;
        wanted.push_back({target, keys.columnInt(1)});
    }
    std::sort(wanted.begin(), wanted.end(), [](const WantedPage& a, const WantedPage& b) {
        if (a.wantedBy != b.wantedBy)
            return a.wantedBy > b.wantedBy;
        const int byCase = a.target.compare(b.target, Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : a.target < b.target;
    });
    return wanted;
}

std::vector<LinkingPage> OrphanedPages(Database& db)
{
    if (!ReadyToAnswer(db))
        return {};
    // One seek of the target index per page, stopped at the first link
    // from another page (a page that only links to itself is reached from
    // nowhere else). The special pages are reached from the tool bar.
    Statement linked(db, "SELECT EXISTS (SELECT 1 FROM WikiLinks WHERE FoldedTarget = ?1 AND wiki_id <> ?2)");
    Statement st(db,
                 "SELECT wiki_id, WikiWord FROM WikiPages WHERE wiki_id > 3 "
                 "ORDER BY WikiWord COLLATE NOCASE, wiki_id");
    std::vector<LinkingPage> orphans;
    while (st.step()) {
        const qint64 id = st.columnInt(0);
        const QString title = st.columnText(1);
        linked.reset();
        linked.bindText(1, LinkKey(title));
        linked.bindInt(2, std::int32_t(id));
        linked.step();
        if (linked.columnInt(0) == 0)
            orphans.push_back({id, title});
    }
    return orphans;
}

}  // namespace quorvel
