/*
 * Checks the two files built into the program, a logo picture and a template wiki database.
 * WriteMissingStartupFiles copies them into a folder only where a file is absent or, for the
 * database, empty. SaveResourceAsFile overwrites a given path, and failures surface as FileError
 * or StoreError. The TemplateDatabase fixture writes the template into a temporary folder and
 * opens it read-only through the raw SQLite API, so schema and rows are read without the program's
 * own database wrappers. Logo() and Template() supply the expected bytes for every file
 * comparison.
 */
#include "store/Resources.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <set>

namespace quorvel {
namespace {

using test::ReadAll;
using test::WriteAll;

// Each call reads the embedded resource afresh by its name and type; every byte comparison in
// these tests uses these two helpers as the expected content.
QByteArray Logo() { return ResourceBytes(kLogoResourceName, kLogoResourceType); }
QByteArray Template() { return ResourceBytes(kDatabaseResourceName, kDatabaseResourceType); }

TEST(StartupFiles, FirstStartWritesBothFilesIdenticalToTheResources)
{
    QTemporaryDir dir;
    WriteMissingStartupFiles(dir.path());
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), Logo());
    EXPECT_EQ(ReadAll(dir.filePath("quorvel.db3")), Template());
    // QDir::Hidden is included so that a leftover dot-file would also show up; exactly these two
    // names means nothing else was written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"logo.jpg", "quorvel.db3"}));
}

TEST(StartupFiles, ExistingFilesAreNeverTouched)
{
    QTemporaryDir dir;
    WriteAll(dir.filePath("logo.jpg"), "my own picture");
    WriteAll(dir.filePath("quorvel.db3"), "my own wiki");
    // The modification time is taken before the call, so the later equality shows the file was not
    // even rewritten with its own bytes.
    const QDateTime stamp = QFileInfo(dir.filePath("quorvel.db3")).lastModified();
    WriteMissingStartupFiles(dir.path());
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), QByteArray("my own picture"));
    EXPECT_EQ(ReadAll(dir.filePath("quorvel.db3")), QByteArray("my own wiki"));
    EXPECT_EQ(QFileInfo(dir.filePath("quorvel.db3")).lastModified(), stamp);
}

TEST(StartupFiles, OnlyTheMissingFileIsWritten)
{
    QTemporaryDir dir;
    // Only the database exists beforehand, so the logo is the one missing file and must be written
    // while the database keeps its text.
    WriteAll(dir.filePath("quorvel.db3"), "replaced");
    WriteMissingStartupFiles(dir.path());
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), Logo());
    EXPECT_EQ(ReadAll(dir.filePath("quorvel.db3")), QByteArray("replaced"));
}

TEST(StartupFiles, AnEmptyWikiFileGetsTheTemplateAnEmptyLogoDoesNot)
{
    // An empty database holds nothing to lose; an empty logo is the user's.
    QTemporaryDir dir;
    WriteAll(dir.filePath("quorvel.db3"), "");
    WriteAll(dir.filePath("logo.jpg"), "");
    WriteMissingStartupFiles(dir.path());
    EXPECT_EQ(ReadAll(dir.filePath("quorvel.db3")), Template());
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), QByteArray());
    // One byte is not empty: it is left for the user to look at.
    WriteAll(dir.filePath("quorvel.db3"), "x");
    WriteMissingStartupFiles(dir.path());
    EXPECT_EQ(ReadAll(dir.filePath("quorvel.db3")), QByteArray("x"));
}

TEST(StartupFiles, FolderThatCannotBeWrittenReportsTheFile)
{
    QTemporaryDir dir;
    // The folder is never created, so the first write fails; the expected message names logo.jpg,
    // which is therefore the first file attempted.
    const QString folder = dir.filePath("no such folder");
    try {
        WriteMissingStartupFiles(folder);
        FAIL() << "wrote into a missing folder";
    } catch (const FileError& e) {
        const QString message = QString::fromUtf8(e.what());
        // Only the start is checked: the full path in double quotes, then a period and a space;
        // whatever reason follows is free.
        EXPECT_TRUE(message.startsWith("Cannot create file \"" + folder + "/logo.jpg\". "))
            << e.what();
    }
    // Nothing may appear afterwards, so the failing call must neither create the missing folder
    // nor leave a partial file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(StartupFiles, SaveResourceAsFileReplacesAndUnknownResourcesRaise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.jpg");
    // If the logo is shorter than these 10000 bytes, any leftover tail of 'x' would break the
    // equality below, so the save must replace the whole file rather than write over its start.
    WriteAll(path, QByteArray(10000, 'x'));
    SaveResourceAsFile(kLogoResourceName, kLogoResourceType, path);
    EXPECT_EQ(ReadAll(path), Logo());
    // The unknown resource raises StoreError before anything is created at the target path.
    EXPECT_THROW(SaveResourceAsFile("NO_SUCH", "JPG", dir.filePath("x")), StoreError);
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
}

