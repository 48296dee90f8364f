// Saving edits: the rows one save writes, the new page's id, and that a
// failed save writes nothing at all.
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "store/UserName.h"
#include "support/WikiFixture.h"
#include "wiki/EditCommands.h"
#include "wiki/SaveEdits.h"
#include "wiki/messages/EditMessages.h"

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string>

namespace quorvel {
namespace {

using test::HistorySeed;
using test::PageSeed;
using test::WikiFile;

// 5 March 2024, stored as this Julian day.
const QDate kSaveDay(2024, 3, 5);
constexpr double kSaveJulian = 2460374.5;

// Turns a page id into its decimal text so it can be appended to the SQL strings the tests build.
std::string Id(std::int32_t id) { return std::to_string(id); }

// Each test starts from a fresh wiki file. Home, Sandbox and What's New are seeded with ids 1, 2
// and 3. A Topic page with a creator and CRLF text, and a Blank page with empty text, keep
// whatever ids add returns. SaveEdits writes through db, while wiki queries the same file directly
// to check the rows.
class SaveEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Home and Sandbox need fixed ids because the history cases below pick them out by id
        // rather than by title.
        wiki.add(PageSeed("Home", "Welcome").withId(1));
        wiki.add(PageSeed("Sandbox", "Play here").withId(2));
        wiki.add(PageSeed("What's New", "\n").withId(3));
        // The creator and creation day given here must come through an update untouched, which the
        // first test checks against the stored columns.
        topic = wiki.add(PageSeed("Topic", "old line\r\nsecond").created("ann", 2455578.5));
        empty = wiki.add(PageSeed("Blank", ""));
        db = std::make_unique<Database>(wiki.path());
        // Every save() writes this fixed user and day, so results can be compared with kSaveJulian
        // instead of with today.
        stamp = SaveStamp{QStringLiteral("bob"), DateTimeFromQDate(kSaveDay)};
    }

    // Arguments are, in order: the page id, the new text, the text editing began with, and the
    // title. The fixture's stamp is passed along.
    SaveResult save(std::int32_t id, const QString& text, const QString& original,
                    const QString& title)
    {
        return SaveEdits(*db, SaveRequest{id, text, original, title}, stamp);
    }

    // Counts every row in WikiPagesHx. The seeded file starts with none, so an absolute count
    // shows how many saves wrote history.
    int historyRows() { return wiki.count("SELECT count(*) FROM WikiPagesHx"); }

    WikiFile wiki;
    std::int32_t topic = 0;
    std::int32_t empty = 0;
    std::unique_ptr<Database> db;
    SaveStamp stamp;
};

// Updating an existing page replaces Content and sets both update columns. It leaves the creation
// columns alone and writes exactly one history row. That row holds the text editing began with,
// stamped with this save's user, day and title.
TEST_F(SaveEditsTest, AnOrdinaryPageKeepsTheReplacedTextAsHistory)
{
    const SaveResult result = save(topic, "new line\r\nsecond", "old line\r\nsecond", "Topic");
    ASSERT_TRUE(result.saved) << result.error.toStdString();
    EXPECT_FALSE(result.pageWasNew);
    EXPECT_EQ(result.pageId, topic);
    EXPECT_TRUE(result.historyWritten);
    // The stored day is a whole Julian day, so it ends in .5, the midnight value in Julian
    // reckoning.
    EXPECT_EQ(result.julianDay, kSaveJulian);
    EXPECT_EQ(result.datePanelText(), "Updated: " + ShortDateText(DateTimeFromQDate(kSaveDay)));
    EXPECT_EQ(result.userPanelText(), "by: bob");

    const std::string page = " FROM WikiPages WHERE wiki_id=" + Id(topic);
    EXPECT_EQ(wiki.scalar("SELECT Content" + page), "new line\r\nsecond");
    EXPECT_EQ(wiki.scalar("SELECT UpdatedBy" + page), "bob");
    EXPECT_EQ(wiki.scalar("SELECT UpdatedByDate" + page).toDouble(), kSaveJulian);
    EXPECT_EQ(wiki.scalar("SELECT typeof(UpdatedByDate)" + page), "real");
    // The creation columns come back exactly as seeded; SQLite renders the REAL creation day as
    // 2455578.5 when concatenating.
    EXPECT_EQ(wiki.scalar("SELECT CreatedBy || ' ' || CreatedByDate || ' ' || WikiWord" + page),
              "ann 2455578.5 Topic");

    ASSERT_EQ(historyRows(), 1);
    // The history row keeps the original argument, the text that was on the page before this save.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPagesHx"), "old line\r\nsecond");
    // The history row carries this save's stamp, not the page's creation stamp.
    EXPECT_EQ(wiki.scalar("SELECT wiki_id || ' ' || UpdatedBy || ' ' || UpdatedByDate || ' ' || "
                          "WikiWord FROM WikiPagesHx"),
              QString::number(topic) + " bob 2460374.5 Topic");
}

