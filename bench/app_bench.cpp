// The program as a user meets it on a large wiki: the main window (offscreen)
// on the template wiki with 10,000 generated pages of about 2 KB with links
// between them, plus large pages of 1 and 2 MB. Each figure is taken with
// in-process timers around what one user action runs, up to the viewer
// having laid the new document out and painted it, and printed beside its
// goal. Prints figures, asserts nothing.
//
//   quorvel_app_bench              the whole benchmark
//   quorvel_app_bench --pages N    the same on N generated pages
//   quorvel_app_bench --large-only only the large pages (for profiling)
#include "AppBenchLinks.h"
#include "GeneratedWiki.h"
#include "LargePages.h"
#include "Measure.h"

#include "app/MainWindowTestAccess.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Resources.h"
#include "support/ScriptedPrompter.h"
#include "wiki/BackupDatabase.h"
#include "wiki/CompactDatabase.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDisplay.h"
#include "wiki/PageDocument.h"
#include "wiki/PageHistoryRows.h"
#include "wiki/PageRows.h"
#include "wiki/RenamePage.h"
#include "wiki/SearchPattern.h"
#include "store/Dates.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace quorvel::markup;

namespace {

using namespace quorvel;

constexpr int kDefaultPages = 10000;
constexpr int kHistoryRows = 60;      // more than the 50 the list shows
constexpr int kHubLinkingPages = 500;  // pages whose links a rename rewrites
const char* const kHubTitle = "Hub Page";
// Up from this page finds its parent only in the last row of the table, so
// it scans every page's text.
const char* const kLateChildTitle = "Late Child Page";
const char* const kLateParentTitle = "Late Parent Page";
constexpr double kFrameMs = 16;

double Ms(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Waits until the viewer has laid out its whole document and painted what
// is in view: the end of "show".
void FinishDisplay(TfrmMain& window)
{
    window.NewHtmlOutput->FinishLoading();
    QTextDocument* document = window.NewHtmlOutput->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    window.NewHtmlOutput->viewport()->repaint();
    QApplication::processEvents();
}

// Best and median of `rounds` runs of `work`, in milliseconds.
struct Figure {
    double best = 0;
    double median = 0;
};

// `prepare`, when given, runs before each round outside the clock.
Figure Time(int rounds, const std::function<void()>& work,
            const std::function<void()>& prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(Ms(clock));
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

void PrintRow(const char* name, const Figure& f, const std::string& goal, bool met,
              const std::string& note = {})
{
    std::printf("%-34s %9.1f %9.1f   %-22s %-4s %s\n", name, f.best, f.median, goal.c_str(),
                met ? "MET" : "MISS", note.c_str());
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::int32_t InsertPage(sqlite3* db, const std::string& title, const std::string& text)
{
    sqlite3_stmt* st = nullptr;
    CheckSqlite(sqlite3_prepare_v2(db,
                                   "INSERT INTO WikiPages (WikiWord, Content, CreatedBy, CreatedByDate) "
                                   "VALUES (?,?,'writer',2455600.5)",
                                   -1, &st, nullptr),
                db, "prepare");
    sqlite3_bind_text(st, 1, title.data(), int(title.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
    CheckSqlite(sqlite3_step(st), db, "insert");
    sqlite3_finalize(st);
    return std::int32_t(sqlite3_last_insert_rowid(db));
}

struct LargePage {
    LargePageKind kind = LargePageKind::Plain;
    std::size_t bytes = 0;
    std::int32_t id = 0;
    std::string title = {};
};

// The large pages, a history of kHistoryRows rows for topic page 10, and a
// hub page linked from kHubLinkingPages pages.
void AddBenchPages(const QString& path, std::vector<LargePage>& large)
{
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    CheckSqlite(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    for (LargePage& page : large) {
        page.title = std::string("Large ") + LargePageKindName(page.kind) + " " +
                     std::to_string(page.bytes / 1000) + " KB";
        page.id = InsertPage(db, page.title, LargePageText(page.kind, page.bytes));
    }
    for (int row = 0; row < kHistoryRows; ++row) {
        const std::string sql =
            "INSERT INTO WikiPagesHx (wiki_id, WikiWord, Content, UpdatedBy, UpdatedByDate) "
            "SELECT wiki_id, WikiWord, Content || ' version " + std::to_string(row) +
            "', 'editor', " + std::to_string(2455600.5 + row) +
            " FROM WikiPages WHERE WikiWord='" + PageTitle(10) + "'";
        CheckSqlite(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "history");
    }
    InsertPage(db, kHubTitle, "The page many pages link to.");
    InsertPage(db, kLateChildTitle, "A page whose one parent is the table's last row.");
    InsertPage(db, kLateParentTitle, std::string("* [[") + kLateChildTitle + "]]");
    const std::string link = std::string(" [[") + kHubTitle + "]]";
    const std::string sql = "UPDATE WikiPages SET Content = Content || '" + link +
                            "' WHERE wiki_id IN (SELECT wiki_id FROM WikiPages WHERE WikiWord LIKE "
                            "'Topic Page %' ORDER BY wiki_id LIMIT " +
                            std::to_string(kHubLinkingPages) + " OFFSET 200)";
    CheckSqlite(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "hub links");
    CheckSqlite(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// A generated page shown through the window: its text into the editor,
// title and id, then composed and displayed.
void ShowGenerated(TfrmMain& window, const GeneratedPage& page)
{
    PageSnapshot shown = window.Snapshot();
    shown.wikiId = page.wikiId;
    shown.title = page.title;
    shown.text = page.text;
    window.ShowSnapshot(shown);
    window.ComposePage();
    FinishDisplay(window);
}

// The converter alone on what opening the page converts.
double ConverterMs(Database& db, std::int32_t id)
{
    const PageRow row = ReadPageById(db, id).value_or(PageRow{});
    const QByteArray markup = PageMarkup(row.wikiWord, QString::number(id), ToCrLf(row.content)).toUtf8();
    return Time(5, [&] {
               QByteArray html;
               ConvertMarkup(markup, HtmlOutputFormat(), html);
           }).best;
}

// Qt's HTML import alone, into a bare document that lays nothing out, of
// the document the window shows for the page: the floor under opening it.
double HtmlImportMs(Database& db, std::int32_t id)
{
    const PageRow row = ReadPageById(db, id).value_or(PageRow{});
    PageSnapshot page;
    page.wikiId = QString::number(id);
    page.title = row.wikiWord;
    page.text = ToCrLf(row.content);
    const std::optional<QByteArray> html = ComposePageDocument(page, MarkupSettings{}, nullptr);
    const QString text = QString::fromUtf8(html.value_or(QByteArray()));
    return Time(3, [&] {
               QTextDocument document;
               document.setHtml(text);
           }).best;
}

// Opens the page with the event loop running, as in the program: returns
// the longest the window was busy in one go until the whole page was read
// in and shown (the first screen's own time excluded).
double LongestPauseWhileReadingIn(TfrmMain& window, std::int32_t id)
{
    window.RetrieveById(id);
    window.NewHtmlOutput->viewport()->repaint();
    double longest = 0;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QElapsedTimer clock;
        clock.start();
        QApplication::processEvents();
        longest = std::max(longest, Ms(clock));
    } while (window.NewHtmlOutput->IsLoading());
    FinishDisplay(window);
    return longest;
}

void TimeLargePages(TfrmMain& window, Database& db, const std::vector<LargePage>& large)
{
    std::printf("\nopening large pages: click to the first screen drawn, against the converter alone;\n"
                "the rest is read in on another thread while the window goes on\n");
    double oneMegabyte = 0;  // the whole 1 MB page of the kind last seen
    for (const LargePage& page : large) {
        const auto settle = [&] { FinishDisplay(window); };
        // Taken first, while no import thread runs beside it.
        const double converter = ConverterMs(db, page.id);
        const Figure firstScreen = Time(3, [&] {
            window.RetrieveById(page.id);
            window.NewHtmlOutput->viewport()->repaint();
            QApplication::processEvents();
        }, settle);
        // Until the whole page is read in, laid out and painted.
        const Figure whole = Time(3, [&] {
            window.RetrieveById(page.id);
            FinishDisplay(window);
        }, settle);
        double pause = 0;
        for (int round = 0; round < 3; ++round) {
            settle();
            const double longest = LongestPauseWhileReadingIn(window, page.id);
            pause = round == 0 ? longest : std::min(pause, longest);
        }
        const double ratio = firstScreen.best / converter;
        const std::string name = page.title;
        if (page.bytes == 1000000)
            oneMegabyte = whole.best;
        PrintRow(name.c_str(), firstScreen, "<= 3 x converter", ratio <= 3.0,
                 Format("converter %.1f ms, ", converter) + Format("x%.2f", ratio));
        std::string note = Format("Qt's HTML import alone: %.1f ms", HtmlImportMs(db, page.id));
        if (page.bytes == 2000000 && oneMegabyte > 0)
            note += Format(", %.2f x the 1 MB page", whole.best / oneMegabyte);
        std::printf("%-34s %9.1f %9.1f   %-27s %s\n", "  whole page read in and laid out", whole.best,
                    whole.median, "(2 MB <= 2.2 x 1 MB)", note.c_str());
        PrintRow("  longest pause meanwhile", {pause, pause}, "< 100 ms", pause < 100);
    }
}

// What the user does while a large page is still read in: a link clicked
// on its first screen opens the next page without waiting for the rest,
// and text left in the search box does not hold the first screen up.
void TimeWhileLargePagesReadIn(TfrmMain& window, const std::vector<LargePage>& large)
{
    std::printf("\nwhile a large page is read in\n");
    const auto settle = [&] { FinishDisplay(window); };
    for (const LargePage& page : large) {
        if (page.kind != LargePageKind::Plain)
            continue;
        const QString title = QString::fromStdString(page.title);
        const Figure plain = Time(3, [&] {
            window.RetrieveByWord(title);
            window.NewHtmlOutput->viewport()->repaint();
            QApplication::processEvents();
        }, settle);
        // A text the page does not hold: the find has to see the whole page.
        window.txtSearch->setText(QStringLiteral("zq nowhere qz"));
        settle();
        const Figure withSearch = Time(3, [&] {
            window.RetrieveByWord(title);
            window.NewHtmlOutput->viewport()->repaint();
            QApplication::processEvents();
        }, settle);
        window.txtSearch->clear();
        settle();
        std::printf("%s\n", page.title.c_str());
        PrintRow("  first screen, search box text", withSearch,
                 "<= 1.2 x empty box", withSearch.best <= 1.2 * plain.best,
                 Format("empty box %.1f ms", plain.best));

        const Figure link = Time(3, [&] {
            emit window.NewHtmlOutput->anchorClicked(QUrl(QStringLiteral("Home")));
            window.NewHtmlOutput->viewport()->repaint();
            QApplication::processEvents();
        }, [&] {
            settle();
            window.RetrieveById(page.id);
            window.NewHtmlOutput->viewport()->repaint();
        });
        settle();
        PrintRow("  a link clicked meanwhile", link, "< 16 ms (one frame)",
                 link.best < kFrameMs);
    }
}

// Creates and shows the main window on the wiki in `folder`; returns the
// milliseconds until its first page is on screen.
double StartWindow(const QString& folder, std::unique_ptr<TfrmMain>& window)
{
    QElapsedTimer clock;
    clock.start();
    window = std::make_unique<TfrmMain>(folder);
    window->resize(1024, 768);
    window->show();
    QApplication::processEvents();
    FinishDisplay(*window);
    return Ms(clock);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    int pages = kDefaultPages;
    bool largeOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc)
            pages = std::max(kLogEntryPages + 600, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--large-only") == 0)
            largeOnly = true;
    }
    QApplication app(argc, argv);
    ScriptedPrompter prompter;
    ScopedPrompter installed(prompter);

    QTemporaryDir folder;
    const QString path = DatabaseFilePath(folder.path());
    SaveResourceAsFile(kDatabaseResourceName, kDatabaseResourceType, path);
    GenerateWiki(path, largeOnly ? kLogEntryPages + 600 : pages, WikiStart::Existing);
    std::vector<LargePage> large = {
        {LargePageKind::Plain, 1000000},       {LargePageKind::Plain, 2000000},
        {LargePageKind::NestedLists, 1000000}, {LargePageKind::NestedLists, 2000000},
        {LargePageKind::Table, 154000},        {LargePageKind::Table, 1000000},
    };
    AddBenchPages(path, large);
    std::printf("wiki: template + %d generated pages, %.1f MB file\n", pages,
                double(QFileInfo(path).size()) / 1e6);
    std::printf("%-34s %9s %9s   %-22s\n", "action", "best ms", "median ms", "goal");

    std::unique_ptr<TfrmMain> window;
    const double startMs = StartWindow(folder.path(), window);
    PrintRow("start to first page (index made)", {startMs, startMs}, "< 1000 ms", startMs < 1000);
    Database& db = *TfrmMainTestAccess::Database(*window);

    if (largeOnly) {
        TimeLargePages(*window, db, large);
        TimeWhileLargePagesReadIn(*window, large);
        return 0;
    }

    window.reset();
    const double againMs = StartWindow(folder.path(), window);
    PrintRow("start to first page (again)", {againMs, againMs}, "< 1000 ms", againMs < 1000);
    Database& wikiDb = *TfrmMainTestAccess::Database(*window);

    int target = 1000;
    const Figure follow = Time(21, [&] {
        bool handled = false;
        window->NewHtmlOutputHotSpotClick(QString::fromStdString(PageTitle(target)), &handled);
        FinishDisplay(*window);
        target += 397;
    });
    PrintRow("follow a link to a 2 KB page", follow, "< 16 ms (one frame)", follow.median < kFrameMs);

    const QString upFrom = QString::fromLatin1(kLateChildTitle);
    // Up from a page whose parent is found by a scan of every page's text;
    // the page it starts from is opened before each round, outside the clock.
    const Figure up = Time(
        5,
        [&] {
            window->btnGoUpClick();
            FinishDisplay(*window);
        },
        [&] {
            window->RetrieveByWord(upFrom);
            FinishDisplay(*window);
        });
    const QByteArray parentPattern = ("%[[" + upFrom + "]]%").toUtf8();
    const Figure upBare = Time(5, [&] {
        BareScan(wikiDb, "SELECT wiki_id FROM WikiPages WHERE Content LIKE? ;", {parentPattern}, {}, 1);
    });
    PrintRow("Up (scan of every text) + show", up, "<= 2 x bare scan",
             up.best <= 2 * upBare.best, Format("bare scan %.1f ms", upBare.best));

    TimeLargePages(*window, wikiDb, large);
    TimeWhileLargePagesReadIn(*window, large);
    std::printf("\n");

    // Each action and the plain statement on a wiki without indexes (NOT
    // INDEXED: the scan the listing stood for before), in the same rounds,
    // interleaved, so both meet the same load of the machine.
    auto interleaved = [](const std::function<void()>& action, const std::function<void()>& bare) {
        const std::vector<Timing> t = TimeRounds({action, bare}, 5, 21, 2.0);
        return std::pair{Figure{t[0].best * 1e3, t[0].median * 1e3}, t[1].median * 1e3};
    };
    auto plain = [](const char* sql) {
        std::string text = sql;
        text.replace(text.find("FROM WikiPages"), 14, "FROM WikiPages NOT INDEXED");
        return text;
    };
    for (const auto& [name, text] : {std::pair{"search, 100 hits", QString::fromLatin1(kMarkerWord)},
                                     std::pair{"search, no hit", QStringLiteral("xylophone")}}) {
        const QByteArray pattern = SearchPattern(text).toUtf8();
        const std::string sql = plain(WikiSearchStatement(text, true));
        const auto [whole, bareMs] = interleaved(
            [&, text = text] {
                if (const std::optional<GeneratedPage> page = WikiSearch(wikiDb, text, true))
                    ShowGenerated(*window, *page);
            },
            [&] { BareScan(wikiDb, sql.c_str(), {pattern, pattern}, {}, kSearchHitLimit); });
        const double ratio = whole.median / bareMs;
        PrintRow(name, whole, "<= 0.1 x scan", ratio <= 0.1,
                 Format("scan %.1f ms, ", bareMs) + Format("x%.3f", ratio));
    }

    const std::string recentSql = plain(WikiSearchStatement(kRecentChangesText, true));
    const auto [recent, recentBare] = interleaved(
        [&] {
            if (const std::optional<GeneratedPage> page = RecentChangesPage(wikiDb))
                ShowGenerated(*window, *page);
        },
        [&] {
            BareScan(wikiDb, recentSql.c_str(), {}, {kJulianOfDateTimeZero, kJulianOfDateTimeZero},
                     kSearchHitLimit);
        });
    PrintRow("recent changes (100 rows)", recent, "< 16 ms", recent.median < kFrameMs,
             Format("scan %.1f ms", recentBare));

    const std::string whatsNewSql = plain(kWhatsNewStatement);
    const auto [whatsNew, whatsNewBare] = interleaved(
        [&] { ShowGenerated(*window, WhatsNewPage(wikiDb)); },
        [&] { BareScan(wikiDb, whatsNewSql.c_str(), {QByteArray(kWhatsNewTitlePattern)}, {}, kWhatsNewEntryLimit); });
    PrintRow("What's New (50 entries)", whatsNew, "< 16 ms", whatsNew.median < kFrameMs,
             Format("scan %.1f ms", whatsNewBare));

    const std::int32_t historyPage = ReadWikiId(wikiDb, QString::fromStdString(PageTitle(10)), true);
    const auto [history, historyBare] = interleaved(
        [&] {
            if (const std::optional<GeneratedPage> page =
                    ShowWikiPagesHx(wikiDb, QString::number(historyPage), QString::fromStdString(PageTitle(10))))
                ShowGenerated(*window, *page);
        },
        [&] {
            BareScan(wikiDb, "SELECT id FROM WikiPagesHx NOT INDEXED WHERE wiki_id=? ORDER BY UpdatedByDate DESC;",
                     {QByteArray::number(historyPage)}, {}, 50);
        });
    PrintRow("page history (50 rows)", history, "< 16 ms", history.median < kFrameMs,
             Format("scan %.1f ms", historyBare));

    PrintLinkTableFigures(wikiDb, QString::fromLatin1(kHubTitle), QString::fromLatin1(kLateChildTitle));
    const std::int32_t hub = ReadWikiId(wikiDb, QString::fromLatin1(kHubTitle), true);
    QString hubTitle = QString::fromLatin1(kHubTitle);
    int rewritten = 0;
    const Figure rename = Time(4, [&] {
        const QString newTitle = hubTitle.endsWith(u'2') ? QString::fromLatin1(kHubTitle) : hubTitle + u'2';
        const RenameResult result = RenameWikiPage(wikiDb, hub, hubTitle, newTitle);
        rewritten = result.rewrittenPages;
        hubTitle = newTitle;
    });
    PrintRow("rename, links in 500 pages", rename, "< 1000 ms", rename.median < 1000,
             "rewrote " + std::to_string(rewritten) + " pages");

    QTemporaryDir backups;
    int day = 0;
    const Figure backup = Time(3, [&] {
        BackupDatabaseTo(wikiDb, backups.path(), QDate(2026, 1, 1).addDays(day++));
    });
    PrintRow("backup", backup, "< 1000 ms", backup.median < 1000,
             Format("%.1f MB file", double(QFileInfo(path).size()) / 1e6));
    const Figure compact = Time(3, [&] { CompactDatabase(wikiDb); });
    PrintRow("compact", compact, "< 2000 ms", compact.median < 2000);

    std::printf("\nbest/median of repeated runs; each covers the action through the viewer's "
                "layout and paint of the result. Up: its scan of every page's text and the "
                "display of the parent (the page it starts from is opened outside the clock). "
                "Bare scan: the same statement and bindings stepped alone. Scan: the plain "
                "statement with every index left out, timed in the same rounds as the action.\n");
    return 0;
}