TEST(Logo, IsA64By64Jpeg)
{
    const QByteArray jpeg = Logo();
    ASSERT_GT(jpeg.size(), 4);
    // 0xFF 0xD8 is the JPEG start-of-image marker, which carries no length field, so the walk
    // starts at offset 2.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    // Walk the markers to the frame header, which holds height and width.
    int pos = 2, width = 0, height = 0;
    // The bound keeps the frame-header reads, which go up to pos + 8, inside the array.
    while (pos + 9 < jpeg.size()) {
        ASSERT_EQ(static_cast<unsigned char>(jpeg[pos]), 0xFF);
        const unsigned char marker = static_cast<unsigned char>(jpeg[pos + 1]);
        const int length = (static_cast<unsigned char>(jpeg[pos + 2]) << 8) |
                           static_cast<unsigned char>(jpeg[pos + 3]);
        // Markers 0xC0 to 0xC2 are the baseline, extended and progressive frame headers; after the
        // two length bytes comes one precision byte, then height and width as big-endian 16-bit
        // values, so bytes 0x00 0x40 give 64.
        if (marker >= 0xC0 && marker <= 0xC2) {
            height = (static_cast<unsigned char>(jpeg[pos + 5]) << 8) |
                     static_cast<unsigned char>(jpeg[pos + 6]);
            width = (static_cast<unsigned char>(jpeg[pos + 7]) << 8) |
                    static_cast<unsigned char>(jpeg[pos + 8]);
            break;
        }
        // The length counts its own two bytes but not the marker, so a segment of length 16 at pos
        // 2 moves pos to 20.
        pos += 2 + length;
    }
    // With no frame header found before the end, width and height stay 0 and both checks fail.
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
}

// The template database, opened read-only with the raw API.
class TemplateDatabase : public ::testing::Test {
protected:
    // Each test gets its own fixture and so its own fresh copy in a new temporary folder; the
    // read-only open makes any accidental write fail.
    void SetUp() override
    {
        path = dir.filePath("quorvel.db3");
        WriteAll(path, Template());
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    // The QTemporaryDir member removes the folder after this, when the fixture is destroyed.
    void TearDown() override { sqlite3_close(db); }

    // Each row as its columns joined by '|' (NULL as "<null>").
    std::vector<QString> Rows(const char* sql)
    {
        std::vector<QString> rows;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // sqlite3_column_text renders numbers as text, so count(*) compares as "24"; the
                // byte count is taken after the text call so that it is the UTF-8 length, and SQL
                // NULL gives a null pointer.
                columns << (text ? QString::fromUtf8(text, sqlite3_column_bytes(st, i))
                                 : QStringLiteral("<null>"));
            }
            rows.push_back(columns.join(u'|'));
        }
        sqlite3_finalize(st);
        return rows;
    }
    QString One(const char* sql)
    {
        const auto rows = Rows(sql);
        // A query with no rows yields a null QString, which none of the expected strings equal.
        return rows.empty() ? QString() : rows.front();
    }

    QTemporaryDir dir;
    QString path;
    sqlite3* db = nullptr;
};