// History depends on which page is saved and whether it had text, not on whether the text changed.
// Home keeps history, Sandbox does not, and a page whose original text was empty does not.
TEST_F(SaveEditsTest, WhichSavesKeepAHistoryRow)
{
    const struct {
        const char* what;
        std::int32_t id;
        const char* original;
        bool history;
    } cases[] = {
        {"unchanged ordinary page", 0, "old line\r\nsecond", true},
        {"Home", 1, "Welcome", true},
        {"Sandbox", 2, "Play here", false},
        {"page whose text was empty", -1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Topic and Blank ids are known only after SetUp, so the table marks them with 0 and
        // -1 and they are resolved here.
        const std::int32_t id = c.id == 0 ? topic : c.id == -1 ? empty : c.id;
        // The count is taken per case because history rows pile up across the loop in the one
        // fixture.
        const int before = historyRows();
        // The saved text is the one editing began with: the old and the new
        // text are never compared.
        const SaveResult result = save(id, c.original, c.original, "T");
        ASSERT_TRUE(result.saved);
        EXPECT_EQ(result.historyWritten, c.history);
        // Exactly one new row, or none, so a save that wrote history twice would also fail.
        EXPECT_EQ(historyRows() - before, c.history ? 1 : 0);
        // A save without history still stamps the page with the saving user.
        EXPECT_EQ(wiki.scalar("SELECT UpdatedBy FROM WikiPages WHERE wiki_id=" + Id(id)), "bob");
    }
}

// Id 0 asks for an insert. The creation columns get the stamp, the update columns stay NULL, and
// no history row is written because there was no earlier text.
TEST_F(SaveEditsTest, ANewPageIsInsertedWithoutUpdateStampOrHistory)
{
    // A page whose title begins the same: a careless lookup by title could
    // find it instead of the row just inserted.
    const std::int32_t other = wiki.add(PageSeed("New Pages", "someone else's"));
    const SaveResult result = save(0, "fresh\r\ntext", "", "New Page");
    ASSERT_TRUE(result.saved);
    EXPECT_TRUE(result.pageWasNew);
    EXPECT_FALSE(result.historyWritten);
    // The inserted page's id lies beyond the decoy page added just before, so the result did not
    // pick up the decoy's id.
    EXPECT_GT(result.pageId, other);
    // For a new page the date panel reads "Created:", where an update reads "Updated:".
    EXPECT_EQ(result.datePanelText(), "Created: " + ShortDateText(DateTimeFromQDate(kSaveDay)));
    EXPECT_EQ(result.userPanelText(), "by: bob");

    const std::string row = " FROM WikiPages WHERE wiki_id=" + Id(result.pageId);
    EXPECT_EQ(wiki.scalar("SELECT WikiWord || '|' || Content || '|' || CreatedBy || '|' || "
                          "CreatedByDate" + row),
              "New Page|fresh\r\ntext|bob|2460374.5");
    EXPECT_EQ(wiki.count("SELECT count(*)" + row + " AND UpdatedBy IS NULL AND UpdatedByDate IS NULL"),
              1);
    EXPECT_EQ(historyRows(), 0);
}

// Two saves on the same day each keep the text they replaced. Ordering by id shows both rows in
// save order, and both share one UpdatedByDate, so history is not merged per day.
TEST_F(SaveEditsTest, TwoSavesOnOneDayKeepBothReplacedTexts)
{
    ASSERT_TRUE(save(topic, "first save", "old line\r\nsecond", "Topic").saved);
    ASSERT_TRUE(save(topic, "second save", "first save", "Topic").saved);
    EXPECT_EQ(wiki.scalar("SELECT group_concat(Content, '|') FROM (SELECT Content FROM "
                          "WikiPagesHx ORDER BY id)"),
              "old line\r\nsecond|first save");
    EXPECT_EQ(wiki.count("SELECT count(DISTINCT UpdatedByDate) FROM WikiPagesHx"), 1);
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + Id(topic)), "second save");
}

