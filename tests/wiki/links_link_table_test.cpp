// The link table: links as the engine reads them, built for a file that
// lacks it, kept right for pages other programs wrote, answered without a
// window; and a file that stays a plain SQLite file.
#include "Corpus.h"
#include "PageManagementTestSupport.h"
#include "markup/GrowingConvert.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ScriptedPrompter.h"
#include "wiki/IndexBuilding.h"
#include "wiki/LinkListings.h"
#include "wiki/LinkTable.h"
#include "wiki/LinkTargets.h"
#include "wiki/PageLinks.h"
#include "wiki/PageRows.h"
#include "wiki/SaveEdits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

QStringList Targets(const QString& text)
{
    QStringList targets;
    for (const WrittenLink& link : PageLinksOf(text.toUtf8()))
        targets << link.target;
    return targets;
}

TEST(PageLinksTest, OnlyRealLinksToWikiPagesCount)
{
    struct Case {
        const char* text;
        QStringList targets;
    } const cases[] = {
        {"[[Plain]] and [[Piped|shown text]] and [[ Blanks ]]", {"Plain", "Piped", "Blanks"}},
        {"{{{[[Not a link]]}}} but [[Real]]", {"Real"}},
        {"{{{\r\n[[In preformatted]]\r\n}}}\r\n[[After]]", {"After"}},
        {"~[[escaped]] ~[[ too", {}},
        {"[[http://example.com]] [[Manual.pdf]] [[#anchor]] [[www.x.org|web]]", {}},
        {"{{picture.png|[[Inside picture text]]}}", {}},
        {"* [[In a list]]\r\n|= [[In a table]] |", {"In a list", "In a table"}},
        {"[[Ωμέγα]] twice [[ωμέγα]]", {"Ωμέγα", "ωμέγα"}},
        {"no links at all", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Targets(QString::fromUtf8(c.text)), c.targets) << c.text;
}

TEST(PageLinksTest, EachLinkKnowsWhereItsTargetStands)
{
    const QByteArray text = "é [[Old]] {{{[[Old]]}}} [[ old |text]]\r\n[[Other]]";
    const std::vector<WrittenLink> links = PageLinksOf(text);
    ASSERT_EQ(links.size(), 3u);
    for (const WrittenLink& link : links) {
        ASSERT_GE(link.offset, 0) << link.target.toStdString();
        EXPECT_EQ(QString::fromUtf8(text.mid(link.offset, link.length)), link.target);
    }
    EXPECT_EQ(links[1].offset, text.indexOf(" old |") + 1);
}

// The window's own reading: the HTML format with a target writer that
// records instead of writing.
struct HtmlReading {
    std::vector<std::pair<QString, qsizetype>> links;
    bool picture = false;
};

std::vector<std::pair<QString, qsizetype>> LinksAsTheWindowReadsThem(const QByteArray& text)
{
    HtmlReading reading;
    markup::OutputFormat format = *markup::HtmlOutputFormat();
    format.VerbatimWriterData = &reading;
    format.VerbatimWriter = [](const char* target, int32_t length, markup::RenderState* state,
                               markup::FormatData data) -> int32_t {
        auto& r = *static_cast<HtmlReading*>(const_cast<void*>(data));
        const QString written = UnwrapLinkTarget(QString::fromUtf8(target, length));
        if (!r.picture && !written.startsWith(u'#') && LinkIsWikiWord(written))
            r.links.emplace_back(written, qsizetype(target - state->input) + state->inputBase);
        return 0;
    };
    format.NotifyData = &reading;
    format.InlineNotify = [](int32_t, int32_t, int32_t open, markup::FormatData data, markup::RenderState*,
                             int32_t, const char* markup) -> int32_t {
        if (open == 1 && (std::strcmp(markup, "[[") == 0 || std::strcmp(markup, "{{") == 0))
            static_cast<HtmlReading*>(const_cast<void*>(data))->picture = markup[0] == '{';
        return 0;
    };
    const markup::GrowingConversion conversion = markup::GrowingConvert(
        std::string_view(text.constData(), size_t(text.size())), 0, "\r\n", &format, 0, 16 * text.size() + 65536);
    EXPECT_EQ(conversion.result, markup::MarkupOk);
    return reading.links;
}

TEST(PageLinksTest, FindsWhatTheWindowsConversionFindsOnGeneratedWikiText)
{
    std::vector<std::string> texts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        texts.push_back(GenerateRealisticCorpus(6000, seed).creole);
    for (const PathologicalFamily& family : PathologicalFamilies())
        texts.push_back(family.generate(3000));
    int links = 0;
    for (const std::string& generated : texts) {
        const QByteArray text = QByteArray::fromStdString(generated);
        std::vector<std::pair<QString, qsizetype>> collected;
        for (const WrittenLink& link : PageLinksOf(text))
            collected.emplace_back(link.target, link.offset);
        EXPECT_EQ(collected, LinksAsTheWindowReadsThem(text)) << generated.substr(0, 200);
        links += int(collected.size());
    }
    EXPECT_GT(links, 100);  // the texts hold links to compare
}

TEST(PageLinksTest, KeysIgnoreCaseOfEveryScriptAndBlanksAtTheEnds)
{
    EXPECT_EQ(LinkKey(" Straße\t"), LinkKey("STRAßE"));
    EXPECT_EQ(LinkKey("ΩΜΈΓΑ"), LinkKey("ωμέγα"));
    EXPECT_NE(LinkKey("Old Page"), LinkKey("Old  Page"));
}

class LinkTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::AddSpecialPages(wiki);  // Home links to the Sandbox
        target = wiki.add(PageSeed("Target", "I link to [[target]] myself."));
        a = wiki.add(PageSeed("Alpha", "[[Target|see here]] and [[Missing Page]]"));
        b = wiki.add(PageSeed("beta", "[[TARGET]] [[missing page]] [[Alpha]] {{{[[Ghost]]}}}"));
        wiki.add(PageSeed("Lonely", "~[[Target]] [[Another Missing]]"));
        db = std::make_unique<Database>(wiki.path());
    }

    std::vector<std::string> titles(const std::vector<LinkingPage>& pages)
    {
        std::vector<std::string> names;
        for (const LinkingPage& page : pages)
            names.push_back(page.title.toStdString());
        return names;
    }
    std::vector<std::string> linkingTo(const QString& title)
    {
        return titles(PagesLinkingTo(*db, title));
    }

    WikiFile wiki;
    std::int32_t target = 0, a = 0, b = 0;
    std::unique_ptr<Database> db;
};

