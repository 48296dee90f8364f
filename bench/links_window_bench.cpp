// The link listings through the main window (offscreen) on a large
// generated wiki: What links here for a page with a few links to it and for
// a page linked from 500 pages, the status-bar count alone, Wanted pages and
// Orphaned pages. Each figure runs from the command to the viewer having
// laid the listing out and painted it. Prints figures, asserts nothing.
//
//   quorvel_links_window_bench              100,000 generated pages
//   quorvel_links_window_bench --pages N    N generated pages
#include "GeneratedWiki.h"

#include "app/MainWindowTestAccess.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "store/Database.h"
#include "store/Resources.h"
#include "support/ScriptedPrompter.h"
#include "wiki/LinkListings.h"
#include "wiki/LinkTable.h"
#include "wiki/PageRows.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quorvel;

// Used when no --pages is given. main raises any smaller --pages value to kLogEntryPages + 600.
constexpr int kDefaultPages = 100000;
// Number of spoke pages AddHub writes, each with one link to the hub. The hub rows are labelled
// with this count.
constexpr int kHubLinkingPages = 500;
const char* const kHubTitle = "Hub Page";
// About one frame at 60 Hz. The two What links here rows count as met when their median stays at
// or under this.
constexpr double kFrameMs = 16;

double Ms(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// The end of "show": the whole document laid out and what is in view painted.
void FinishDisplay(TfrmMain& window)
{
    window.NewHtmlOutput->FinishLoading();
    QTextDocument* document = window.NewHtmlOutput->document();
    // Asking for the last block's rectangle forces layout through the whole document, not only the
    // part in view. The synchronous repaint and the drained event queue then make the clock stop
    // only once the listing is laid out and painted.
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    window.NewHtmlOutput->viewport()->repaint();
    QApplication::processEvents();
}

// Milliseconds of the fastest run and of the middle run after sorting.
struct Figure {
    double best = 0;
    double median = 0;
};

// Best and median of `rounds` runs; `prepare` runs before each, unclocked.
Figure Time(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        // prepare runs outside the clock, so opening the page before each What links here is not
        // counted in its figure.
        if (prepare)
            prepare();
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(Ms(clock));
    }
    std::sort(times.begin(), times.end());
    // The median is index size()/2. The callers' odd counts give the exact middle: 21 runs give
    // index 10 and 3 give index 1. rounds must be at least 1, or front() reads an empty vector.
    return {times.front(), times[times.size() / 2]};
}

void PrintRow(const char* name, const Figure& f, const char* goal, bool met)
{
    // An empty goal prints no verdict, so the informational rows pass true for met and still show
    // nothing in the last column.
    std::printf("%-40s %9.1f %9.1f   %-14s %s\n", name, f.best, f.median, goal,
                *goal ? (met ? "MET" : "MISS") : "");
}

