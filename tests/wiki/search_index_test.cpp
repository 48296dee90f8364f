// The search through the index lists exactly what the plain LIKE statements
// list over every page (with case ignored for every script), also after
// other programs wrote to the file; the index stays a plain SQLite object.
#include "store/Database.h"
#include "store/FoldedCase.h"
#include "store/SearchIndex.h"
#include "store/Statement.h"
#include "support/WikiFixture.h"
#include "wiki/ListingText.h"
#include "wiki/RenamePage.h"
#include "wiki/SearchIndexQuery.h"
#include "wiki/SearchPattern.h"
#include "wiki/WikiSearch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

// Words in several scripts, with the characters whose case folding is
// easy to get wrong: final sigma, sharp s, the Kelvin sign, the long s,
// dotted and dotless i, the three-case digraph, letters beyond the basic
// plane, and LIKE's own "%" and "_" as plain text.
const char* const kWords[] = {
    "alpha", "Beta", "gamma", "Ωμέγα", "ωμέγας", "ΣΊΣΥΦΟΣ", "σίσυφος", "Straße", "STRASSE",
    "Москва", "москва", "ÉCOLE", "école", "İstanbul", "ıi", "\u212Aelvin", "ſtar", "Ǆemal",
    "ǅ", "ǆ", "100%", "a_b", "x%y", "日本語", "カタカナ", "Ⴀბ", "𐐀𐐨", "2011", "[[Link]]",
    "**bold**", "\"said\"", "quorvel", "Sandbox", "news",
};

QString Cased(const QString& word, std::mt19937& rng)
{
    switch (rng() % 4) {
    case 0: return word.toUpper();
    case 1: return word.toLower();
    default: return word;
    }
}

QString RandomText(std::mt19937& rng, int words)
{
    QString text;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text += (rng() % 7 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
        text += Cased(QString::fromUtf8(kWords[rng() % std::size(kWords)]), rng);
    }
    return text;
}

// A query a person might type: words from the wiki or a piece of a page,
// in any case, sometimes with wildcards, quotes, or no letter at all.
QString RandomQuery(std::mt19937& rng, const std::vector<QString>& texts)
{
    QString query;
    switch (rng() % 6) {
    case 0:
    case 1: {
        const std::u32string points = texts[rng() % texts.size()].toStdU32String();
        const std::size_t length = 1 + rng() % 12;
        const std::size_t start = points.size() > length ? rng() % (points.size() - length) : 0;
        query = Cased(QString::fromStdU32String(points.substr(start, length)), rng);
        break;
    }
    case 2: query = RandomText(rng, 1 + rng() % 3); break;
    case 3: {
        const char* const noLetters[] = {"2011", "100", "%", "_", "0%1", "[[", "**", "1_0"};
        query = QString::fromUtf8(noLetters[rng() % std::size(noLetters)]);
        break;
    }
    default: {
        QString word = QString::fromUtf8(kWords[rng() % std::size(kWords)]);
        const qsizetype at = rng() % (word.size() + 1);
        word.insert(at, rng() % 2 ? u'%' : u'_');
        query = Cased(word, rng);
        break;
    }
    }
    if (rng() % 5 == 0)
        query = u'"' + query + u'"';
    return query;
}

// The listing the plain statement gives, scanning every page; a pattern
// beyond ASCII is matched by the program's LIKE in place of SQLite's.
QString PlainListing(Database& db, const QString& text, bool searchContents)
{
    const QByteArray pattern = SearchPattern(text).toUtf8();
    std::string sql = WikiSearchStatement(text, searchContents);
    sql.replace(sql.find("FROM WikiPages"), 14, "FROM WikiPages NOT INDEXED");
    const bool ascii = IsAscii(pattern);
    if (!ascii) {
        sql.replace(sql.find("WikiWord LIKE?"), 14, "foldedlike(?1, WikiWord)");
        if (searchContents)
            sql.replace(sql.find("Content LIKE?"), 13, "foldedlike(?1, Content)");
    }
    Statement st(db, sql.c_str());
    st.bindUtf8(1, pattern);
    if (ascii && searchContents)
        st.bindUtf8(2, pattern);
    QString listing;
    int hits = 0;
    while (st.step() && hits < kSearchHitLimit) {
        ++hits;
        listing += QStringLiteral(": ") + ListingLink(st.columnText(0)) + kListingLineBreak;
    }
    return listing;
}

class SearchIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 rng(20261212);
        // One transaction for all pages: a connection per page is slow.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO WikiPages (WikiWord, Content) VALUES (?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < 320; ++i) {
            texts.push_back(RandomText(rng, 4 + rng() % 40));
            const QByteArray title = RandomText(rng, 1 + rng() % 3).toUtf8();
            const QByteArray text = texts.back().toUtf8();
            sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        db = std::make_unique<Database>(wiki.path());
        ASSERT_EQ(BuildMissingIndexes(*db, [] { return true; }), IndexBuild::Built);
    }

    // A change by another program: a plain SQLite connection, without any
    // function of this program.
    void WriteFromOutside(std::mt19937& rng)
    {
        const int id = 1 + rng() % texts.size();
        switch (rng() % 3) {
        case 0: {
            texts.push_back(RandomText(rng, 10));
            wiki.exec(("UPDATE WikiPages SET Content='" + texts.back().toStdString() + "' WHERE wiki_id="
                       + std::to_string(id)));
            break;
        }
        case 1:
            wiki.exec("UPDATE WikiPages SET WikiWord='" + RandomText(rng, 2).toStdString()
                      + "' WHERE wiki_id=" + std::to_string(id));
            break;
        default:
            wiki.exec("DELETE FROM WikiPages WHERE wiki_id=" + std::to_string(id));
            texts.push_back(RandomText(rng, 12));
            wiki.add(PageSeed(RandomText(rng, 1), texts.back()));
            break;
        }
    }

    WikiFile wiki;
    std::unique_ptr<Database> db;
    std::vector<QString> texts;
};

TEST_F(SearchIndexTest, ListsWhatThePlainStatementsListForRandomQueries)
{
    std::mt19937 rng(7);
    int compared = 0, indexed = 0, withHits = 0, capped = 0;
    for (int i = 0; i < 1500; ++i) {
        if (i % 100 == 99)
            WriteFromOutside(rng);
        const QString query = RandomQuery(rng, texts).trimmed();
        if (query.isEmpty() || query == kRecentChangesText)
            continue;
        const bool contents = rng() % 4 != 0;
        QString listing;
        const int hits = AppendSearchListing(*db, query, contents, listing);
        const QString plain = PlainListing(*db, query, contents);
        ASSERT_EQ(listing.toStdString(), plain.toStdString()) << "query " << i << ": " << query.toStdString() << (contents ? "" : " (titles)");
        ++compared;
        indexed += PlanSearch(*db, query, contents).indexQuery.isEmpty() ? 0 : 1;
        withHits += hits > 0;
        capped += hits == kSearchHitLimit;
    }
    // The comparison means something only when the index served many
    // queries, and the queries found pages, sometimes more than the cap.
    EXPECT_GE(compared, 1000);
    EXPECT_GE(indexed, compared / 3);
    EXPECT_GE(withHits, compared / 2);
    EXPECT_GE(capped, 20);
}

TEST_F(SearchIndexTest, StaysRightAndPlainForAnotherWriter)
{
    // Debian's sqlite3 shell writes through these triggers: a raw
    // connection inserts, renames and deletes, and the index agrees.
    wiki.exec("INSERT INTO WikiPages (wiki_id, WikiWord, Content) VALUES (900, 'Ωμέγα Page', 'zebra crossing')");
    wiki.exec("UPDATE WikiPages SET WikiWord='Renamed Zebra' WHERE wiki_id=900");
    wiki.exec("UPDATE WikiPages SET UpdatedByDate=2455600.5 WHERE wiki_id=5");
    QString listing;
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("ZEBRA"), true, listing), 1);
    EXPECT_EQ(listing, ": [[Renamed Zebra]]\r\n");
    listing.clear();
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("renamed"), false, listing), 1);
    EXPECT_EQ(listing, ": [[Renamed Zebra]]\r\n");
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=900");
    listing.clear();
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("zebra"), true, listing), 0);
    // FTS5's own check compares the index with every page's text.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const char* check :
         {"INSERT INTO WikiSearchIndex(WikiSearchIndex, rank) VALUES ('integrity-check', 1)",
          "INSERT INTO WikiTitleSearchIndex(WikiTitleSearchIndex, rank) VALUES ('integrity-check', 1)"})
        EXPECT_EQ(sqlite3_exec(raw, check, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(SearchIndexTest, ServesRunsOfThreeAndLeavesShorterOnesToTheScan)
{
    struct Case {
        const char* pattern;
        const char* query;
    } cases[] = {
        {"%abc%", "\"abc\""},
        {"%abcd%", "\"abc\" AND \"bcd\""},
        {"%ab%cd%", ""},
        {"%ab_cd%", ""},
        {"%a\"bc%", "\"a\"\"b\" AND \"\"\"bc\""},
        {"%ωμέγα%", "\"ωμέ\" AND \"μέγ\" AND \"έγα\""},
        {"%abc%abc%", "\"abc\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchIndexQuery(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.query)) << c.pattern;
}

TEST_F(SearchIndexTest, RenameKeepsTheIndexRightForTheRewrittenPages)
{
    const std::int32_t target = wiki.add(PageSeed("Old Name", "the page"));
    const std::int32_t linking = wiki.add(PageSeed("Linking", "see [[Old Name]] and [[old name]]"));
    wiki.add(PageSeed("Not Linking", "Old Name without brackets {{{[[Old Name]]}}}"));
    const RenameResult result = RenameWikiPage(*db, target, "Old Name", "New Name");
    EXPECT_EQ(result.status, RenameResult::Renamed);
    EXPECT_EQ(result.rewrittenPages, 1);
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + std::to_string(linking)),
              "see [[New Name]] and [[New Name]]");
    QString listing;
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("\"[[New Name]]\""), true, listing), 1);
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("\"[[Old Name]]\""), true, listing), 1);  // no-wiki text
}