TEST_F(LinkTableTest, BuiltForAFileThatLacksItAndAnswersEveryListing)
{
    EXPECT_FALSE(LinkTablePresent(*db));
    EXPECT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    EXPECT_TRUE(LinkTablePresent(*db));
    EXPECT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Present);

    // Piped, other capitals and the page's own link count; escaped text not.
    EXPECT_EQ(linkingTo("Target"), (std::vector<std::string>{"Alpha", "beta", "Target"}));
    EXPECT_EQ(linkingTo("  tArGeT "), linkingTo("Target"));
    EXPECT_EQ(CountPagesLinkingTo(*db, "target"), 3);
    EXPECT_EQ(CountPagesLinkingTo(*db, "Ghost"), 0);
    EXPECT_EQ(CountPagesLinkingTo(*db, "Lonely"), 0);

    const std::vector<WantedPage> wanted = WantedPages(*db);
    ASSERT_EQ(wanted.size(), 2u);
    EXPECT_EQ(wanted[0].target, "Missing Page");
    EXPECT_EQ(wanted[0].wantedBy, 2);
    EXPECT_EQ(wanted[1].target, "Another Missing");
    EXPECT_EQ(wanted[1].wantedBy, 1);

    // beta and Lonely: nobody links to them; Target only links to itself
    // besides Alpha's and beta's links, so it is no orphan.
    EXPECT_EQ(titles(OrphanedPages(*db)), (std::vector<std::string>{"beta", "Lonely"}));
}