// The hub page and the pages linking to it, in the three forms a link
// lookup accepts.
void AddHub(const QString& path)
{
    // Writes through SQLite directly, with all rows in one transaction, so the 501 inserts are
    // committed together.
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    CheckSqlite(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // Spoke i takes forms[i % 3]: spoke 1 gets "[[hub page]]", spoke 2 the piped form and spoke 3
    // the plain title. The three spellings each get a third of the links.
    const char* const forms[] = {"[[Hub Page]]", "[[hub page]]", "[[Hub Page|the hub]]"};
    sqlite3_stmt* st = nullptr;
    CheckSqlite(sqlite3_prepare_v2(db, "INSERT INTO WikiPages (WikiWord, Content) VALUES (?,?)", -1,
                                   &st, nullptr),
                db, "prepare");
    // i == 0 writes the hub itself, so the loop inserts kHubLinkingPages + 1 rows: the hub, then
    // spokes 1 to 500.
    for (int i = 0; i <= kHubLinkingPages; ++i) {
        const std::string title = i == 0 ? kHubTitle : "Hub Spoke " + std::to_string(i);
        const std::string text = i == 0 ? "The hub." : std::string("Back to ") + forms[i % 3] + ".";
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because title and text are destroyed at
        // the end of each iteration.
        sqlite3_bind_text(st, 1, title.data(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
        CheckSqlite(sqlite3_step(st), db, "insert");
        // The reset lets the one prepared statement be stepped again with the next iteration's
        // bindings.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    CheckSqlite(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller set and otherwise chooses offscreen. It is set before
    // QApplication is built so that it applies to it.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    int pages = kDefaultPages;
    // --pages consumes the following argument through ++i. A trailing --pages with no value is
    // ignored.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc)
            pages = std::max(kLogEntryPages + 600, std::atoi(argv[++i]));
    QApplication app(argc, argv);
    ScriptedPrompter prompter;
    ScopedPrompter installed(prompter);

    QTemporaryDir folder;
    const QString path = DatabaseFilePath(folder.path());
    SaveResourceAsFile(kDatabaseResourceName, kDatabaseResourceType, path);
    // The file starts as the application's saved database resource, and WikiStart::Existing adds
    // the generated pages to it. The printout calls this the template.
    GenerateWiki(path, pages, WikiStart::Existing);
    AddHub(path);
    std::printf("wiki: template + %d generated pages + a hub linked from %d, %.1f MB file\n", pages,
                kHubLinkingPages, double(QFileInfo(path).size()) / 1e6);

    // The clock covers building, showing and fully displaying the window, which the printout
    // reports as the first start with the link table built.
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<TfrmMain>(folder.path());
    window->resize(1024, 768);
    window->show();
    FinishDisplay(*window);
    std::printf("first start, link table built: %.0f ms\n\n", Ms(clock));
    std::printf("%-40s %9s %9s   %-14s\n", "action", "best ms", "median ms", "goal");
    // The window's own database, used for the window-free timings of the same queries below.
    Database& db = *TfrmMainTestAccess::Database(*window);
    QAction* whatLinksHere = window->Action(Command::WhatLinksHere);

    // A topic page as the generator links them: a few pages link to each.
    const QString topic = QString::fromStdString(PageTitle(pages / 2));
    // Before each round, prepare reopens the topic, so every trigger starts from the page and not
    // from the previous listing.
    const Figure few = Time(
        21,
        [&] {
            whatLinksHere->trigger();
            FinishDisplay(*window);
        },
        [&] { window->RetrieveByWord(topic); });
    std::printf("(%s: %d linking pages)\n", qPrintable(topic), CountPagesLinkingTo(db, topic));
    PrintRow("What links here, a topic page", few, "<= 16 ms", few.median <= kFrameMs);

    const QString hub = QString::fromLatin1(kHubTitle);
    const Figure many = Time(
        11,
        [&] {
            whatLinksHere->trigger();
            FinishDisplay(*window);
        },
        [&] { window->RetrieveByWord(hub); });
    PrintRow("What links here, 500 linking pages", many, "<= 16 ms", many.median <= kFrameMs);

    // The hub's id as text, the form WhatLinksHerePage and CountLinkingPages take here.
    const QString hubId = QString::number(ReadWikiId(db, hub, true));
    // Window-free, separating the building of the listing from its display in the row above.
    const Figure hubListing = Time(11, [&] { WhatLinksHerePage(db, hubId); });
    PrintRow("  of which the listing text (500)", hubListing, "", true);
    const QString topicId = QString::number(ReadWikiId(db, topic, true));
    // 101 rounds because a single count is short. The median is the 51st sorted run.
    const Figure count = Time(101, [&] { CountLinkingPages(db, topicId); });
    PrintRow("status-bar count alone (a topic page)", count, "", true);
    const Figure hubCount = Time(101, [&] { CountLinkingPages(db, hubId); });
    PrintRow("status-bar count alone (the hub)", hubCount, "", true);

    const Figure wanted = Time(3, [&] {
        window->Action(Command::WantedPages)->trigger();
        FinishDisplay(*window);
    });
    PrintRow("Wanted pages", wanted, "", true);
    // The query alone; the rest of the Wanted pages row above goes to showing the result.
    const Figure wantedQuery = Time(3, [&] { WantedPages(db); });
    PrintRow("  of which the query", wantedQuery, "", true);
    const Figure orphaned = Time(3, [&] {
        window->Action(Command::OrphanedPages)->trigger();
        FinishDisplay(*window);
    });
    PrintRow("Orphaned pages", orphaned, "", true);
    const Figure orphanedQuery = Time(3, [&] { OrphanedPages(db); });
    PrintRow("  of which the query", orphanedQuery, "", true);
    return 0;
}