TEST_F(TemplateDatabase, SchemaIsExactlyTheFourTables)
{
    const std::vector<QString> expected = {
        R"(table|WikiPages|CREATE TABLE "WikiPages" ("Content" TEXT,"CreatedBy" TEXT,"CreatedByDate" REAL,"wiki_id" INTEGER PRIMARY KEY ,"UpdatedBy" TEXT,"UpdatedByDate" REAL,"WikiWord" TEXT))",
        R"(table|WikiPagesHx|CREATE TABLE "WikiPagesHx" ("Content" TEXT,"id" INTEGER PRIMARY KEY ,"wiki_id" INTEGER,"UpdatedBy" TEXT,"UpdatedByDate" REAL,"WikiWord" TEXT))",
        R"(table|WikiAttachment|CREATE TABLE "WikiAttachment" ("Content" BLOB,"id" INTEGER PRIMARY KEY ,"wiki_id" INTEGER))",
        R"(table|sqlite_stat1|CREATE TABLE sqlite_stat1(tbl,idx,stat))",
    };
    // ORDER BY rowid lists tables in creation order; the CREATE texts are compared exactly as
    // stored, spacing included, so any schema change must update them.
    EXPECT_EQ(Rows("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), expected);
    EXPECT_EQ(One("PRAGMA page_size"), "1024");
    EXPECT_EQ(One("PRAGMA encoding"), "UTF-8");
    // sqlite_stat1 exists but holds no statistics, and the history table starts with no rows.
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_stat1"), "0");
    EXPECT_EQ(One("SELECT count(*) FROM WikiPagesHx"), "0");
}

TEST_F(TemplateDatabase, HoldsTheSpecialPagesAndTwentyFourRows)
{
    // "24|1|24" means 24 rows with ids 1 to 24 and no gaps: with a unique integer key, count
    // equals max - min + 1.
    EXPECT_EQ(One("SELECT count(*), min(wiki_id), max(wiki_id) FROM WikiPages"), "24|1|24");
    EXPECT_EQ(Rows("SELECT wiki_id, WikiWord FROM WikiPages WHERE wiki_id <= 3"),
              (std::vector<QString>{"1|Home", "2|Sandbox", "3|What's New"}));
    // Hex 0A means What's New holds a single line feed and nothing else, which is why page 3 is
    // left out of the CR-LF check.
    EXPECT_EQ(One("SELECT hex(Content) FROM WikiPages WHERE wiki_id = 3"), "0A");
}

TEST_F(TemplateDatabase, StampsAreJanuary2011AndTopicPagesWereNeverUpdated)
{
    // 1 January 2011 is 2455562.5; every stamp is a whole day plus one half.
    EXPECT_EQ(One("SELECT count(*) FROM WikiPages WHERE CreatedBy <> '' AND "
                  "CreatedByDate BETWEEN 2455562.5 AND 2455592.5 AND "
                  "CreatedByDate - 0.5 = CAST(CreatedByDate AS INTEGER)"),
              "24");
    // Pages 4 to 23 are the twenty topic pages; pages 1 to 3 and 24 lie outside the range and are
    // not required to lack update stamps.
    EXPECT_EQ(One("SELECT count(*) FROM WikiPages WHERE wiki_id BETWEEN 4 AND 23 AND "
                  "UpdatedBy IS NULL AND UpdatedByDate IS NULL"),
              "20");
}

TEST_F(TemplateDatabase, PageTextEndsLinesWithCrLf)
{
    // Each of the 23 other pages must hold at least one CR-LF and, once every CR-LF is removed, no
    // lone LF or CR.
    EXPECT_EQ(One("SELECT count(*) FROM WikiPages WHERE wiki_id <> 3 AND "
                  "instr(Content, char(13, 10)) > 0 AND "
                  "instr(replace(Content, char(13, 10), ''), char(10)) = 0 AND "
                  "instr(replace(Content, char(13, 10), ''), char(13)) = 0"),
              "23");
}

TEST_F(TemplateDatabase, AttachmentRowHoldsTheLogo)
{
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, wiki_id, Content FROM WikiAttachment", -1, &st,
                                 nullptr),
              SQLITE_OK);
    // One row must exist: id 1, tied to page 1, Home, with a blob byte-identical to the logo;
    // SQLITE_DONE on the next step shows there is no second attachment.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(st, 2)),
                          sqlite3_column_bytes(st, 2));
    EXPECT_EQ(blob, Logo());
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

// The page links ("[[target]]" or "[[target|text]]") of a page.
QStringList Links(const QString& content)
{
    QStringList links;
    // Group 1 takes the target up to the first '|' or ']', and the optional group 2 swallows
    // display text, so "[[How To|read this]]" yields "How To"; the static regex is compiled once.
    static const QRegularExpression link(QStringLiteral(R"(\[\[([^|\]]+)(\|[^\]]*)?\]\])"));
    for (auto it = link.globalMatch(content); it.hasNext();)
        links << it.next().captured(1).trimmed();
    return links;
}

