// The wiki as plain files: one file per page byte for byte, the manifest,
// the history as dated files, and the round trip through the import.
#include "ExportTestSupport.h"

#include "store/Database.h"
#include "wiki/FolderImport.h"
#include "wiki/PageFileNames.h"
#include "wiki/TextExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::ReadBytes;
using test::WikiFile;

// Every page row as one line, for comparing two wikis.
QStringList PageRows(WikiFile& wiki)
{
    return wiki
        .scalar("SELECT group_concat(row, char(10)) FROM (SELECT wiki_id || '|' || WikiWord || "
                "'|' || hex(Content) || '|' || ifnull(CreatedBy, '-') || '|' || "
                "ifnull(CreatedByDate, '-') || '|' || ifnull(UpdatedBy, '-') || '|' || "
                "ifnull(UpdatedByDate, '-') AS row FROM WikiPages ORDER BY wiki_id)")
        .split(u'\n');
}

TEST(ExportText, EachPageIsAFileAndTheManifestNamesThem)
{
    WikiFile wiki(WikiFile::Start::Template);
    // The title holds ':' and '/', which the expected file name turns into '_' and follows with
    // '~' and the title's hash. The update date is a Julian day number: 2455600.5 is 2011-02-08,
    // the "updated" value checked in the manifest.
    const std::int32_t id = wiki.add(test::PageSeed("Plans: 2024/25", "**plans**\r\n")
                                         .updated("bob", 2455600.5));
    QTemporaryDir out;
    Database db(wiki.path());
    // The last argument is false, so no history is written. The template's 24 pages plus the one
    // added make the 25 counted.
    const TextExportReport report = ExportText(db, out.path(), false);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.pages, 25);
    // The template's "What's New" page holds a single "\n". It comes out unchanged, and its file
    // name needs no hash because the title has no character that must be replaced.
    EXPECT_EQ(ReadBytes(QDir(out.path()).filePath("What's New.txt")), "\n");  // as stored
    const QString planFile = "Plans_ 2024_25~" + TitleHashText("Plans: 2024/25") + ".txt";
    EXPECT_EQ(ReadBytes(QDir(out.path()).filePath(planFile)), "**plans**\r\n");

    const QJsonArray pages = QJsonDocument::fromJson(ReadBytes(QDir(out.path()).filePath("manifest.json")))
                                 .object()
                                 .value("pages")
                                 .toArray();
    ASSERT_EQ(pages.size(), 25);
    // The added page has the highest id and is expected last in the manifest.
    const QJsonObject plan = pages.last().toObject();
    EXPECT_EQ(plan.value("id").toInt(), id);
    EXPECT_EQ(plan.value("title").toString(), "Plans: 2024/25");
    EXPECT_EQ(plan.value("file").toString(), planFile);
    EXPECT_EQ(plan.value("created").toString(), "2011-01-17");
    EXPECT_EQ(plan.value("updated").toString(), "2011-02-08");
    EXPECT_EQ(plan.value("updatedBy").toString(), "bob");
    // A template page may never have been updated, so either a null or a string date passes.
    EXPECT_TRUE(pages.first().toObject().value("updated").isNull() ||
                pages.first().toObject().value("updated").isString());
    EXPECT_EQ(TextExportSummary(report, "/out"), "Exported 25 pages to /out.");
}

TEST(ExportText, HistoryGoesIntoDatedFilesWhenAskedFor)
{
    WikiFile wiki(WikiFile::Start::Template);
    const std::int32_t id = wiki.add(test::PageSeed("Diary", "today"));
    // The file names checked below are the history row's date and its history id: 2455578.5 gives
    // "2011-01-17 #7" and 2455580.5 gives "2011-01-19 #9".
    wiki.add(test::HistorySeed(id, "Diary", "first").withId(7).on("ann", 2455578.5));
    wiki.add(test::HistorySeed(id, "Diary", "second").withId(9).on("ann", 2455580.5));
    QTemporaryDir out;
    Database db(wiki.path());
    // Without history, no versions are counted and no "history" folder is created.
    EXPECT_EQ(ExportText(db, out.path(), false).versions, 0);
    EXPECT_FALSE(QDir(out.path()).exists("history"));
    const TextExportReport report = ExportText(db, out.path(), true);
    EXPECT_EQ(report.versions, 2);
    const QDir history(QDir(out.path()).filePath("history/Diary"));
    EXPECT_EQ(history.entryList(QDir::Files, QDir::Name),
              (QStringList{"2011-01-17 #7.txt", "2011-01-19 #9.txt"}));
    EXPECT_EQ(ReadBytes(history.filePath("2011-01-17 #7.txt")), "first");
    EXPECT_EQ(TextExportSummary(report, "/out"), "Exported 25 pages and 2 earlier versions to /out.");
}

TEST(ExportText, ExportThenImportIntoAnEmptyWikiGivesTheSamePages)
{
    WikiFile wiki(WikiFile::Start::Template);
    // The title has non-ASCII letters and a slash, and the content has a tab and CRLF. "Case" and
    // "case" differ only in letter case, and both must survive as separate files.
    wiki.add(test::PageSeed("café / notes", "Ünïcode\ttext\r\nline two").updated("bob", 2455600.5));
    wiki.add(test::PageSeed("Case", "upper"));
    wiki.add(test::PageSeed("case", "lower"));
    test::AddGeneratedPages(wiki, 1000);
    QTemporaryDir out;
    {
        Database db(wiki.path());
        ASSERT_TRUE(ExportText(db, out.path(), true).ok);
    }
    // A default WikiFile has no template pages, so every imported page is new.
    WikiFile empty;
    Database target(empty.path());
    const ImportReport report = ImportPages(target, ReadImportFolder(out.path()), {});
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.added.size(), 24 + 3 + 1000);  // "Case" and "case" both
    EXPECT_TRUE(report.skipped.empty());
    // The rows include wiki_id, the hex of the content and both stamps. Equality therefore means
    // the import restored the exported ids, bytes, authors and dates rather than assigning new
    // ones.
    EXPECT_EQ(PageRows(empty), PageRows(wiki));
}

}  // namespace
}  // namespace quorvel
