// The indexes on a large generated wiki: what building them costs (time and
// file size against the text they index) and what they give: each action
// beside the plain statement it replaces, both timed in the same rounds,
// interleaved, with medians, the ratio and the goal. Prints figures,
// asserts nothing.
//
//   quorvel_index_bench --pages N [--cache FOLDER]
//
// The generated wiki (N pages of about 2 KB, one history row per page and
// 200 for one page) is kept in FOLDER (default /tmp) as
// quorvel-index-bench-N.db3 and reused by later runs: generating 100,000
// pages takes minutes on a busy machine. Each run works on a copy.
#include "GeneratedWiki.h"
#include "Measure.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "store/SearchIndex.h"
#include "wiki/FoldedTitles.h"
#include "wiki/PageHistoryRows.h"
#include "wiki/PageRows.h"
#include "wiki/SearchPattern.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace quorvel;

constexpr int kHistoryPage = 10;
constexpr int kHistoryPageRows = 200;

void Exec(const QString& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    CheckSqlite(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
    sqlite3_close(db);
}

// One history row for every page, and many for one page: page history then
// has to find a page's rows among as many rows as there are pages. Also one
// Greek title.
void AddHistory(const QString& path)
{
    Exec(path, "INSERT INTO WikiPagesHx (wiki_id, WikiWord, Content, UpdatedBy, UpdatedByDate) "
               "SELECT wiki_id, WikiWord, substr(Content, 1, 500), 'bench', CreatedByDate FROM WikiPages;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
               + std::to_string(kHistoryPageRows)
               + ") INSERT INTO WikiPagesHx (wiki_id, WikiWord, Content, UpdatedBy, UpdatedByDate) "
                 "SELECT " + std::to_string(kHistoryPage) + ", 'x', 'old text', 'bench', 2455578.5 + i FROM n;"
                 // One title beyond ASCII, for the link that writes it in other capitals.
                 "INSERT INTO WikiPages (WikiWord, Content, CreatedBy, CreatedByDate) "
                 "VALUES ('Ωμέγα Σελίδα', 'A Greek page.', 'bench', 2455578.5);");
}

double Scalar(Database& db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    CheckSqlite(sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr), db.handle(), sql);
    sqlite3_step(st);
    const double value = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return value;
}

struct Pair {
    const char* name;
    std::function<void()> action;  // the program's own operation
    std::function<void()> bare;    // the plain statement, scanning
    const char* goal;
    std::function<bool(double actionMs, double bareMs)> meets;
};

bool WithinTenthOfScan(double actionMs, double bareMs) { return actionMs <= 0.1 * bareMs; }
bool WithinFrame(double actionMs, double) { return actionMs <= 16.0; }

