/*
 * Seeds a generated wiki database with a hub page that many topic pages link to and a child page
 * with one parent, then times link-table work against a frame goal and a rename goal, printing one
 * row per measure. AddLinkBenchPages writes through raw sqlite3 in one transaction and closes the
 * file. PrintLinkTableFigures then works on an open Database: it drops the link table so the first
 * build is timed from scratch. Every later measure reads that rebuilt table.
 */
#include "AppBenchLinks.h"

#include "GeneratedWiki.h"
#include "Measure.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/LinkTable.h"
#include "wiki/PageRows.h"
#include "wiki/RenamePage.h"

#include <QElapsedTimer>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace quorvel;

// The lookup goal in milliseconds, about one frame at 60 Hz.
constexpr double kFrameMs = 16;
constexpr double kRenameGoalMs = 100;

void Exec(sqlite3* db, const std::string& sql, const char* what)
{
    // With a null callback sqlite3_exec discards any result rows, so this suits only statements
    // whose output is not needed; failures go to CheckSqlite with the label what.
    CheckSqlite(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, what);
}

std::string Quoted(const QString& text)
{
    return "'" + text.toStdString() + "'";  // the bench's titles hold no quote
}

void Row(const char* name, const Timing& t, const char* goal, bool met, const std::string& note = {})
{
    // Timing holds seconds, so multiplying by 1e3 prints milliseconds: a median of 0.0042 s shows
    // as 4.2.
    std::printf("%-36s %9.1f %9.1f   %-22s %-4s %s\n", name, t.best * 1e3, t.median * 1e3, goal,
                met ? "MET" : "MISS", note.c_str());
}

int Count(Database& db, const char* sql)
{
    // Reads only column 0 of the first row, which fits a count(*) query since it always returns
    // one row.
    Statement st(db, sql);
    st.step();
    return st.columnInt(0);
}

}  // namespace

void AddLinkBenchPages(const QString& path, const QString& hubTitle, int linkingPages,
                       const QString& childTitle)
{
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    Exec(db, "BEGIN", "begin");
    const std::string insert = "INSERT INTO WikiPages (WikiWord, Content, CreatedBy, CreatedByDate) VALUES ";
    Exec(db, insert + "(" + Quoted(hubTitle) + ", 'The page many pages link to.', 'writer', 2455600.5)", "hub");
    Exec(db, insert + "(" + Quoted(childTitle) + ", 'A page whose one parent is the last row.', 'writer', 2455600.5)",
         "child");
    // The OFFSET of 200 leaves the first 200 topic pages by wiki_id without a hub link; with fewer
    // than 200 + linkingPages topic pages, fewer pages link.
    Exec(db, "UPDATE WikiPages SET Content = Content || ' [[" + hubTitle.toStdString() +
                 "]]' WHERE wiki_id IN (SELECT wiki_id FROM WikiPages WHERE WikiWord LIKE 'Topic Page %' "
                 "ORDER BY wiki_id LIMIT " + std::to_string(linkingPages) + " OFFSET 200)",
         "hub links");
    // Inserted after every other row, so the child's one parent is the page with the highest
    // wiki_id.
    Exec(db, insert + "('Last Parent Page', '* [[" + childTitle.toStdString() + "]]', 'writer', 2455600.5)",
         "parent");
    Exec(db, "COMMIT", "commit");
    sqlite3_close(db);
}

