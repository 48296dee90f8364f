// The exports and the import on the generated wiki (10,000 pages of about
// 2 KB by default): the site export beside the engine alone converting the
// same pages (goal: at most 2 times), the plain-text export, and the import
// of that export into an empty wiki and of Markdown notes.
// Usage: build/bench/quorvel_exchange_bench [--pages N]
#include "GeneratedWiki.h"
#include "Measure.h"

#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/FolderImport.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"
#include "wiki/PageDisplay.h"
#include "wiki/SiteExport.h"
#include "wiki/SiteLinks.h"
#include "wiki/TextExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace quorvel;
using namespace quorvel::markup;

namespace {

// Used unless exactly "--pages N" is given.
constexpr int kDefaultPages = 10000;
// Number of Markdown notes written for the second import round.
constexpr int kMarkdownNotes = 2000;

// title is the WikiWord, id is wiki_id written in decimal and text is the page content.
struct PageText {
    QString title;
    QString id;
    QString text;
};

// The columns come back as wiki_id, WikiWord, Content, and are placed in PageText's order: title,
// id, text.
std::vector<PageText> ReadPages(Database& db)
{
    std::vector<PageText> pages;
    Statement st(db, "SELECT wiki_id, WikiWord, Content FROM WikiPages ORDER BY wiki_id");
    while (st.step())
        pages.push_back({st.columnText(1), QString::number(st.columnInt(0)), st.columnText(2)});
    return pages;
}

// The rate is taken from the best time: 10,000 pages with a best of 2.5 s prints 4000 pages/s.
void Report(const char* what, const Timing& timing, int items, const char* unit)
{
    std::printf("%-44s best %8.3f s  median %8.3f s  (%d runs)  %7.0f %s/s\n", what, timing.best,
                timing.median, timing.runs, items / timing.best, unit);
}

// Each note has front matter, a heading, and a repeated block of Markdown until it is at least
// 2000 bytes. Its link points to the next note and wraps around, so with 2000 notes "Note 2000"
// links to "Note 1". Any failed write ends the program with status 1.
void WriteMarkdownNotes(const QString& folder, int count)
{
    for (int n = 1; n <= count; ++n) {
        QByteArray note = "---\ntags: [bench]\n---\n# Note " + QByteArray::number(n) + "\n\n";
        while (note.size() < 2000)
            note += "Some *emphasis*, **strong** words, a [[Note " + QByteArray::number(n % count + 1) +
                    "]] link and `code`.\n\n- item one\n- item two\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n";
        QFile file(QDir(folder).filePath(QStringLiteral("Note %1.md").arg(n)));
        if (!file.open(QIODevice::WriteOnly) || file.write(note) != note.size()) {
            std::fprintf(stderr, "cannot write the notes\n");
            std::exit(1);
        }
    }
}

// A wiki with the program's tables and no page.
QString EmptyWiki(const QString& file)
{
    // Creates only the two tables, closes the file and returns its path, so the Database opened on
    // it later meets a wiki with no pages.
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(file.toUtf8().constData(), &db), db, "open");
    CheckSqlite(sqlite3_exec(db,
                             "CREATE TABLE \"WikiPages\" (\"Content\" TEXT,\"CreatedBy\" TEXT,"
                             "\"CreatedByDate\" REAL,\"wiki_id\" INTEGER PRIMARY KEY ,"
                             "\"UpdatedBy\" TEXT,\"UpdatedByDate\" REAL,\"WikiWord\" TEXT);"
                             "CREATE TABLE \"WikiPagesHx\" (\"Content\" TEXT,\"id\" INTEGER "
                             "PRIMARY KEY ,\"wiki_id\" INTEGER,\"UpdatedBy\" TEXT,"
                             "\"UpdatedByDate\" REAL,\"WikiWord\" TEXT);",
                             nullptr, nullptr, nullptr),
                db, "schema");
    sqlite3_close(db);
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int pages = kDefaultPages;
    // Read only when there are exactly two arguments; the value is clamped to at least
    // kLogEntryPages + kMarkedPages, so a count that is not a number (atoi gives 0) takes that
    // minimum.
    if (argc == 3 && std::strcmp(argv[1], "--pages") == 0)
        pages = std::max(kLogEntryPages + kMarkedPages, std::atoi(argv[2]));

