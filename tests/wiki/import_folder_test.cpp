// Folders of notes into the wiki: a small Obsidian vault with nested
// folders, front matter and wiki links; titles already in the wiki; and the
// all-or-nothing promise under a failing statement, a killed process and a
// full disk, checked in the file afterwards.
#include "ExportTestSupport.h"

#include "store/Database.h"
#include "wiki/FolderImport.h"
#include "wiki/messages/FailureCause.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace quorvel {
namespace {

using test::WikiFile;

// The vault fixture's folder is fixed when the test is built.
const QString kVault = QStringLiteral(QUORVEL_WIKI_FIXTURES "/vault");
// Built on use: the date conversion's epoch is itself a static.
SaveStamp Stamp()
{
    // 2024-03-01 is Julian day 2460370.5, which the second test reads back as CreatedByDate.
    return {QStringLiteral("importer"), DateTimeFromQDate(QDate(2024, 3, 1))};
}

// The result points into plan.notes, so it is valid only while the plan is alive and unchanged.
// The first note with the title wins, and nullptr means no note has it.
const ImportNote* NoteTitled(const ImportPlan& plan, const QString& title)
{
    for (const ImportNote& note : plan.notes)
        if (note.title == title)
            return &note;
    return nullptr;
}

QStringList Titles(const ImportPlan& plan)
{
    QStringList titles;
    for (const ImportNote& note : plan.notes)
        titles << note.title;
    return titles;
}

// Each skip becomes "what: reason", so a whole list compares against literal lines.
QStringList SkipLines(const std::vector<ImportSkip>& skipped)
{
    QStringList lines;
    for (const ImportSkip& skip : skipped)
        lines << skip.what + QStringLiteral(": ") + skip.reason;
    return lines;
}

// `count` notes of about 4 KB each, titled "Note 1" ... "Note N".
ImportPlan ManyNotes(int count)
{
    // The titles are all distinct, so no note is skipped and every one is written. 6000 of them
    // come to about 24 MB of text, which keeps the killed import busy long enough.
    ImportPlan plan;
    for (int n = 1; n <= count; ++n)
        plan.notes.push_back({QStringLiteral("n%1.txt").arg(n), QStringLiteral("Note %1").arg(n),
                              QByteArray(4000, 'x'), {}, {}, 0.0, {}, 0.0});
    return plan;
}

TEST(ImportFolder, VaultNotesBecomePagesTitledByTheirNames)
{
    const ImportPlan plan = ReadImportFolder(kVault);
    ASSERT_TRUE(plan.ok);
    // Of the vault's notes, the empty one and "reading list.md" are skipped. The latter's title
    // equals "Reading List" apart from letter case, so the expected skip list treats titles
    // case-insensitively.
    EXPECT_EQ(Titles(plan),
              (QStringList{"Reading List", "Start Here", "Project Alpha", "Plain Page"}));
    EXPECT_EQ(SkipLines(plan.skipped),
              (QStringList{"Projects/Old/Empty Note.md: the file is empty",
                           "Projects/Old/reading list.md: same title as Reading List.md"}));

    const QByteArray start = NoteTitled(plan, "Start Here")->text;
    EXPECT_FALSE(start.contains("tags")) << start.toStdString();  // front matter left out
    EXPECT_TRUE(start.startsWith("Welcome to //my notes//")) << start.toStdString();  // no second title
    for (const char* piece : {"//my notes//", "[[Project Alpha]]",
                              "[[Project Alpha|the goals]]", "[[Reading List|the reading list]]",
                              "[[https://example.org]]", "* two with **bold**",
                              "*# nested first"})
        EXPECT_TRUE(start.contains(piece)) << piece << " in\n" << start.toStdString();
    const QByteArray reading = NoteTitled(plan, "Reading List")->text;
    EXPECT_TRUE(reading.startsWith("|=Title|=Author")) << reading.toStdString();
    EXPECT_TRUE(NoteTitled(plan, "Project Alpha")->text.startsWith("== Goals =="));  // not the title
    for (const char* piece : {"|=Title|=Author", "|Dune|Herbert", ": Quoted wisdom.", "----",
                              "{{{code ** here}}}", "{{{\r\nint main() { return 0; }\r\n}}}"})
        EXPECT_TRUE(reading.contains(piece)) << piece << " in\n" << reading.toStdString();
    // Pictures are found beside the note, at the top, or by name anywhere.
    EXPECT_TRUE(NoteTitled(plan, "Project Alpha")->text.contains("{{pictures/attachments/chart.png|chart}}"));
    EXPECT_TRUE(start.contains("{{pictures/attachments/diagram.png}}")) << start.toStdString();
    // The expected order puts diagram.png first.
    ASSERT_EQ(plan.pictures.size(), 2u);
    EXPECT_EQ(plan.pictures[0].destination, "pictures/attachments/diagram.png");
    // A .txt note is Creole already and stays as written.
    EXPECT_EQ(NoteTitled(plan, "Plain Page")->text,
              "A page written in **Creole** already, linking [[Start Here]].\n");
}

TEST(ImportFolder, NotesGoInOnceAndTitlesInTheWikiAreLeftAlone)
{
    WikiFile wiki(WikiFile::Start::Template);
    Database db(wiki.path());
    const ImportPlan plan = ReadImportFolder(kVault);
    // The options are: don't replace, stamp new pages with Stamp(), and copy pictures into the
    // wiki's folder, where chart.png is then read back.
    const ImportReport first = ImportPages(db, plan, {false, Stamp(), wiki.folder()});
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.pictures, 2);
    EXPECT_EQ(test::ReadBytes(QDir(wiki.folder()).filePath("pictures/attachments/chart.png")), "PNG");
    EXPECT_TRUE(ImportSummary(first, "/v").startsWith(
        "Imported from /v: 4 added, 0 replaced, 2 skipped, 2 pictures copied.\n"));
    EXPECT_EQ(first.added, (QStringList{"Reading List", "Start Here", "Project Alpha", "Plain Page"}));
    // 24 template pages plus the 4 notes.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), 28);
    // A new page gets the stamp as its creator and creation date. UpdatedBy stays NULL, shown here
    // as "never".
    EXPECT_EQ(wiki.scalar("SELECT CreatedBy || ' ' || CreatedByDate || ' ' || "
                          "ifnull(UpdatedBy, 'never') FROM WikiPages WHERE WikiWord='Start Here'"),
              "importer 2460370.5 never");

