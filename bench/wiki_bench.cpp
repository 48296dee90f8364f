// Speed of the wiki search and the generated listings on a generated wiki of
// 10,000 pages of about 2 KB each with links between them: a search of
// titles and contents that hits 100 pages, searches that hit none, the
// recent-changes list and the What's New log with 50 entries. Each figure
// covers the query, the listing text and its composition into the HTML
// document the viewer loads (conversion included); the window's own display
// is not part of it. Beside it, the bare SQLite scan with the same statement
// and bindings, and its share of the whole. Prints figures, asserts nothing.
//
//   quorvel_wiki_bench            generate the wiki in a temporary folder and run
//   quorvel_wiki_bench --pages N  the same with N pages
#include "GeneratedWiki.h"
#include "Measure.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"
#include "wiki/SearchPattern.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quorvel;

constexpr int kDefaultPages = 10000;
constexpr double kGoalMs = 100;

// The HTML document the viewer would load for a generated page.
size_t Compose(const GeneratedPage& page)
{
    QByteArray body;
    if (ConvertMarkup(PageMarkup(page.title, page.wikiId, page.text).toUtf8(), HtmlOutputFormat(),
                      body)
        != MarkupOk)
        return 0;
    return size_t(BuildPageDocument(HeadingLine(page.title), page.wikiId, body).size());
}

struct Operation {
    const char* name;
    std::function<size_t()> whole;  // query, listing, composition; returns bytes shown
    std::function<int()> bare;      // the statement alone; returns rows taken
};

Operation SearchOperation(const char* name, Database& db, const QString& text)
{
    return {name,
            [&db, text] {
                const std::optional<GeneratedPage> page = WikiSearch(db, text, true);
                return page ? Compose(*page) : size_t(0);
            },
            [&db, text] {
                const QByteArray pattern = SearchPattern(text).toUtf8();
                return BareScan(db, WikiSearchStatement(text, true), {pattern, pattern}, {},
                                kSearchHitLimit);
            }};
}

}  // namespace

int main(int argc, char** argv)
{
    int pages = kDefaultPages;
    if (argc == 3 && std::strcmp(argv[1], "--pages") == 0)
        pages = std::max(kLogEntryPages + kMarkedPages, std::atoi(argv[2]));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quorvel.db3"));
    GenerateWiki(path, pages, WikiStart::Empty);
    Database db(path);
    std::printf("wiki: %d pages, %.1f MB file, %d daily log entries, %d pages holding \"%s\"\n",
                pages, double(QFileInfo(path).size()) / 1e6, kLogEntryPages, kMarkedPages,
                kMarkerWord);

    std::vector<Operation> operations = {
        SearchOperation("search, 100 hits", db, QString::fromLatin1(kMarkerWord)),
        SearchOperation("search, no hit", db, QStringLiteral("xylophone")),
        SearchOperation("search, two words, no hit", db, QStringLiteral("xylo phone")),
        {"recent changes (100)",
         [&db] { return Compose(*RecentChangesPage(db)); },
         [&db] {
             return BareScan(db, WikiSearchStatement(kRecentChangesText, true), {},
                             {kJulianOfDateTimeZero, kJulianOfDateTimeZero}, kSearchHitLimit);
         }},
        {"What's New (50 entries)",
         [&db] { return Compose(WhatsNewPage(db)); },
         [&db] {
             return BareScan(db, kWhatsNewStatement, {QByteArray(kWhatsNewTitlePattern)}, {},
                             kWhatsNewEntryLimit);
         }},
    };

    std::printf("%-27s %23s %23s %11s %5s %5s\n", "", "whole (ms)", "bare SQLite (ms)",
                "bare share", "rows", "goal");
    std::printf("%-27s %7s %7s %7s %7s %7s %7s %5s %5s\n", "operation", "best", "median", "cpu",
                "best", "median", "cpu", "cpu", "");
    for (Operation& op : operations) {
        const int rows = op.bare();
        const size_t bytes = op.whole();
        const std::vector<Timing> t = TimeRounds({op.whole, [&op] { op.bare(); }}, 5, 40, 2.0);
        const Timing& whole = t[0];
        const Timing& bare = t[1];
        std::printf("%-27s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %4.0f%% %5d %5s  %zu bytes shown\n",
                    op.name, whole.best * 1e3, whole.median * 1e3, whole.bestCpu * 1e3,
                    bare.best * 1e3, bare.median * 1e3, bare.bestCpu * 1e3,
                    whole.bestCpu > 0 ? 100.0 * bare.bestCpu / whole.bestCpu : 0.0, rows,
                    whole.best * 1e3 < kGoalMs ? "PASS" : "MISS", bytes);
    }
    std::printf("whole: query, listing text and its composition into the viewer's HTML document "
                "(the window's display not included); bare: the same statement and bindings "
                "stepped alone on the same connection; cpu: best processor time of one run "
                "(steadier on a shared machine); bare share: bare cpu / whole cpu. Goal: whole "
                "under %.0f ms.\n",
                kGoalMs);
    return 0;
}