// Stored bytes are compared as hex with the UTF-8 encoding of the text. For example, é is C3A9
// once encoded, but C383C2A9 if the UTF-8 bytes were encoded a second time.
TEST_F(SaveEditsTest, NonAsciiTextIsStoredAsUtf8Once)
{
    const QString text = QStringLiteral("Caf\u00e9 \u00fcber \u65e5\u672c \U0001F600");
    const QString title = QStringLiteral("\u00c9t\u00e9");
    const QString user = QStringLiteral("J\u00f6rg");
    // Changing the fixture's stamp makes both saves below write the non-ASCII user name.
    stamp.user = user;
    // The first save updates Topic and writes a history row with the non-ASCII title; the second
    // save inserts a new page.
    ASSERT_TRUE(save(topic, text, text, title).saved);
    ASSERT_TRUE(save(0, text, "", title).saved);
    // Upper-cased to match SQLite's hex(), which returns upper-case digits.
    const auto hex = [](const QString& s) { return QString::fromLatin1(s.toUtf8().toHex().toUpper()); };
    EXPECT_EQ(wiki.scalar("SELECT hex(Content) || hex(UpdatedBy) FROM WikiPages WHERE wiki_id=" + Id(topic)),
              hex(text) + hex(user));
    EXPECT_EQ(wiki.scalar("SELECT hex(Content) || hex(UpdatedBy) || hex(WikiWord) FROM WikiPagesHx"),
              hex(text) + hex(user) + hex(title));
    // The inserted page is told apart from Topic by its empty update stamp; its CreatedBy must
    // hold the same bytes UpdatedBy does above.
    EXPECT_EQ(wiki.scalar("SELECT hex(Content) || hex(CreatedBy) || hex(WikiWord) FROM WikiPages "
                          "WHERE UpdatedBy IS NULL AND wiki_id > 5"),
              hex(text) + hex(user) + hex(title));
}

// The overload without a stamp writes the current user and today's date.
TEST_F(SaveEditsTest, WithoutAStampTheCurrentUserAndTodayAreWritten)
{
    const SaveResult result = SaveEdits(*db, SaveRequest{topic, "x", "y", "Topic"});
    ASSERT_TRUE(result.saved);
    // A whole day: the time of day is dropped.
    EXPECT_EQ(result.julianDay, DateToJulian(Today()));
    // A fraction of exactly .5 means midnight, so no time of day was carried into the stored day.
    EXPECT_EQ(result.julianDay - std::floor(result.julianDay), 0.5);
    EXPECT_EQ(wiki.scalar("SELECT UpdatedByDate FROM WikiPages WHERE wiki_id=" + Id(topic)).toDouble(),
              DateToJulian(Today()));
    // The default user is what GetUserFromWindows returns, and it reaches the history row as well
    // as the page.
    EXPECT_EQ(wiki.scalar("SELECT UpdatedBy FROM WikiPagesHx"), GetUserFromWindows());
}