    // Running the same plan again skips all 4 titles as present. Together with the vault's own 2
    // skips, the summary counts 6.
    const ImportReport again = ImportPages(db, plan, {false, Stamp(), {}});
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.added.isEmpty());
    EXPECT_EQ(SkipLines(again.skipped).filter("is already in the wiki").size(), 4);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), 28);
    EXPECT_EQ(ImportSummary(again, "/notes").section(u'\n', 0, 0),
              "Imported from /notes: 0 added, 0 replaced, 6 skipped.");
}

TEST(ImportFolder, ReplacingKeepsTheOldTextInTheHistory)
{
    WikiFile wiki(WikiFile::Start::Template);
    // The note's title "shopping list" matches this page only ignoring case. The report then names
    // the wiki's title, "Shopping List".
    wiki.add(test::PageSeed("Shopping List", "old notes").withId(30));
    Database db(wiki.path());
    ImportPlan plan;
    plan.notes.push_back({"shopping list.md", "shopping list", "new notes\r\n", {}, {}, 0.0, {}, 0.0});
    plan.notes.push_back({"Sandbox.txt", "Sandbox", "sand\r\n", {}, {}, 0.0, {}, 0.0});
    // The note's text equals page 1's stored content, so even in replace mode it is skipped rather
    // than rewritten.
    plan.notes.push_back({"Home.txt", "Home", wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=1").toUtf8(),
                          {}, {}, 0.0, {}, 0.0});
    // The first option, true, replaces pages whose titles already exist.
    const ImportReport report = ImportPages(db, plan, {true, Stamp(), {}});
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.replaced, (QStringList{"Shopping List", "Sandbox"}));
    EXPECT_EQ(SkipLines(report.skipped), QStringList{"Home.txt: \"Home\" has the same text already"});
    EXPECT_EQ(wiki.scalar("SELECT Content || '|' || UpdatedBy FROM WikiPages WHERE wiki_id=30"),
              "new notes\r\n|importer");
    // The old text and old title go into WikiPagesHx under the same wiki_id.
    EXPECT_EQ(wiki.scalar("SELECT Content || '|' || WikiWord || '|' || UpdatedBy FROM WikiPagesHx "
                          "WHERE wiki_id=30"),
              "old notes|Shopping List|importer");
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPagesHx WHERE wiki_id=2"), 0);  // no history
}