TEST_F(LinkTableTest, PagesWrittenByAnotherConnectionAreReadAgainBeforeUse)
{
    ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    // Plain sqlite3 behind the program's back: no function of the program.
    wiki.exec("UPDATE WikiPages SET Content='nothing now' WHERE WikiWord='Alpha'");
    wiki.add(PageSeed("Newcomer", "[[target]] and [[Lonely]]"));
    wiki.exec("DELETE FROM WikiPages WHERE WikiWord='beta'");
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 2);

    EXPECT_EQ(linkingTo("Target"), (std::vector<std::string>{"Newcomer", "Target"}));
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 0);
    EXPECT_EQ(CountPagesLinkingTo(*db, "Lonely"), 1);
    EXPECT_EQ(CountPagesLinkingTo(*db, "Alpha"), 0);  // beta's link went with it
    EXPECT_TRUE(WantedPages(*db).size() == 1 && WantedPages(*db)[0].target == "Another Missing");
}

TEST_F(LinkTableTest, FileStaysReadableAndWritableByPlainSqlite)
{
    ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    db->close();
    wiki.exec("INSERT INTO WikiPages(WikiWord, Content) VALUES ('Shell', '[[Alpha]]');"
              "UPDATE WikiPages SET WikiWord='Renamed' WHERE WikiWord='Lonely';"
              "DELETE FROM WikiPages WHERE WikiWord='Target';"
              "VACUUM;");
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinks WHERE wiki_id=" + std::to_string(target)), 0);
    // A title change alone leaves the page's own links as they are.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 1);
    EXPECT_EQ(linkingTo("Alpha"), (std::vector<std::string>{"beta", "Shell"}));
}

TEST_F(LinkTableTest, SavesCommitTheirLinksWithThem)
{
    ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    SaveRequest request(a, "now [[Lonely]] only", "", "Alpha");
    const SaveResult saved = SaveEdits(*db, request, SaveStamp{"tester", 40000.0});
    ASSERT_TRUE(saved.error.isEmpty()) << saved.error.toStdString();
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 0);
    EXPECT_EQ(wiki.scalar("SELECT group_concat(Target) FROM WikiLinks WHERE wiki_id=" + std::to_string(a)),
              "Lonely");
}

TEST_F(LinkTableTest, CancelledOrFailedBuildLeavesTheFileAsItWas)
{
    db->open();  // opening adds the title index
    const QString before = wiki.scalar("SELECT group_concat(name) FROM sqlite_master");
    EXPECT_EQ(BringLinkTableUpToDate(*db, [] { return false; }), IndexBuild::Cancelled);
    EXPECT_EQ(wiki.scalar("SELECT group_concat(name) FROM sqlite_master"), before);
    EXPECT_FALSE(LinkTableUsable(*db));
    {
        test::WriteLockHolder lock(wiki.path());
        EXPECT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Failed);
    }
    EXPECT_EQ(wiki.scalar("SELECT group_concat(name) FROM sqlite_master"), before);
    // Up still answers, by scanning for the plain link.
    {
        test::WriteLockHolder lock(wiki.path());
        EXPECT_EQ(FindParentId(*db, "Alpha"), QString::number(b));
    }
}

TEST_F(LinkTableTest, AFailingStatementRollsTheWholeUpdateBack)
{
    ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    const std::string rows = "SELECT group_concat(wiki_id || ':' || Target, ' ') FROM "
                             "(SELECT * FROM WikiLinks ORDER BY wiki_id, Target)";
    const QString before = wiki.scalar(rows);
    // Every page marked changed; a trigger refuses one link row half way.
    wiki.exec("CREATE TRIGGER RefuseLinks BEFORE INSERT ON WikiLinks "
              "WHEN new.Target = 'missing page' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
              "INSERT INTO WikiLinksChanged SELECT wiki_id FROM WikiPages;");
    EXPECT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Failed);
    EXPECT_EQ(wiki.scalar(rows), before);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 7);
}