// A second connection to the same file, holding a lock while it lives.
class SecondConnection {
public:
    // Opens a raw sqlite3 connection to the file and runs SQL that may leave a transaction, and so
    // a lock, open. Failures are recorded but do not stop the test.
    SecondConnection(const QString& path, const char* sql)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    // ROLLBACK ends any transaction the SQL left open, releasing its lock before the handle
    // closes. With none open it only returns an error, which is ignored.
    ~SecondConnection()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// For each obstacle, a save through the command path must fail with no history row, leave the page
// unchanged, and show one message with the save-failure caption. Once the obstacle is gone the
// same save must succeed exactly once. The end of the loop restores Topic for the next case.
TEST_F(SaveEditsTest, AFailedSaveWritesNothingAndShowsTheFailure)
{
    const struct {
        const char* what;
        const char* lockSql;    // held by a second connection during the save
        const char* setupSql;   // run before, on the file itself
    } cases[] = {
        // Another writer holds the file: the save cannot begin.
        {"write lock held", "BEGIN IMMEDIATE; DELETE FROM WikiAttachment;", ""},
        // A reader holds the file: the rows go in, the commit cannot.
        {"read lock held", "BEGIN; SELECT count(*) FROM WikiPages;", ""},
        // The page update fails after the history row went in.
        {"page update fails", "",
         "CREATE TRIGGER refuse BEFORE UPDATE ON WikiPages BEGIN SELECT RAISE(ABORT, 'disk full'); END;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first character is tested, so an empty setupSql runs nothing.
        if (*c.setupSql)
            wiki.exec(c.setupSql);
        const QString before = wiki.scalar("SELECT Content || UpdatedBy FROM WikiPages WHERE wiki_id=" + Id(topic));
        ScriptedPrompter prompter;
        // For the life of the scope, prompts are answered and recorded by the script instead of
        // being shown.
        ScopedPrompter scope(prompter);
        SaveCommandResult result;
        {
            // The inner block destroys the second connection at its closing brace, releasing its
            // lock before the checks and the retry.
            std::unique_ptr<SecondConnection> other;
            if (*c.lockSql)
                other = std::make_unique<SecondConnection>(wiki.path(), c.lockSql);
            // SaveEditedPage checks the links, then saves, then reports any failure through the
            // prompter.
            result = SaveEditedPage(*db, SaveRequest{topic, "changed", "old line\r\nsecond", "Topic"}, stamp);
        }
        // The link check passed, so the failure comes from the database.
        EXPECT_FALSE(result.linksRefused);
        EXPECT_FALSE(result.save.saved);
        EXPECT_FALSE(result.save.error.isEmpty());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].caption, SaveFailureMessage().caption);
        EXPECT_EQ(historyRows(), 0);
        EXPECT_EQ(wiki.scalar("SELECT Content || UpdatedBy FROM WikiPages WHERE wiki_id=" + Id(topic)), before);
        // Once the obstacle is gone the same save goes through, and only once.
        wiki.exec("DROP TRIGGER IF EXISTS refuse");
        ASSERT_TRUE(SaveEditedPage(*db, SaveRequest{topic, "changed", "old line\r\nsecond", "Topic"}, stamp)
                        .save.saved);
        // One row shows the failed attempt left nothing behind and the retry wrote exactly once.
        EXPECT_EQ(historyRows(), 1);
        // Empties history and puts back Topic's CRLF text, built with char(13,10), along with a
        // NULL UpdatedBy, so the next case starts where this one did.
        wiki.exec("DELETE FROM WikiPagesHx; UPDATE WikiPages SET Content='old line' || char(13,10) || "
                  "'second', UpdatedBy=NULL WHERE wiki_id=" + Id(topic));
    }
}

TEST_F(SaveEditsTest, AFailedNewPageLeavesNoRow)
{
    // The write lock is held for the whole test, so the insert cannot happen.
    SecondConnection other(wiki.path(), "BEGIN IMMEDIATE; DELETE FROM WikiAttachment;");
    const int pages = wiki.count("SELECT count(*) FROM WikiPages");
    const SaveResult result = save(0, "text", "", "Brand New");
    EXPECT_FALSE(result.saved);
    // No id is handed back for a page that was never inserted.
    EXPECT_EQ(result.pageId, 0);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), pages);
}

// A blank right after the opening brackets is refused before anything is written. The one message
// shown must equal LinkFormatMessage in full.
TEST_F(SaveEditsTest, ABadLinkStopsTheSaveBeforeTheDatabase)
{
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    const SaveCommandResult result =
        SaveEditedPage(*db, SaveRequest{topic, "see [[ Topic]]", "old line\r\nsecond", "Topic"});
    EXPECT_TRUE(result.linksRefused);
    EXPECT_FALSE(result.save.saved);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], LinkFormatMessage());
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + Id(topic)), "old line\r\nsecond");
}

// Only a space directly inside the brackets fails; a tab or CRLF there passes, as do runs of
// spaces within the name. A "[[" left open inside a code block fails, a lone "]]" fails, and empty
// text passes.
TEST(CheckLinks, OnlyABlankInsideTheBracketsIsRefused)
{
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"[[Wiki Word]]", true},
        {"[[Wiki   Word|some text]]", true},
        {"[[ x]]", false},
        {"[[x ]]", false},
        {"{{{\r\ncode [[ here\r\n}}}", false},
        {"a ]] alone", false},
        {"[[\tx\t]]", true},
        {"[[\r\nx\r\n]]", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckLinks(QString::fromUtf8(c.text)), c.passes) << c.text;
}

}  // namespace
}  // namespace quorvel