TEST_F(TemplateDatabase, HomeLinksSixTopicsWhatsNewAndTheSandbox)
{
    const QString home = One("SELECT Content FROM WikiPages WHERE wiki_id = 1");
    const QStringList links = Links(home);
    // Eight links: six topic pages plus What's New and the Sandbox. Each target must be an
    // existing title, so renaming a page breaks this test.
    EXPECT_EQ(links.size(), 8);
    EXPECT_TRUE(links.contains("What's New"));
    EXPECT_TRUE(links.contains("Sandbox"));
    std::set<QString> titles;
    for (const QString& row : Rows("SELECT WikiWord FROM WikiPages"))
        titles.insert(row);
    for (const QString& target : links)
        EXPECT_TRUE(titles.count(target)) << target.toStdString();
    // A welcome paragraph comes before the links.
    EXPECT_TRUE(home.startsWith("Welcome"));
}

TEST_F(TemplateDatabase, SandboxShowsEveryMarkupConstruct)
{
    const QString sandbox = One("SELECT Content FROM WikiPages WHERE wiki_id = 2");
    struct Construct {
        const char* name;
        const char* pattern;  // a line-anchored regular expression
    };
    const Construct constructs[] = {
        {"heading", R"(^== .+ ==\r$)"},
        {"bold", R"(\*\*\w.*\*\*)"},
        {"italic", R"(//\w.*//)"},
        {"underline", R"(__\w.*__)"},
        {"superscript", R"(\^\^\w.*\^\^)"},
        {"subscript", R"(,,\w.*,,)"},
        {"monospace", R"(##\w.*##)"},
        {"forced line break", R"(\S\\\\\S)"},
        {"escape", R"(~\*\*)"},
        {"bullet list", R"(^\* \w)"},
        {"nested bullet", R"(^\*\* \w)"},
        {"numbered list", R"(^# \w)"},
        {"nested number", R"(^## \w)"},
        {"definition", R"(^; \w.*\r\n: \w)"},
        {"indent", R"(^:: \w)"},
        {"preformatted", R"(^\{\{\{\r\n(.*\r\n)+\}\}\}\r$)"},
        {"table header", R"(^\|= .*\|$|^\|= .*\|\r$)"},
        {"table cell", R"(^\| .*\|\r$)"},
        {"rule", R"(^----\r$)"},
        {"page link", R"(\[\[Getting Started\]\])"},
        {"link with text", R"(\[\[How To\|.+\]\])"},
        {"file link", R"(\[\[\w+\.txt\]\])"},
        {"web link", R"(\[\[http://.+\|.+\]\])"},
        {"picture", R"(\{\{logo\.jpg\|.+\}\})"},
    };
    for (const Construct& c : constructs) {
        // MultilineOption makes ^ and $ match at each line, and $ falls before the '\n', after the
        // '\r' of a CR-LF ending; that is why most anchored patterns end in \r$.
        const QRegularExpression re(QString::fromLatin1(c.pattern),
                                    QRegularExpression::MultilineOption);
        EXPECT_TRUE(re.match(sandbox).hasMatch()) << c.name;
    }
}

TEST_F(TemplateDatabase, TopicIndexPagesHoldIndentedLinks)
{
    // Pages 4 to 9 are the six topic index pages; each must list at least two links indented by a
    // single colon.
    for (int id = 4; id <= 9; ++id) {
        const std::string sql =
            "SELECT Content FROM WikiPages WHERE wiki_id = " + std::to_string(id);
        const QString content = One(sql.c_str());
        const QRegularExpression indented(QStringLiteral(R"(^: \[\[.+\]\]\r$)"),
                                          QRegularExpression::MultilineOption);
        EXPECT_GE(content.count(indented), 2) << id;
    }
    EXPECT_EQ(One("SELECT count(*) FROM WikiPages WHERE WikiWord = 'Useful Web Sites' AND "
                  "Content LIKE '%[[http://%'"),
              "1");
}

}  // namespace
}  // namespace quorvel
