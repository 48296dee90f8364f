// Speed of drawing links to missing pages in their own colour: a page with
// 200 links to distinct targets, half of them missing, shown in the main
// window (offscreen) on a generated wiki. Times the lookups alone, the
// viewer's load of the page's document with and without the check, and the
// whole display of the page from the handler to the laid-out viewer. Prints
// figures, asserts nothing.
//
//   quorvel_link_colour_bench            on 10,000 generated pages
//   quorvel_link_colour_bench --pages N  on N pages
#include "GeneratedWiki.h"
#include "InstantPrompter.h"
#include "Measure.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/MissingPages.h"
#include "wiki/PageDisplay.h"
#include "wiki/PageRows.h"
#include "wiki/PageSnapshot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace quorvel;

constexpr int kDefaultPages = 10000;
constexpr int kLinks = 200;
// A page shows at once when it is on screen within a frame or two.
constexpr double kGoalMs = 50;

QString LinkPage(int pages)
{
    QString text = QStringLiteral("A page of links.\r\n\r\n");
    const int topics = pages - kLogEntryPages;
    for (int i = 0; i < kLinks; ++i) {
        const QString target = i % 2 == 0
                                   ? QString::fromStdString(PageTitle(1 + (i * 7919) % topics))
                                   : QStringLiteral("Missing Page %1").arg(i);
        text += QStringLiteral("* [[%1]]\r\n").arg(target);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int pages = kDefaultPages;
    if (argc == 3 && std::strcmp(argv[1], "--pages") == 0)
        pages = std::max(kLogEntryPages + 10, std::atoi(argv[2]));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quorvel.db3"));
    GenerateWiki(path, pages, WikiStart::Empty);
    std::int32_t linkPage = 0;
    {
        Database db(path);
        Statement insert(db, "INSERT INTO WikiPages (WikiWord, Content) VALUES ('Link Page', ?)");
        insert.bindText(1, LinkPage(pages));
        insert.step();
        linkPage = ReadPageByWord(db, QStringLiteral("Link Page"))->wikiId;
    }

    InstantPrompter prompter;
    ScopedPrompter installed(prompter);
    TfrmMain window(folder.path());
    window.resize(1000, 800);
    window.show();
    QApplication::processEvents();
    window.RetrieveById(linkPage);
    QApplication::processEvents();
    PageViewer& viewer = *window.NewHtmlOutput;

    Database db(path);
    const PageSnapshot page = window.Snapshot();
    QStringList targets;
    for (const QString& line : page.text.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("* [[")))
            targets << line.mid(4, line.size() - 6);
    int missing = 0;
    for (const QString& target : targets)
        missing += LinkLeadsToMissingPage(db, page, target) ? 1 : 0;
    const QByteArray document = *ComposePageDocument(page, {});
    const PageViewer::LinkCheck check = [&db, &page](const QString& href) {
        return LinkLeadsToMissingPage(db, page, href);
    };

    const std::vector<Timing> t = TimeRounds(
        {[&] {
             for (const QString& target : targets)
                 LinkLeadsToMissingPage(db, page, target);
         },
         [&] {
             viewer.LoadFromBuffer(document);
             viewer.document()->size();
         },
         [&] {
             viewer.LoadFromBuffer(document, check);
             viewer.document()->size();
         },
         [&] {
             window.RetrieveById(linkPage);
             viewer.document()->size();
             viewer.viewport()->repaint();
         }},
        5, 60, 3.0);
    std::printf("wiki: %d pages; page: %d links to distinct targets, %d of them missing\n", pages,
                int(targets.size()), missing);
    std::printf("%-40s %7s %7s %7s %5s\n", "step (ms)", "best", "median", "cpu", "goal");
    const char* names[] = {"lookups of every target", "viewer load, no check",
                           "viewer load, missing links marked", "whole display in the window"};
    for (std::size_t i = 0; i < t.size(); ++i)
        std::printf("%-40s %7.1f %7.1f %7.1f %5s\n", names[i], t[i].best * 1e3, t[i].median * 1e3,
                    t[i].bestCpu * 1e3, i == 3 ? (t[i].best * 1e3 < kGoalMs ? "PASS" : "MISS") : "");
    std::printf("viewer load: the document read in and laid out; whole display: RetrieveById to "
                "the painted viewer, lookups included. Goal: whole under %.0f ms.\n",
                kGoalMs);
    return 0;
}