TEST(ImportFolder, AFailingStatementLeavesTheWikiAsItWas)
{
    WikiFile wiki(WikiFile::Start::Template);
    // "Project Alpha" is third in the plan. The trigger therefore aborts after earlier notes were
    // inserted in the same import, and the count below shows they were undone too.
    wiki.exec("CREATE TRIGGER refuse BEFORE INSERT ON WikiPages WHEN NEW.WikiWord = 'Project Alpha' "
              "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;");
    Database db(wiki.path());
    const ImportReport report = ImportPages(db, ReadImportFolder(kVault), {false, Stamp(), {}});
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.added.isEmpty());
    EXPECT_TRUE(report.error.contains("refused by trigger")) << report.error.toStdString();
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), 24);  // "Reading List" too is gone
    EXPECT_TRUE(ImportSummary(report, "/v").startsWith("Nothing was imported from /v: "));
}

TEST(ImportFolder, AProcessKilledMidImportLeavesAWholeWiki)
{
    WikiFile wiki(WikiFile::Start::Template);
    const ImportPlan plan = ManyNotes(6000);
    // The rollback journal beside the database file appears once a write transaction starts. It is
    // used here as the sign that the child has begun writing.
    const QString journal = wiki.path() + QStringLiteral("-journal");
    // The child opens its own connection and leaves with _exit, so none of the parent's test
    // teardown runs in it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database db(wiki.path());
        ImportPages(db, plan, {false, Stamp(), {}});
        _exit(0);
    }
    bool sawJournal = false;
    // Polls up to 10000 times at 500 µs, about 5 seconds, for the journal.
    for (int wait = 0; wait < 10000 && !sawJournal; ++wait) {
        sawJournal = QFile::exists(journal);
        if (!sawJournal)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // SIGKILL gives the child no chance to commit or remove the journal.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(sawJournal) << "the import never began writing";
    // If the child had finished before the kill, the page count below would prove nothing about
    // rollback.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
    // The next connection rolls the hot journal back: all or nothing.
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    // Only the 24 template pages remain, none of the 6000 notes.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), 24);
}

TEST(ImportFolder, AFullDiskImportsNothingAndSaysSo)
{
    test::SmallDisk disk(160);
    if (!disk.ok())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    WikiFile source(WikiFile::Start::Template);
    const QString path = QDir(disk.path()).filePath("quorvel.db3");
    // The template wiki is copied onto the small disk, so the import's writes run out of space
    // there.
    ASSERT_TRUE(QFile::copy(source.path(), path));
    {
        Database db(path);
        // 100 notes of 4000 bytes each is about 400,000 bytes of text, which the test expects not
        // to fit.
        const ImportReport report = ImportPages(db, ManyNotes(100), {false, Stamp(), {}});
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.error.startsWith(FailureCauseText(FailureCause::DiskFull))) << report.error.toStdString();
    }
    // The file is opened again read-only through the plain sqlite3 API, apart from the program's
    // Database, so the check reads only what is on disk and writes nothing.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM WikiPages", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 24);
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

TEST(ImportFolder, AMissingFolderIsAClearError)
{
    WikiFile wiki(WikiFile::Start::Template);
    Database db(wiki.path());
    // Reading a folder that does not exist gives a plan that ImportPages refuses. The reason
    // appears after "Nothing was imported from" in the summary.
    const ImportReport report = ImportPages(db, ReadImportFolder("/no/such/folder"), {false, Stamp(), {}});
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(ImportSummary(report, "/no/such/folder"),
              "Nothing was imported from /no/such/folder: \"/no/such/folder\" is no folder");
}

}  // namespace
}  // namespace quorvel