Pair Search(const char* name, Database& db, const QString& text, bool contents)
{
    return {name,
            [&db, text, contents] { WikiSearch(db, text, contents); },
            [&db, text, contents] {
                // The plain statement as on a wiki without any index.
                std::string sql = WikiSearchStatement(text, contents);
                sql.replace(sql.find("FROM WikiPages"), 14, "FROM WikiPages NOT INDEXED");
                const QByteArray pattern = SearchPattern(text).toUtf8();
                BareScan(db, sql.c_str(), {pattern, pattern}, {}, kSearchHitLimit);
            },
            "<= 0.1 x scan", WithinTenthOfScan};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int pages = 100000;
    QString cache = QStringLiteral("/tmp");
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pages") == 0)
            pages = std::max(kLogEntryPages + kMarkedPages, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cache") == 0)
            cache = QString::fromLocal8Bit(argv[i + 1]);
    }
    const QString generated = cache + QStringLiteral("/quorvel-index-bench-%1.db3").arg(pages);
    if (!QFileInfo::exists(generated)) {
        std::printf("generating %d pages into %s (once)...\n", pages, qPrintable(generated));
        std::fflush(stdout);
        const QString partial = generated + QStringLiteral(".part");
        QFile::remove(partial);
        GenerateWiki(partial, pages, WikiStart::Empty);
        AddHistory(partial);
        QFile::rename(partial, generated);
    }
    const QString path = cache + QStringLiteral("/quorvel-index-bench-%1-run.db3").arg(pages);
    QFile::remove(path);
    QFile::copy(generated, path);

    const qint64 bareSize = QFileInfo(path).size();
    Database db(path);
    QElapsedTimer clock;
    clock.start();
    db.open();  // the title index is made here
    const double titleIndexMs = clock.nsecsElapsed() / 1e6;
    const qint64 titledSize = QFileInfo(path).size();
    const double textBytes = Scalar(db, "SELECT sum(length(CAST(Content AS BLOB)) + "
                                        "length(CAST(WikiWord AS BLOB))) FROM WikiPages");
    clock.restart();
    const IndexBuild built = BuildMissingIndexes(db, [] { return true; });
    const double buildMs = clock.nsecsElapsed() / 1e6;
    const qint64 indexedSize = QFileInfo(path).size();
    std::printf("wiki: %d pages, %.1f MB of title and page text, file %.1f MB (%.1f MB with the title index, "
                "made in %.0f ms)\n",
                pages, textBytes / 1e6, bareSize / 1e6, titledSize / 1e6, titleIndexMs);
    std::printf("indexes %s in %.1f s; file %.1f MB: +%.1f MB, %.2f x the text (goal <= 1.5 x)\n",
                built == IndexBuild::Built ? "built" : "NOT built", buildMs / 1e3, indexedSize / 1e6,
                (indexedSize - titledSize) / 1e6, (indexedSize - titledSize) / textBytes);

    const std::vector<Pair> pairs = {
        Search("search, 100 hits", db, QString::fromLatin1(kMarkerWord), true),
        Search("search, no hit", db, QStringLiteral("xylophone"), true),
        Search("search, two words, no hit", db, QStringLiteral("xylo phone"), true),
        Search("search, Greek word, no hit", db, QStringLiteral("ωμέγα"), true),
        Search("search, common runs, no hit", db, QStringLiteral("\"kalo mine ro\""), true),
        Search("search, titles only", db, QStringLiteral("page 777"), false),
        {"recent changes (100)", [&db] { RecentChangesPage(db); },
         [&db] {
             BareScan(db,
                      "SELECT WikiWord,CreatedByDate,UpdatedByDate FROM WikiPages NOT INDEXED WHERE "
                      "CreatedByDate >? OR UpdatedByDate >? ORDER BY UpdatedByDate DESC;",
                      {}, {kJulianOfDateTimeZero, kJulianOfDateTimeZero}, kSearchHitLimit);
         },
         "<= 16 ms", WithinFrame},
        {"What's New (50 entries)", [&db] { WhatsNewListing(db); },
         [&db] {
             BareScan(db, "SELECT WikiWord FROM WikiPages NOT INDEXED WHERE WikiWord LIKE? ORDER BY CreatedByDate DESC;",
                      {QByteArray("News$_%")}, {}, 50);
         },
         "<= 16 ms", WithinFrame},
        {"page history (200 rows)", [&db] { ReadHistoryRows(db, kHistoryPage); },
         [&db] {
             BareScan(db, "SELECT id FROM WikiPagesHx NOT INDEXED WHERE wiki_id=? ORDER BY UpdatedByDate DESC;",
                      {QByteArray::number(kHistoryPage)}, {}, 50);
         },
         "<= 16 ms", WithinFrame},
        {"link to a Greek title", [&db] { ReadPageByWord(db, QStringLiteral("ωμέγα σελίδα")); },
         [&db] {
             BareScan(db, "SELECT wiki_id FROM WikiPages NOT INDEXED WHERE WikiWord LIKE?",
                      {QStringLiteral("ωμέγα σελίδα").toUtf8()}, {}, 1);
         },
         "<= 16 ms", WithinFrame},
        {"Go To completion \"topic page 4\"",
         [&db] { TitleCompletions(db, QStringLiteral("topic page 4")); },
         [&db] {
             BareScan(db, "SELECT WikiWord FROM WikiPages NOT INDEXED WHERE WikiWord LIKE? LIMIT 12",
                      {QByteArray("topic page 4%")}, {}, 12);
         },
         "<= 16 ms", WithinFrame},
    };
    std::printf("\n%-34s %10s %10s %8s %14s\n", "action (median of interleaved runs)", "index ms", "scan ms",
                "ratio", "goal");
    for (const Pair& pair : pairs) {
        const std::vector<Timing> t = TimeRounds({pair.action, pair.bare}, 3, 15, 3.0);
        const double actionMs = t[0].median * 1e3;
        const double bareMs = t[1].median * 1e3;
        std::printf("%-34s %10.2f %10.2f %8.3f %9s %s\n", pair.name, actionMs, bareMs, actionMs / bareMs, pair.goal,
                    pair.meets(actionMs, bareMs) ? "PASS" : "MISS");
        std::fflush(stdout);
    }
    std::printf("index ms: the program's operation on the indexed file; scan ms: the plain statement "
                "with every index left out, on the same file, in the same rounds.\n");
    QFile::remove(path);
    return 0;
}
