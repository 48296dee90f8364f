// Speed of the wiki search and the generated listings on a generated wiki of
// 10,000 pages of about 2 KB each with links between them: a search of
// titles and contents that hits 100 pages, searches that hit none, the
// recent-changes list and the What's New log with 50 entries. Each figure
// covers the query, the listing text and its composition into the HTML
// document the viewer loads (conversion included); the window's own display
// is not part of it. Beside it, the bare SQLite scan with the same statement
// and bindings, and its share of the whole. A second table times the same
// operations in the main window (offscreen): from the key press or click to
// the page laid out and painted in the viewer. Prints figures, asserts
// nothing.
//
//   quorvel_wiki_bench            generate the wiki in a temporary folder and run
//   quorvel_wiki_bench --pages N  the same with N pages
#include "GeneratedWiki.h"
#include "InstantPrompter.h"
#include "Measure.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"
#include "wiki/SearchPattern.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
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

using namespace quorvel::markup;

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

void PressEnter(QWidget* widget)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(widget, &key);
    }
}

// The window's figures: each operation from the user's key press (or
// click) until the viewer has laid out and painted the page, the pending
// events included.
void TimeWindow(const QString& folder, const std::vector<Operation>& operations)
{
    InstantPrompter prompter;
    ScopedPrompter installed(prompter);
    TfrmMain window(folder);
    window.show();
    QApplication::processEvents();
    auto settle = [&window] {
        window.NewHtmlOutput->viewport()->repaint();
        QApplication::processEvents();
    };
    auto search = [&window, settle](const QString& text) {
        return [&window, settle, text] {
            window.txtSearch->setText(text);
            PressEnter(window.txtSearch);
            settle();
        };
    };
    // Typing finds in the shown page; only the Enter key is timed, so the
    // box is filled while the option is off.
    window.Action(Command::NonincrementalSearch)->trigger();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"search, 100 hits", search(QString::fromLatin1(kMarkerWord))},
        {"search, no hit", search(QStringLiteral("xylophone"))},
        {"search, two words, no hit", search(QStringLiteral("xylo phone"))},
        {"recent changes (100)",
         [&window, settle] {
             window.Action(Command::Recent)->trigger();
             settle();
         }},
        {"What's New (50 entries)",
         [&window, settle] {
             bool handled = false;
             window.NewHtmlOutputHotSpotClick(QStringLiteral("What's New"), &handled);
             settle();
         }},
    };
    std::printf("\n%-27s %23s %11s\n", "in the window", "key press to page (ms)", "SQLite share");
    std::printf("%-27s %7s %7s %7s %11s %5s\n", "operation", "best", "median", "cpu", "cpu", "goal");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::function<void()>& step = steps[i].second;
        const Operation& op = operations[i];
        step();
        const std::vector<Timing> t = TimeRounds({step, [&op] { op.bare(); }}, 5, 40, 2.0);
        std::printf("%-27s %7.1f %7.1f %7.1f %10.0f%% %5s\n", steps[i].first, t[0].best * 1e3,
                    t[0].median * 1e3, t[0].bestCpu * 1e3,
                    t[0].bestCpu > 0 ? 100.0 * t[1].bestCpu / t[0].bestCpu : 0.0,
                    t[0].best * 1e3 < kGoalMs ? "PASS" : "MISS");
    }
    std::printf("in the window: the Enter key in the search box, the menu item or the link "
                "click, through the handler, the listing, its composition, loading into the "
                "viewer and the viewer's layout and paint (offscreen); SQLite share: the bare "
                "statement's cpu / the whole cpu.\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // The window part runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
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
    TimeWindow(folder.path(), operations);
    return 0;
}
