// The link table on a large generated wiki, window-free: the same figures
// the application benchmark prints for its 10,000 pages, at any size.
// Prints figures, asserts nothing.
//
//   quorvel_links_bench --pages N [--cache FOLDER]
//
// The generated wiki (N pages of about 2 KB linking to each other, a hub
// page linked from 500 of them, the search and listing indexes) is kept in FOLDER (default /tmp) as
// quorvel-links-bench-N.db3 and reused by later runs: generating 100,000
// pages takes minutes on a busy machine. Each run works on a copy.
#include "AppBenchLinks.h"
#include "GeneratedWiki.h"
#include "store/Database.h"
#include "store/SearchIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int pages = 100000;
    QString cache = QStringLiteral("/tmp");
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pages") == 0)
            pages = std::max(kLogEntryPages + 800, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cache") == 0)
            cache = QString::fromLocal8Bit(argv[i + 1]);
    }
    const QString hub = QStringLiteral("Hub Page");
    const QString child = QStringLiteral("Late Child Page");
    const QString generated = cache + QStringLiteral("/quorvel-links-bench-%1.db3").arg(pages);
    if (!QFileInfo::exists(generated)) {
        std::printf("generating %d pages into %s (once)...\n", pages, qPrintable(generated));
        std::fflush(stdout);
        const QString partial = generated + QStringLiteral(".part");
        QFile::remove(partial);
        GenerateWiki(partial, pages, WikiStart::Empty);
        AddLinkBenchPages(partial, hub, 500, child);
        QFile::rename(partial, generated);
    }
    {
        // The program's other indexes, as every wiki it opened has them: a
        // rename writes the search index too.
        quorvel::Database cached(generated);
        if (!quorvel::SearchIndexPresent(cached) || !quorvel::ListingIndexesPresent(cached)) {
            std::printf("adding the search and listing indexes (once)...\n");
            std::fflush(stdout);
            quorvel::BuildMissingIndexes(cached, {});
        }
    }
    const QString path = cache + QStringLiteral("/quorvel-links-bench-%1-run.db3").arg(pages);
    QFile::remove(path);
    QFile::copy(generated, path);
    quorvel::Database db(path);
    db.open();
    PrintLinkTableFigures(db, hub, child);
    db.close();
    QFile::remove(path);
    return 0;
}