TEST_F(LinkTableTest, ReadOnlyWikiGetsNoTableButAnswers)
{
    db->setReadOnly(true);
    db->open();
    const QString before = wiki.scalar("SELECT group_concat(name) FROM sqlite_master");
    // Up scans the texts for the plain link (no-wiki text included) until
    // a listing made the copy.
    EXPECT_EQ(FindParentId(*db, "Ghost"), QString::number(b));
    // The queries make no copy by themselves; a listing makes it under the
    // progress box.
    EXPECT_TRUE(linkingTo("Target").empty());
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    ASSERT_EQ(PrepareLinkTableWithProgress(*db), IndexBuild::Built);
    EXPECT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(linkingTo("Target"), (std::vector<std::string>{"Alpha", "beta", "Target"}));
    EXPECT_EQ(FindParentId(*db, "Ghost"), "0");
    EXPECT_EQ(FindParentId(*db, "Target"), QString::number(target));
    EXPECT_EQ(wiki.scalar("SELECT group_concat(name) FROM sqlite_master"), before);
}

// Cancel at once or half way through the pages: no copy is left, the
// queries answer nothing, Up keeps scanning and starts no build, and the
// file is untouched.
TEST_F(LinkTableTest, ReadOnlyCopyIsBuiltUnderTheBoxAndCancelLeavesNone)
{
    for (int page = 0; page < 40; ++page)
        wiki.add(PageSeed(QStringLiteral("Filler %1").arg(page), "[[Target]]"));
    db->setReadOnly(true);
    db->open();
    const QString before = wiki.scalar("SELECT group_concat(name) FROM sqlite_master");
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    for (const int steps : {0, 1}) {
        SCOPED_TRACE(steps);
        prompter.progresses.clear();
        prompter.progressSteps = 0;
        prompter.cancelProgressAfterSteps = steps;
        EXPECT_EQ(PrepareLinkTableWithProgress(*db), IndexBuild::Cancelled);
        ASSERT_EQ(prompter.progresses.size(), 1u);
        EXPECT_EQ(prompter.progresses[0].caption, kIndexBuildCaption);
        EXPECT_EQ(prompter.progressSteps, steps + 1);
        EXPECT_FALSE(LinkTableUsable(*db));
        EXPECT_TRUE(linkingTo("Target").empty());
        EXPECT_EQ(FindParentId(*db, "Ghost"), QString::number(b));
        EXPECT_EQ(prompter.progresses.size(), 1u);
    }
    prompter.cancelProgressAfterSteps = -1;
    ASSERT_EQ(PrepareLinkTableWithProgress(*db), IndexBuild::Built);
    EXPECT_EQ(linkingTo("Target").size(), 43u);
    EXPECT_EQ(wiki.scalar("SELECT group_concat(name) FROM sqlite_master"), before);
}

// Up in a wiki whose first build was cancelled builds the table under the
// box; cancelled again, it answers by the old scan (which also finds the
// preformatted link to Ghost).
TEST_F(LinkTableTest, UpBuildsAMissingTableUnderTheBoxAndScansWhenCancelled)
{
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    prompter.cancelProgressAfterSteps = 0;
    EXPECT_EQ(FindParentId(*db, "Ghost"), QString::number(b));
    EXPECT_FALSE(LinkTablePresent(*db));
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, kIndexBuildCaption);

    prompter.cancelProgressAfterSteps = -1;
    EXPECT_EQ(FindParentId(*db, "Ghost"), "0");
    EXPECT_TRUE(LinkTablePresent(*db));
    EXPECT_EQ(FindParentId(*db, "Alpha"), QString::number(b));
    EXPECT_EQ(prompter.progresses.size(), 2u);  // built once
}