    // Every file written below lives here and goes when the directory is removed at the end of
    // main.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quorvel.db3"));
    GenerateWiki(path, pages, WikiStart::Empty);
    Database db(path);
    const std::vector<PageText> texts = ReadPages(db);
    std::printf("wiki: %d pages of about %zu bytes\n", int(texts.size()), kPageBytes);

    // Each export run gets its own new folder, such as "site-1" and then "text-2", so no run
    // writes over the output of an earlier one.
    int round = 0;
    const auto freshFolder = [&](const char* name) {
        return folder.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(++round));
    };
    const std::vector<Timing> export_ = TimeRounds(
        {[&] {
             // The engine alone: the same markup (heading line and text) that
             // the export converts, from memory, with nothing written.
             QByteArray html;
             // The page list was read before timing, so this round measures conversion alone.
             for (const PageText& page : texts)
                 ConvertMarkup(PageMarkup(page.title, page.id, page.text).toUtf8(),
                               HtmlOutputFormat(), html);
         },
         [&] {
             if (!ExportSite(db, folder.path(), freshFolder("site")).ok)
                 std::exit(1);
         },
         [&] {
             // What the site export does short of reading and writing: each
             // page composed as the window composes it, with the site's links.
             QHash<QString, QString> stems;
             // The link table maps each title's lookup key to the title, covering every page
             // before any page is composed.
             for (const PageText& page : texts)
                 stems.insert(SiteLinks::LinkLookupKey(page.title), page.title);
             SiteLinks links(stems, folder.path());
             MarkupSettings settings;
             settings.format = links.format();
             for (const PageText& page : texts) {
                 links.startPage(page.title);
                 // The text is given CR LF line ends before composing.
                 PageSnapshot snapshot{page.id, page.title, ToCrLf(page.text), false, false};
                 if (!ComposePageDocument(snapshot, settings))
                     std::exit(1);
             }
         },
         [&] {
             if (!ExportText(db, freshFolder("text"), false).ok)
                 std::exit(1);
         }},
        3, 5, 10.0);
    Report("engine alone, every page", export_[0], pages, "pages");
    Report("site export (read, compose, write)", export_[1], pages, "pages");
    Report("  of it: composing with the site's links", export_[3], pages, "pages");
    Report("plain-text export", export_[2], pages, "pages");
    // Both best times come from the same rounds; for example 3.0 s against 1.8 s gives 1.67, which
    // prints "met".
    const double ratio = export_[1].best / export_[0].best;
    std::printf("site export / engine alone: %.2f x   (goal: at most 2 x) %s\n", ratio,
                ratio <= 2.0 ? "met" : "NOT met");

    // One export, made outside the timing, is the input for every run of the first import.
    const QString text = folder.filePath(QStringLiteral("text-for-import"));
    ExportText(db, text, false);
    const QString notes = folder.filePath(QStringLiteral("notes"));
    QDir().mkpath(notes);
    WriteMarkdownNotes(notes, kMarkdownNotes);
    int wikis = 0;
    // Each import run opens a new empty wiki file, so no run finds the pages imported by an
    // earlier one.
    const auto emptyWiki = [&] {
        return EmptyWiki(folder.filePath(QStringLiteral("empty-%1.db3").arg(++wikis)));
    };
    const std::vector<Timing> import = TimeRounds(
        {[&] {
             Database target(emptyWiki());
             if (!ImportPages(target, ReadImportFolder(text), {}).ok)
                 std::exit(1);
         },
         [&] {
             Database target(emptyWiki());
             if (!ImportPages(target, ReadImportFolder(notes), {}).ok)
                 std::exit(1);
         }},
        3, 5, 5.0);
    Report("import of the plain-text export", import[0], pages, "pages");
    Report("import of Markdown notes", import[1], kMarkdownNotes, "notes");
    return 0;
}