TEST(SearchIndexBuild, ACancelledBuildLeavesTheFileAsItWas)
{
    WikiFile wiki;
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(1000)) || 'xx' || i FROM n");
    Database db(wiki.path());
    db.open();  // the title index is made here, before the build
    const QString before = wiki.scalar("SELECT group_concat(name) FROM sqlite_master");
    int calls = 0;
    EXPECT_EQ(BuildMissingIndexes(db, [&] { return ++calls < 3; }), IndexBuild::Cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(wiki.scalar("SELECT group_concat(name) FROM sqlite_master"), before);
    EXPECT_FALSE(SearchIndexPresent(db));
    // Searching still works, by the scan.
    QString listing;
    EXPECT_EQ(AppendSearchListing(db, QStringLiteral("xx199"), true, listing), 1);
    EXPECT_EQ(BuildMissingIndexes(db, [] { return true; }), IndexBuild::Built);
    EXPECT_TRUE(SearchIndexPresent(db));
    EXPECT_TRUE(ListingIndexesPresent(db));
    EXPECT_EQ(BuildMissingIndexes(db, [] { return true; }), IndexBuild::Present);
}

TEST(SearchIndexBuild, AFullDiskLeavesTheWikiAsItWasAndSearchable)
{
    WikiFile wiki;
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(800)) FROM n");
    Database db(wiki.path());
    db.open();
    db.exec("PRAGMA cache_size=5");  // the index reaches the file while it is built
    const QByteArray before = [&] {
        QFile file(wiki.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    IndexBuild built;
    {
        // The disk is full a little beyond the file's present size.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = rlim_t(before.size() + 16 * 1024);
        setrlimit(RLIMIT_FSIZE, &limited);
        built = BuildMissingIndexes(db, [] { return true; });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(built, IndexBuild::Failed);
    QFile file(wiki.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    qsizetype firstDifference = 0;
    while (firstDifference < std::min(after.size(), before.size()) && after[firstDifference] == before[firstDifference])
        ++firstDifference;
    // Every byte of the wiki is as it was; the file may keep the space the
    // failed write took at its end, outside the database's own page count.
    EXPECT_EQ(firstDifference, before.size());
    EXPECT_EQ(wiki.scalar("PRAGMA page_count").toLongLong() * wiki.scalar("PRAGMA page_size").toLongLong(),
              before.size());
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(SearchIndexPresent(db));
    QString listing;
    EXPECT_EQ(AppendSearchListing(db, QStringLiteral("Page 399"), true, listing), 1);
}

TEST(SearchIndexBuild, ABuildKilledMidWayLeavesAWholeFileWithoutTheIndex)
{
    WikiFile wiki;
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(800)) FROM n");
    Database(wiki.path()).open();  // the title index, made before
    const QString pages = wiki.scalar("SELECT count(*) || ':' || sum(length(Content)) FROM WikiPages");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A tiny cache makes SQLite write the half-built index into the file
        // (its journal keeping the old pages) long before the end.
        Database db(wiki.path());
        db.exec("PRAGMA cache_size=5");
        int calls = 0;
        BuildMissingIndexes(db, [&] {
            if (++calls == 10)
                raise(SIGKILL);
            return true;
        });
        _exit(0);  // not reached when the kill came in time
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the build ended before it was killed";
    EXPECT_TRUE(QFileInfo::exists(wiki.path() + "-journal"));

    Database db(wiki.path());
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(SearchIndexPresent(db));
    EXPECT_EQ(wiki.scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE 'WikiSearch%' "
                          "OR name LIKE 'WikiTitleSearch%'"),
              "0");
    EXPECT_EQ(wiki.scalar("SELECT count(*) || ':' || sum(length(Content)) FROM WikiPages"), pages);
    EXPECT_EQ(BuildMissingIndexes(db, [] { return true; }), IndexBuild::Built);
    QString listing;
    EXPECT_EQ(AppendSearchListing(db, QStringLiteral("Page 599"), false, listing), 1);
}

TEST_F(SearchIndexTest, AWriteRefusedByATriggerLeavesTheIndexRight)
{
    // Another program's rule refuses some writes; the refused write takes
    // the index's changes with it.
    wiki.exec("CREATE TRIGGER NoSecrets BEFORE UPDATE ON WikiPages WHEN new.Content LIKE '%secret%' "
              "BEGIN SELECT RAISE(ABORT, 'no secrets here'); END;");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(raw, "UPDATE WikiPages SET Content='a secret plan' WHERE wiki_id=7", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO WikiSearchIndex(WikiSearchIndex, rank) VALUES ('integrity-check', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(raw);
    sqlite3_close(raw);
    QString listing;
    EXPECT_EQ(AppendSearchListing(*db, QStringLiteral("secret plan"), true, listing), 0);
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=7"), texts[6]);
}

}  // namespace
}  // namespace quorvel