void PrintLinkTableFigures(Database& db, const QString& hubTitle, const QString& childTitle)
{
    const int pages = Count(db, "SELECT count(*) FROM WikiPages");
    std::printf("\nlink table on %d pages:\n", pages);
    // Removing the table, its triggers and WikiLinksChanged makes the next call build the whole
    // table as on first open.
    db.exec("DROP TRIGGER IF EXISTS WikiLinksInsert; DROP TRIGGER IF EXISTS WikiLinksUpdate;"
            "DROP TRIGGER IF EXISTS WikiLinksDelete; DROP TABLE IF EXISTS WikiLinks;"
            "DROP TABLE IF EXISTS WikiLinksChanged;");
    QElapsedTimer clock;
    clock.start();
    const IndexBuild built = BringLinkTableUpToDate(db);
    Timing build;
    // One run only, so best and median are equal; the per-page figure is best * 1e6 / pages, e.g.
    // 0.5 s over 10,000 pages gives 50 us.
    build.best = build.median = double(clock.nsecsElapsed()) / 1e9;
    const int rows = Count(db, "SELECT count(*) FROM WikiLinks");
    Row("build the table (first open)", build, "shown with progress", built == IndexBuild::Built,
        std::to_string(rows) + " link rows, " + std::to_string(int(build.best * 1e6 / pages)) + " us a page");

    int linking = 0;
    // linking keeps the size from the last run, so the row can show how many pages link to the
    // hub.
    const std::vector<Timing> lookups = TimeRounds(
        {[&] { linking = int(PagesLinkingTo(db, hubTitle).size()); },
         [&] { CountPagesLinkingTo(db, hubTitle); },
         [&] { FindParentId(db, childTitle); }},
        5, 41, 1.0);
    Row("what links here (listing rows)", lookups[0], "<= 16 ms", lookups[0].median * 1e3 <= kFrameMs,
        std::to_string(linking) + " pages");
    Row("pages linking (status bar count)", lookups[1], "<= 16 ms", lookups[1].median * 1e3 <= kFrameMs);
    Row("Up (parent from the table)", lookups[2], "<= 16 ms", lookups[2].median * 1e3 <= kFrameMs,
        "parent " + FindParentId(db, childTitle).toStdString());

    // Another program changed a page: the next use reads it again. The
    // write is outside the clock.
    std::vector<double> rereads;
    for (int round = 0; round < 11; ++round) {
        db.exec("UPDATE WikiPages SET Content = Content || ' ' WHERE wiki_id = 10");
        QElapsedTimer reread;
        reread.start();
        CountPagesLinkingTo(db, hubTitle);
        rereads.push_back(double(reread.nsecsElapsed()) / 1e9);
    }
    std::sort(rereads.begin(), rereads.end());
    Timing reread;
    reread.best = rereads.front();
    // With 11 sorted samples, index 5 is the middle one.
    reread.median = rereads[rereads.size() / 2];
    Row("count after a page changed elsewhere", reread, "<= 16 ms", reread.median * 1e3 <= kFrameMs);

    // Back and forth in each round, so the hub keeps its title.
    const QString renamed = hubTitle + QStringLiteral(" Renamed");
    RenameResult forth;
    // Read once before timing, since both directions of the rename keep the same wiki_id.
    const std::int32_t hub = ReadWikiId(db, hubTitle, true);
    const std::vector<Timing> rename =
        TimeRounds({[&] { forth = RenameWikiPage(db, hub, hubTitle, renamed); },
                    [&] { RenameWikiPage(db, hub, renamed, hubTitle); }},
                   3, 11, 1.0);
    // Only the forward rename stores its result, so the counts come from renaming to the new
    // title.
    Row("rename, links in 500 pages", rename[0], "<= 100 ms", rename[0].median * 1e3 <= kRenameGoalMs,
        std::to_string(forth.rewrittenLinks) + " links in " + std::to_string(forth.rewrittenPages) + " pages");

    std::size_t wanted = 0, orphans = 0;
    const std::vector<Timing> listings = TimeRounds(
        {[&] { wanted = WantedPages(db).size(); }, [&] { orphans = OrphanedPages(db).size(); }}, 3, 5, 0.5);
    Row("wanted pages (whole listing)", listings[0], "-", true, std::to_string(wanted) + " targets");
    Row("orphaned pages (whole listing)", listings[1], "-", true, std::to_string(orphans) + " pages");

    // The floor under the rename: the same pages written with their text
    // unchanged and committed, every trigger on the page rows firing (the
    // search index takes most of it). Last, as it leaves them marked.
    const Timing writes = TimeRounds(
        {[&] {
            db.exec("BEGIN");
            // Content = Content leaves the text as it was but still fires the update triggers, on
            // the same pages whose links point at the hub's lower-cased title.
            Statement touch(db, "UPDATE WikiPages SET Content = Content WHERE wiki_id IN "
                                "(SELECT wiki_id FROM WikiLinks WHERE FoldedTarget = ?1)");
            touch.bindText(1, hubTitle.toLower());
            touch.execute();
            db.exec("COMMIT");
        }},
        3, 11, 1.0)[0];
    Row("the same 500 page writes alone", writes, "-", true, "every trigger on WikiPages, committed");
}
