// The program as a user meets it on a large wiki: the main window (offscreen)
// on the template wiki with 100,000 generated pages of about 2 KB with links
// between them, plus large pages of 1 and 2 MB. Start is timed from the
// launch of a process to its first page drawn; every other action runs
// through the window's own handler, up to the viewer having laid the new
// document out and painted it, and is printed beside its goal and, where
// SQLite alone can do the same, beside the bare statement timed in the same
// rounds. Prints figures, asserts nothing.
//
//   quorvel_app_bench              the whole benchmark on 100,000 pages
//   quorvel_app_bench --pages N    the same on N generated pages
//   quorvel_app_bench --only A,B   only the parts named: start, browse,
//                                  large, search, listings, links,
//                                  long
//
// The generated wiki is kept in /tmp as quorvel-app-bench-N.db3 (indexes
// built) and copied for each run.
#include "AppBench.h"
#include "AppBenchLinks.h"
#include "GeneratedWiki.h"
#include "LargePages.h"
#include "Measure.h"

#include "app/MainWindowTestAccess.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "dialogs/ProgressDialog.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Resources.h"
#include "store/SearchIndex.h"
#include "store/Statement.h"
#include "support/ScriptedPrompter.h"
#include "wiki/BackupDatabase.h"
#include "wiki/CompactDatabase.h"
#include "wiki/LinkTable.h"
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
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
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

namespace appbench {

using namespace quorvel;

void FinishDisplay(TfrmMain& window)
{
    window.NewHtmlOutput->FinishLoading();
    QTextDocument* document = window.NewHtmlOutput->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    window.NewHtmlOutput->viewport()->repaint();
    QApplication::processEvents();
}

void DrawFirstScreen(TfrmMain& window)
{
    window.NewHtmlOutput->viewport()->repaint();
    QApplication::processEvents();
}

namespace {

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double ElapsedMs(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Figure Time(int rounds, const std::function<void()>& work, const std::function<void()>& prepare)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(ElapsedMs(start));
    }
    return {*std::min_element(times.begin(), times.end()), Median(times)};
}

Paired Interleave(int rounds, const std::function<void()>& prepare,
                  const std::function<void()>& action, const std::function<void()>& bare)
{
    std::vector<double> actionTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        auto start = std::chrono::steady_clock::now();
        action();
        actionTimes.push_back(ElapsedMs(start));
        start = std::chrono::steady_clock::now();
        bare();
        bareTimes.push_back(ElapsedMs(start));
    }
    return {{*std::min_element(actionTimes.begin(), actionTimes.end()), Median(actionTimes)},
            Median(bareTimes)};
}

void PrintRow(const char* name, const Figure& f, const std::string& goal, bool met,
              const std::string& note)
{
    std::printf("%-34s %9.1f %9.1f   %-22s %-4s %s\n", name, f.best, f.median, goal.c_str(),
                met ? "MET" : "MISS", note.c_str());
    std::fflush(stdout);
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string WithoutIndexes(const char* sql)
{
    std::string text = sql;
    text.replace(text.find("FROM WikiPages"), 14, "FROM WikiPages NOT INDEXED");
    return text;
}

}  // namespace appbench

