// Titles found with case ignored for every script: links and Go To, the
// rename check, and the completions of the Go To box.
#include "store/Database.h"
#include "store/Statement.h"
#include "support/WikiFixture.h"
#include "wiki/FoldedTitles.h"
#include "wiki/PageRows.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::PageSeed;

// Each test starts from a fresh wiki of fifteen pages with fixed ids, and a connection opened on
// it once all pages are written.
class FoldedTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pairs that differ only in case, such as 10 and 11, let the tests show which id a
        // case-ignoring lookup returns when several titles match.
        const char* titles[][2] = {
            {"10", "Ωμέγα"},       {"11", "ωμέγα"},      {"12", "Москва"},     {"13", "STRAßE"},
            {"14", "Ǆemal"},       {"15", "Home"},       {"16", "Homework"},   {"17", "homestead"},
            {"18", "\u212Aelvin"}, {"19", "日本語"},     {"20", "Ωμέγα Two"},  {"21", "a%b"},
            {"22", "Σίσυφος"},     {"23", "HOME PAGE"},  {"24", "𐐀bc"},
        };
        // The id string both sets the page id through toInt and goes into the text, so "10"
        // becomes page 10 holding "text 10" and a lookup can be checked against the row it read.
        for (const auto& [id, title] : titles)
            wiki.add(PageSeed(QString::fromUtf8(title), QStringLiteral("text %1").arg(id))
                         .withId(QString::fromLatin1(id).toInt()));
        db = std::make_unique<Database>(wiki.path());
    }

    test::WikiFile wiki;
    std::unique_ptr<Database> db;
};

TEST_F(FoldedTitleTest, LinksFindTitlesInAnyCaseOfAnyScript)
{
    struct Case {
        const char* word;
        std::int32_t id;
    } cases[] = {
        {"ωμέγα", 10},         // the least id of the two
        {"ΩΜΈΓΑ", 10},
        {"москва", 12},
        {"МОСКВА", 12},
        {"straße", 13},
        {"ǆEMAL", 14},
        {"ǅemal", 14},
        {"σίσυφοσ", 22},        // the final sigma written as a middle one
        {"ΣΊΣΥΦΟς", 22},
        {"𐐨BC", 24},
        {"home", 15},           // ASCII exactly as LIKE
        {"kelvin", 0},          // the Kelvin sign is not the letter K
        {"\u212Aelvin", 18},
        {"ω_έγα", 10},          // wildcards keep their meaning
        {"ωμέγα%", 10},
        {"%μέγα two", 20},
        {"日本語", 19},
        {"ωμέγ", 0},
        {"Μόσχα", 0},
    };
    // Each word is checked twice and both must agree: ReadWikiId without exact matching gives the
    // id, and ReadPageByWord must return a row just when that id is not 0, with the text stored
    // for that id.
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(ReadWikiId(*db, word, false), c.id) << c.word;
        const std::optional<PageRow> row = ReadPageByWord(*db, word);
        ASSERT_EQ(row.has_value(), c.id != 0) << c.word;
        if (row) {
            EXPECT_EQ(row->wikiId, c.id) << c.word;
            EXPECT_EQ(row->content, QStringLiteral("text %1").arg(c.id)) << c.word;
        }
    }
    // The exact form stays exact.
    EXPECT_EQ(ReadWikiId(*db, QStringLiteral("ωμέγα"), true), 11);
    // An exact lookup keeps case, so "ΩΜΈΓΑ" matches neither "Ωμέγα" nor "ωμέγα" and gives 0.
    EXPECT_EQ(ReadWikiId(*db, QStringLiteral("ΩΜΈΓΑ"), true), 0);
}

TEST_F(FoldedTitleTest, EqualTitlesLeaveOutTheGivenPage)
{
    EXPECT_EQ(FirstIdByFoldedTitle(*db, QStringLiteral("ΩΜΈΓΑ"), TitleMatch::Equal), 10);
    // The fourth argument names a page to leave out: without page 10 the next equal title is page
    // 11.
    EXPECT_EQ(FirstIdByFoldedTitle(*db, QStringLiteral("ΩΜΈΓΑ"), TitleMatch::Equal, 10), 11);
    EXPECT_EQ(FirstIdByFoldedTitle(*db, QStringLiteral("A%B"), TitleMatch::Equal), 21);
    // With TitleMatch::Equal the whole title is compared, so "%" stands for itself and "AxB" does
    // not match "a%b".
    EXPECT_EQ(FirstIdByFoldedTitle(*db, QStringLiteral("AxB"), TitleMatch::Equal), 0);  // "%" is a letter here
    // "HOME PAGE" is the only title equal to "home page", so leaving out its id 23 leaves no
    // match.
    EXPECT_EQ(FirstIdByFoldedTitle(*db, QStringLiteral("home page"), TitleMatch::Equal, 23), 0);
}

// In these cases a title equal to the typed text with case ignored comes first, then titles that
// begin with the text as typed, then those that begin with it only when case is ignored; for
// "Home" that puts Homework ahead of homestead.
TEST_F(FoldedTitleTest, CompletionsBeginWithTheTextBestFirst)
{
    struct Case {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"home", {"Home", "homestead", "Homework", "HOME PAGE"}},
        {"Home", {"Home", "Homework", "HOME PAGE", "homestead"}},
        {"ωμ", {"ωμέγα", "Ωμέγα", "Ωμέγα Two"}},
        {"ΩΜ", {"Ωμέγα", "ωμέγα", "Ωμέγα Two"}},
        {"μόσ", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleCompletions(*db, QString::fromUtf8(c.typed)), c.expected) << c.typed;
    // The third argument caps the list at two; homestead is the only title beginning with a
    // lowercase "h", so it comes ahead of Home.
    EXPECT_EQ(TitleCompletions(*db, QStringLiteral("h"), 2), (QStringList{"homestead", "Home"}));
}

TEST_F(FoldedTitleTest, TheTitleIndexServesTheLookups)
{
    // EXPLAIN QUERY PLAN returns one row per plan step instead of running the range query, and its
    // fourth column (index 3) is the step's text.
    Statement st(*db,
                 "EXPLAIN QUERY PLAN SELECT wiki_id, WikiWord FROM WikiPages "
                 "WHERE WikiWord COLLATE NOCASE >= ?1 AND WikiWord COLLATE NOCASE < ?2");
    QString plan;
    while (st.step())
        plan += st.columnText(3);
    // A covering index holds both columns the query reads, so no table row is needed.
    EXPECT_TRUE(plan.contains("USING COVERING INDEX")) << plan.toStdString();
}

}  // namespace
}  // namespace quorvel
