// The child process of the crash test: runs saves, new pages, renames,
// deletes and draft writes on a wiki, through the program's own wiki
// functions, until it is killed. After each operation has been committed
// it writes one line to stdout naming it, so the parent knows which
// operations it may expect to find in the file:
//   saved <id> <version>, created <id>, renamed <id> <title>,
//   deleted <id>, draft <length>
// Page text is "v<version>|" and padding; a save of version n replaces
// version n-1, which becomes a history row.
//
// Usage: quorvel_crash_worker WIKIFILE SEED
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/DeletePage.h"
#include "wiki/Drafts.h"
#include "wiki/RenamePage.h"
#include "wiki/SaveEdits.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <random>
#include <vector>

using namespace quorvel;

namespace {

struct Page {
    std::int32_t id;
    QString title;
    QString text;
};

// The pages the worker may change: every page above the special ones.
std::vector<Page> ReadPages(Database& db)
{
    Statement st(db, "SELECT wiki_id, WikiWord, Content FROM WikiPages WHERE wiki_id>3 ORDER BY wiki_id");
    std::vector<Page> pages;
    while (st.step())
        pages.push_back({st.columnInt(0), st.columnText(1), st.columnText(2)});
    return pages;
}

int VersionOf(const QString& text)
{
    return text.mid(1, text.indexOf(u'|') - 1).toInt();
}

// Text of a given version, long enough at times to span several database
// pages, so that a kill lands inside a write now and then.
QString VersionText(int version, std::mt19937& random)
{
    const int padding = std::uniform_int_distribution<int>(0, 6000)(random);
    return QStringLiteral("v%1|").arg(version) + QString(padding, u'x');
}

void Report(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: quorvel_crash_worker WIKIFILE SEED\n", stderr);
        return 2;
    }
    Database db(QString::fromLocal8Bit(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::stoul(argv[2])));
    const SaveStamp stamp{QStringLiteral("crash"), 45000.0};
    for (std::uint64_t step = 0;; ++step) {
        std::vector<Page> pages = ReadPages(db);
        const int choice = std::uniform_int_distribution<int>(0, 99)(random);
        if (pages.size() < 3 || choice < 10) {
            SaveRequest request{0, VersionText(0, random), QString(),
                                QStringLiteral("N%1-%2").arg(argv[2]).arg(step)};
            const SaveResult result = SaveEdits(db, request, stamp);
            if (result.saved)
                Report(QStringLiteral("created %1").arg(result.pageId));
            continue;
        }
        const Page& page = pages[std::uniform_int_distribution<std::size_t>(0, pages.size() - 1)(random)];
        if (choice < 65) {
            SaveRequest request{page.id, VersionText(VersionOf(page.text) + 1, random), page.text,
                                page.title};
            request.baseText = page.text;
            if (SaveEdits(db, request, stamp).saved)
                Report(QStringLiteral("saved %1 %2").arg(page.id).arg(VersionOf(page.text) + 1));
        } else if (choice < 75) {
            const QString title = QStringLiteral("R%1-%2").arg(page.id).arg(step);
            if (RenameWikiPage(db, page.id, page.title, title).status == RenameResult::Renamed)
                Report(QStringLiteral("renamed %1 %2").arg(page.id).arg(title));
        } else if (choice < 80) {
            if (DeleteWikiPage(db, QString::number(page.id)))
                Report(QStringLiteral("deleted %1").arg(page.id));
        } else {
            Draft draft;
            draft.pageId = page.id;
            draft.title = page.title;
            draft.text = VersionText(0, random);
            draft.baseText = page.text;
            draft.savedAt = QDateTime::currentDateTime();
            WriteDraft(db, draft);
            Report(QStringLiteral("draft %1").arg(draft.text.size()));
        }
    }
}