namespace {

using namespace quorvel;
using namespace appbench;

constexpr int kDefaultPages = 100000;
constexpr int kHistoryRows = 60;      // more than the 50 the list shows
constexpr int kHubLinkingPages = 500;  // pages whose links a rename rewrites
const char* const kHubTitle = "Hub Page";
// Up from this page finds its parent only in the last row of the table, so
// it scans every page's text.
const char* const kLateChildTitle = "Late Child Page";
const char* const kLateParentTitle = "Late Parent Page";

double Ms(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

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

// The prompter of the benchmark: the scripted answers, and the program's
// own progress box, which lets the window redraw while long work runs.
class BenchPrompter : public ScriptedPrompter {
public:
    std::unique_ptr<ProgressBox> startProgress(const ProgressRequest& request) override
    {
        ScriptedPrompter::startProgress(request);
        return std::make_unique<ProgressDialogBox>(request);
    }
};

// The generated wiki with the benchmark's own pages and every index built,
// kept in /tmp so that later runs copy it instead of writing it again.
QString CachedWiki(int pages, std::vector<LargePage>& large)
{
    const QString cached = QStringLiteral("/tmp/quorvel-app-bench-%1.db3").arg(pages);
    if (!QFileInfo::exists(cached)) {
        std::printf("writing the wiki of %d pages into %s (once)\n", pages, qPrintable(cached));
        std::fflush(stdout);
        const QString partial = cached + QStringLiteral(".partial");
        QFile::remove(partial);
        SaveResourceAsFile(kDatabaseResourceName, kDatabaseResourceType, partial);
        GenerateWiki(partial, pages, WikiStart::Existing);
        AddBenchPages(partial, large);
        QFile::rename(partial, cached);
    }
    // Every index the program keeps, the link table included, also for a
    // wiki cached before the program kept it: nothing when all are there.
    Database db(cached);
    db.open();
    QElapsedTimer clock;
    clock.start();
    const IndexBuild indexes = BuildMissingIndexes(db, {});
    const IndexBuild links = BringLinkTableUpToDate(db);
    if (indexes != IndexBuild::Present || links != IndexBuild::Present)
        std::printf("indexes built in %.1f s\n", double(clock.elapsed()) / 1e3);
    return cached;
}

// The ids of the large pages in this copy of the wiki.
void FindLargePages(Database& db, std::vector<LargePage>& large)
{
    for (LargePage& page : large) {
        page.title = std::string("Large ") + LargePageKindName(page.kind) + " " +
                     std::to_string(page.bytes / 1000) + " KB";
        page.id = ReadWikiId(db, QString::fromStdString(page.title), true);
    }
}

// The child process of the start measurement: the program's window on the
// wiki, and one line on standard output once its first page is drawn.
int RunStartChild(int argc, char** argv, const QString& folder)
{
    QApplication app(argc, argv);
    BenchPrompter prompter;
    ScopedPrompter installed(prompter);
    TfrmMain window(folder);
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    FinishDisplay(window);
    std::printf("drawn %s\n", qPrintable(window.lblTargetURL->text()));
    std::fflush(stdout);
    std::_Exit(0);  // the window's teardown is no part of the start
}

// From the launch of a process to its first page drawn: this program run
// again as the start child.
void TimeStart(const QString& folder)
{
    QString shownTitle;
    const Figure start = Time(5, [&] {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-child"), folder});
        while (!child.canReadLine() && child.state() != QProcess::NotRunning)
            child.waitForReadyRead(10000);
        shownTitle = QString::fromUtf8(child.readLine()).trimmed();
        child.waitForFinished(10000);
    });
    PrintRow("start: launch to first page drawn", start, "< 1000 ms", start.median < 1000,
             "(" + shownTitle.toStdString() + ")");
}

void TimeBrowsing(AppBench& bench)
{
    TfrmMain& window = bench.window;
    int target = 1000;
    const Figure follow = Time(21, [&] {
        bool handled = false;
        window.NewHtmlOutputHotSpotClick(QString::fromStdString(PageTitle(target)), &handled);
        FinishDisplay(window);
        target = 1000 + (target + 397) % (bench.pages - kLogEntryPages - 1000);
    });
    PrintRow("follow a link to a 2 KB page", follow, "< 16 ms (one frame)", follow.median < kFrameMs);

    const QString upFrom = QString::fromLatin1(kLateChildTitle);
    // Up from a page whose one parent is the table's last page: the link
    // table answers it; beside it, the scan of every page's text that
    // answered it before. The page it starts from is opened before each
    // round, outside the clock.
    const QByteArray parentPattern = ("%[[" + upFrom + "]]%").toUtf8();
    const Paired up = Interleave(
        5,
        [&] {
            window.RetrieveByWord(upFrom);
            FinishDisplay(window);
        },
        [&] {
            window.btnGoUpClick();
            FinishDisplay(window);
        },
        [&] {
            BareScan(bench.db, "SELECT wiki_id FROM WikiPages WHERE Content LIKE? ;", {parentPattern},
                     {}, 1);
        });
    PrintRow("Up (link table) + show", up.action, "< 16 ms", up.action.median < kFrameMs,
             Format("bare scan %.1f ms, ", up.bareMedian) + Format("x%.2f", up.ratio()));
}

// Search as the user starts it: the text in the search box (typed before
// the clock starts), then Enter. The no-hit search ends with the scripted
// answer to its box.
void TimeSearch(AppBench& bench)
{
    TfrmMain& window = bench.window;
    const QString home = QStringLiteral("Home");
    for (const auto& [name, text] : {std::pair{"search, 100 hits", QString::fromLatin1(kMarkerWord)},
                                     std::pair{"search, no hit", QStringLiteral("xylophone")}}) {
        const QByteArray pattern = SearchPattern(text).toUtf8();
        const std::string sql = WithoutIndexes(WikiSearchStatement(text, true));
        window.RetrieveByWord(home);
        window.txtSearch->setText(text);
        FinishDisplay(window);
        const std::size_t boxesBefore = bench.prompter.messages.size();
        const Paired search = Interleave(
            11,
            [&] {
                window.RetrieveByWord(home);
                FinishDisplay(window);
            },
            [&] {
                emit window.txtSearch->returnPressed();
                FinishDisplay(window);
            },
            [&, pattern = pattern] {
                BareScan(bench.db, sql.c_str(), {pattern, pattern}, {}, kSearchHitLimit);
            });
        const std::size_t boxes = bench.prompter.messages.size() - boxesBefore;
        PrintRow(name, search.action, "<= 0.1 x scan", search.ratio() <= 0.1,
                 Format("scan %.1f ms, ", search.bareMedian) + Format("x%.3f", search.ratio()) +
                     (boxes ? ", " + std::to_string(boxes) + " no-result boxes" : std::string()));
    }
    window.txtSearch->clear();
}

// The page on screen composed again and handed to a bare document of the
// viewer's font and width, which reads the HTML in and lays it all out: what
// Qt alone takes for the document, the floor under showing it.
double QtAloneMs(TfrmMain& window)
{
    const MarkupSettings settings{std::uint32_t(TfrmMainTestAccess::MarkupFlags(window)),
                                  TfrmMainTestAccess::MarkupFontSize(window),
                                  TfrmMainTestAccess::MarkupContext(window).data()};
    const QString html =
        QString::fromUtf8(ComposePageDocument(window.Snapshot(), settings, nullptr).value_or(QByteArray()));
    const QTextDocument* shown = window.NewHtmlOutput->document();
    return Time(3, [&] {
               QTextDocument document;
               document.setDefaultFont(shown->defaultFont());
               document.setDefaultStyleSheet(shown->defaultStyleSheet());
               document.setTextWidth(shown->textWidth());
               document.setHtml(html);
               document.documentLayout()->blockBoundingRect(document.lastBlock());
           }).best;
}

// One listing opened from an ordinary page by `open` (the window's own
// handler): timed to its first screen drawn, which is what the user waits
// for (a long listing's rest is read in behind while the window goes on),
// and to the whole document laid out; beside the plain statement with
// every index left out (the scan the listing stood for before) and Qt's own
// time for the document.
void TimeListing(AppBench& bench, const char* name, const std::function<void()>& prepare,
                 const std::function<void()>& open, const std::function<void()>& bare)
{
    TfrmMain& window = bench.window;
    constexpr int kRounds = 21;
    const Paired drawn = Interleave(kRounds, prepare, [&] {
        open();
        DrawFirstScreen(window);
    }, bare);
    const Figure whole = Time(kRounds, [&] {
        open();
        FinishDisplay(window);
    }, prepare);
    const double qtAlone = QtAloneMs(window);
    PrintRow(name, drawn.action, "< 16 ms", drawn.action.median < kFrameMs,
             Format("scan %.1f ms", drawn.bareMedian));
    std::printf("%-34s %9.1f %9.1f   %-27s %s\n", "  whole listing laid out", whole.best, whole.median,
                "", Format("Qt alone: %.1f ms", qtAlone).c_str());
}

// The listings from the menu, a link and the History button, each opened
// from an ordinary page.
void TimeListings(AppBench& bench)
{
    TfrmMain& window = bench.window;
    const QString topic = QString::fromStdString(PageTitle(10));
    const auto fromTopic = [&] {
        if (window.Snapshot().historyMode)
            window.btnHistoryClick();  // leaves the history list
        window.RetrieveByWord(topic);
        FinishDisplay(window);
    };

    const std::string recentSql = WithoutIndexes(WikiSearchStatement(kRecentChangesText, true));
    TimeListing(bench, "recent changes (100 rows)", fromTopic, [&] { window.mnuRecentClick(); }, [&] {
        BareScan(bench.db, recentSql.c_str(), {}, {kJulianOfDateTimeZero, kJulianOfDateTimeZero},
                 kSearchHitLimit);
    });

    const std::string whatsNewSql = WithoutIndexes(kWhatsNewStatement);
    TimeListing(
        bench, "What's New (50 entries)", fromTopic,
        [&] {
            bool handled = false;
            window.NewHtmlOutputHotSpotClick(kWhatsNewTitle, &handled);
        },
        [&] {
            BareScan(bench.db, whatsNewSql.c_str(), {QByteArray(kWhatsNewTitlePattern)}, {},
                     kWhatsNewEntryLimit);
        });

    const std::int32_t historyPage = ReadWikiId(bench.db, topic, true);
    TimeListing(bench, "page history (50 rows)", fromTopic, [&] { window.btnHistoryClick(); }, [&] {
        BareScan(bench.db,
                 "SELECT id FROM WikiPagesHx NOT INDEXED WHERE wiki_id=? ORDER BY UpdatedByDate DESC;",
                 {QByteArray::number(historyPage)}, {}, 50);
    });
    fromTopic();
}

void TimeRename(AppBench& bench)
{
    const std::int32_t hub = ReadWikiId(bench.db, QString::fromLatin1(kHubTitle), true);
    QString hubTitle = QString::fromLatin1(kHubTitle);
    int rewritten = 0;
    const Figure rename = Time(4, [&] {
        const QString newTitle = hubTitle.endsWith(u'2') ? QString::fromLatin1(kHubTitle) : hubTitle + u'2';
        const RenameResult result = RenameWikiPage(bench.db, hub, hubTitle, newTitle);
        rewritten = result.rewrittenPages;
        hubTitle = newTitle;
    });
    PrintRow("rename, links in 500 pages", rename, "< 100 ms", rename.median < 100,
             "rewrote " + std::to_string(rewritten) + " pages");
}

// Runs `work` with the event loop watched: returns the longest time between
// two turns of the loop (from the start of the work to its end), that is the
// longest the window did not answer.
double LongestUnansweredMs(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer turn;
    turn.setInterval(1);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    turn.start();
    work();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

// Backup and compact from the menu, the folder chosen by the scripted
// prompter, the program's own progress box on screen once the work takes
// half a second.
void TimeLongWork(AppBench& bench)
{
    TfrmMain& window = bench.window;
    const double fileMb = double(QFileInfo(bench.db.fileName()).size()) / 1e6;
    std::vector<double> backupGaps;
    std::unique_ptr<QTemporaryDir> backups;
    const Figure backup = Time(
        3,
        [&] {
            backupGaps.push_back(LongestUnansweredMs([&] { window.mnuBackupClick(); }));
        },
        [&] {
            backups = std::make_unique<QTemporaryDir>();
            bench.prompter.folderAnswers.push_back(FolderChoice::Chosen(backups->path()));
        });
    PrintRow("backup", backup, "< 1000 ms", backup.median < 1000, Format("%.1f MB file", fileMb));
    const double backupGap = *std::max_element(backupGaps.begin(), backupGaps.end());
    PrintRow("  window unanswered at most", {backupGap, backupGap}, "<= 100 ms", backupGap <= 100);

    const Figure nothing = Time(3, [&] { window.mnuVacuumClick(); });
    PrintRow("compact, nothing to reclaim", nothing, "< 1000 ms", nothing.median < 1000);

    // A tenth of the file freed before each round, so compact rewrites it.
    std::vector<double> compactGaps;
    const Figure compact = Time(
        2,
        [&] { compactGaps.push_back(LongestUnansweredMs([&] { window.mnuVacuumClick(); })); },
        [&] {
            Statement(bench.db, "CREATE TABLE BenchFill AS SELECT Content FROM WikiPages "
                                "WHERE wiki_id % 10 = 0").step();
            Statement(bench.db, "DROP TABLE BenchFill").step();
        });
    PrintRow("compact, a tenth to reclaim", compact, "< 2000 ms", compact.median < 2000);
    const double compactGap = *std::max_element(compactGaps.begin(), compactGaps.end());
    PrintRow("  window unanswered at most", {compactGap, compactGap}, "<= 100 ms", compactGap <= 100);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    int pages = kDefaultPages;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc)
            pages = std::max(kLogEntryPages + 1600, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--start-child") == 0 && i + 1 < argc)
            return RunStartChild(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    }
    const auto runs = [&](const char* part) {
        return only.empty() || ("," + only + ",").find("," + std::string(part) + ",") != std::string::npos;
    };
    QApplication app(argc, argv);
    BenchPrompter prompter;
    ScopedPrompter installed(prompter);

    std::vector<LargePage> large = {
        {LargePageKind::Plain, 1000000},       {LargePageKind::Plain, 2000000},
        {LargePageKind::NestedLists, 1000000}, {LargePageKind::NestedLists, 2000000},
        {LargePageKind::Table, 154000},        {LargePageKind::Table, 1000000},
    };
    const QString cached = CachedWiki(pages, large);
    QTemporaryDir folder;
    const QString path = DatabaseFilePath(folder.path());
    if (!QFile::copy(cached, path)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(cached));
        return 1;
    }
    std::printf("wiki: template + %d generated pages, %.1f MB file\n", pages,
                double(QFileInfo(path).size()) / 1e6);
    std::printf("%-34s %9s %9s   %-22s\n", "action", "best ms", "median ms", "goal");

    if (runs("start"))
        TimeStart(folder.path());

    TfrmMain window(folder.path());
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    FinishDisplay(window);
    Database& db = *TfrmMainTestAccess::Database(window);
    FindLargePages(db, large);
    AppBench bench{window, db, prompter, folder.path(), pages};

    if (runs("browse"))
        TimeBrowsing(bench);
    if (runs("large")) {
        TimeLargePages(window, db, large);
        TimeWhileLargePagesReadIn(window, large);
        std::printf("\n");
    }
    if (runs("search"))
        TimeSearch(bench);
    if (runs("listings"))
        TimeListings(bench);
    if (runs("links"))
        PrintLinkTableFigures(db, QString::fromLatin1(kHubTitle), QString::fromLatin1(kLateChildTitle));
    if (runs("long")) {
        TimeRename(bench);
        TimeLongWork(bench);
    }

    std::printf("\nbest/median of repeated runs; each covers the action through the viewer's "
                "layout and paint of the result. Up: its lookup of the parent and the "
                "display of the parent (the page it starts from is opened outside the clock). "
                "Bare scan: the same statement and bindings stepped alone. Scan: the plain "
                "statement with every index left out. Both are timed in the same rounds as the "
                "action, one after the other. Window unanswered: the longest time between two "
                "turns of the event loop while the work ran.\n");
    return 0;
}