// A few pages changed behind the program's back are read again at once;
// many (a sync tool) under the box, and the status-bar count waits for
// that rather than doing it. A cancelled reading leaves the marks, and Up
// answers by the scan meanwhile.
TEST_F(LinkTableTest, ManyPagesChangedElsewhereAreReadAgainUnderTheBox)
{
    ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Built);
    const QString lonely = wiki.scalar("SELECT wiki_id FROM WikiPages WHERE WikiWord='Lonely'");
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    std::int32_t first = 0;
    for (int page = 0; page <= kFewPagesToReadAgain; ++page) {
        const std::int32_t id = wiki.add(PageSeed(QStringLiteral("Synced %1").arg(page), "{{{x}}} [[lonely]]"));
        first = first == 0 ? id : first;
    }
    EXPECT_EQ(CountLinkingPages(*db, lonely), std::nullopt);
    EXPECT_EQ(PagesToReadAgain(*db, 1000), kFewPagesToReadAgain + 1);
    EXPECT_TRUE(prompter.progresses.empty());

    prompter.cancelProgressAfterSteps = 0;
    EXPECT_EQ(FindParentId(*db, "Lonely"), QString::number(first));
    EXPECT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(PagesToReadAgain(*db, 1000), kFewPagesToReadAgain + 1);

    prompter.cancelProgressAfterSteps = -1;
    EXPECT_EQ(FindParentId(*db, "Lonely"), QString::number(first));
    EXPECT_EQ(prompter.progresses.size(), 2u);
    EXPECT_EQ(PagesToReadAgain(*db, 1000), 0);
    EXPECT_EQ(CountLinkingPages(*db, lonely), kFewPagesToReadAgain + 1);

    // One more page saved elsewhere: the count reads it itself, no box.
    wiki.exec("UPDATE WikiPages SET Content='[[Lonely]]' WHERE WikiWord='Alpha'");
    EXPECT_EQ(CountLinkingPages(*db, lonely), kFewPagesToReadAgain + 2);
    EXPECT_EQ(prompter.progresses.size(), 2u);
}

TEST_F(LinkTableTest, FirstOpenBuildsItWithTheOtherIndexesUnderOneProgressBox)
{
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    prompter.cancelProgressAfterSteps = 0;  // Cancel at once: nothing is built
    EXPECT_EQ(BuildIndexesWithProgress(*db), IndexBuild::Cancelled);
    EXPECT_FALSE(LinkTablePresent(*db));

    prompter.cancelProgressAfterSteps = -1;
    prompter.progresses.clear();
    EXPECT_EQ(BuildIndexesWithProgress(*db), IndexBuild::Built);
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, kIndexBuildCaption);
    EXPECT_TRUE(LinkTablePresent(*db) && SearchIndexPresent(*db) && ListingIndexesPresent(*db));
    EXPECT_EQ(CountPagesLinkingTo(*db, "Target"), 3);

    // The next start: no box, only the page another program changed is read.
    wiki.exec("UPDATE WikiPages SET Content='[[Lonely]]' WHERE WikiWord='Alpha'");
    EXPECT_EQ(BuildIndexesWithProgress(*db), IndexBuild::Present);
    EXPECT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 0);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinks WHERE FoldedTarget='lonely'"), 1);
}

// The old rule: the first page in table order whose text holds the plain
// link "[[title]]", matched with LIKE.
QString ParentByScanning(Database& db, const QString& title)
{
    Statement st(db, "SELECT wiki_id FROM WikiPages WHERE Content LIKE ?");
    st.bindText(1, "%[[" + title + "]]%");
    st.step();
    return QString::number(st.columnInt(0));
}

TEST(FindParentTest, LinkTableGivesTheSameParentAsScanningTheText)
{
    WikiFile wiki;
    test::AddSpecialPages(wiki);
    wiki.add(PageSeed("Index", "* [[Topic One]]\r\n* [[Topic Two]]\r\n* [[Leaf]]"));
    wiki.add(PageSeed("Topic One", "[[Leaf]] and [[topic two]]"));
    wiki.add(PageSeed("Topic Two", "[[Topic Two]] and [[Index]]"));
    wiki.add(PageSeed("Leaf", "[[Topic One]] [[What's New]]"));
    wiki.add(PageSeed("Aside", "[[Leaf]] [[Home]]"));
    Database db(wiki.path());
    ASSERT_EQ(BringLinkTableUpToDate(db), IndexBuild::Built);
    for (const char* title : {"Index", "Topic One", "topic one", "Topic Two", "Leaf", "Aside", "Home",
                              "Sandbox", "What's New", "Nowhere"})
        EXPECT_EQ(FindParentId(db, title), ParentByScanning(db, title)) << title;
    EXPECT_EQ(FindParentId(db, "Leaf"), "4");
    EXPECT_EQ(FindParentId(db, "Topic Two"), "4");
}

}  // namespace
}  // namespace quorvel
