// Finding a page by title through the title index gives the same page as a
// scan of the table in its order did, and the index serves the lookups.
#include "store/Database.h"
#include "store/Statement.h"
#include "store/TitleIndex.h"
#include "wiki/PageRows.h"

#include "support/WikiFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace quorvel {
namespace {

using test::PageSeed;

// Table order differs from title order, and titles repeat in other cases,
// so a lookup that took the first entry of the index instead of the first
// row of the table would show.
class TitleLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* titles[][2] = {
            {"20", "Zeta"},       {"21", "beta"},     {"22", "ALPHA"},     {"23", "Alpha"},
            {"24", "alpha"},      {"25", "zeta"},     {"26", "Alpha One"}, {"27", "a_b"},
            {"28", "a%b"},        {"29", "axb"},      {"30", "Caf\xc3\xa9"},
            {"31", "CAF\xc3\x89"}, {"32", "caf\xc3\xa9"}, {"33", "News$_1/2/2011"},
            {"34", "news$x"},     {"35", ""},         {"36", "Zeta"},      {"10", "Late Low Id"},
        };
        for (const auto& [id, title] : titles)
            wiki.add(PageSeed(QString::fromUtf8(title), QStringLiteral("text of %1").arg(id))
                         .withId(QString::fromLatin1(id).toInt()));
        wiki.exec("INSERT INTO WikiPages (wiki_id, WikiWord, Content) VALUES (40, NULL, 'no title')");
        db = std::make_unique<Database>(wiki.path());
    }

    // The first id, in table order, that the plain scan finds.
    std::int32_t ScannedId(const QString& pattern, bool exact)
    {
        Statement st(*db, exact ? "SELECT wiki_id FROM WikiPages NOT INDEXED WHERE WikiWord=?"
                                : "SELECT wiki_id FROM WikiPages NOT INDEXED WHERE WikiWord LIKE?");
        st.bindText(1, pattern);
        st.step();
        return st.columnInt(0);
    }

    // The plan for a title bound to every parameter: SQLite plans a LIKE
    // over an index range only once it knows the pattern's literal prefix.
    QString Plan(const char* sql, const QString& title)
    {
        const std::string explain = std::string("EXPLAIN QUERY PLAN ") + sql;
        Statement st(*db, explain.c_str());
        st.bindText(1, title);
        QString plan;
        while (st.step())
            plan += st.columnText(3) + u'\n';
        return plan;
    }

    test::WikiFile wiki;
    std::unique_ptr<Database> db;
};

TEST_F(TitleLookup, FindsTheFirstRowInTableOrderAsTheScanDid)
{
    struct Case {
        const char* pattern;
        int likeId;  // the first match with LIKE, as the scan finds it (0: none)
    };
    const Case cases[] = {
        {"alpha", 22},          {"ALPHA", 22},          {"Alpha%", 22},   {"alpha o%", 26},
        {"zeta", 20},  {"ZETA", 20},           {"z%", 20},       {"%", 10},
        {"_eta", 20},           {"b%", 21},             {"a_b", 27},      {"a%b", 27},
        {"a\\%b", 0},           {"A%B", 27},            {"caf\xc3\xa9", 30},
        {"CAF\xc3\xa9", 30},    {"caf_", 30},     {"News$_%", 33},
        {"news$_", 34},          {"NEWS$%", 33},         {"", 35},         {"late low id", 10},
        {"nowhere", 0},         {"%ta", 20},            {"\xc3\xa9%", 0},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(ScannedId(pattern, false), c.likeId);
        EXPECT_EQ(ReadWikiId(*db, pattern, false), c.likeId);
        const std::optional<PageRow> row = ReadPageByWord(*db, pattern);
        EXPECT_EQ(row.has_value(), c.likeId != 0);
        if (c.likeId != 0) {
            EXPECT_EQ(row->wikiId, c.likeId);
            EXPECT_EQ(row->content, QStringLiteral("text of %1").arg(c.likeId));
        }
        EXPECT_EQ(ReadWikiId(*db, pattern, true), ScannedId(pattern, true));
    }
    // Case beyond ASCII is ignored too: the first of the three spellings in
    // table order, where SQLite's LIKE found only the one with the same É.
    const QString upperE = QString::fromUtf8("caf\xc3\x89");
    EXPECT_EQ(ScannedId(upperE, false), 31);
    EXPECT_EQ(ReadWikiId(*db, upperE, false), 30);
    EXPECT_EQ(ReadPageByWord(*db, upperE)->wikiId, 30);
    EXPECT_EQ(ReadWikiId(*db, upperE, true), 0);  // no title has exactly these letters
    // Exact titles: the bytes decide, the first row in table order wins.
    EXPECT_EQ(ReadWikiId(*db, "Alpha", true), 23);
    EXPECT_EQ(ReadWikiId(*db, "alpha", true), 24);
    EXPECT_EQ(ReadWikiId(*db, "Zeta", true), 20);
    EXPECT_EQ(ReadWikiId(*db, "a%b", true), 28);
    EXPECT_EQ(ReadWikiId(*db, "alph", true), 0);
}

TEST_F(TitleLookup, TheIndexServesEveryTitleLookup)
{
    db->open();
    ASSERT_EQ(wiki.count("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" +
                         std::string(kTitleIndexName) + "'"),
              1);
    for (const char* sql : {kPageByWordStatement, kWikiIdExactStatement, kWikiIdLikeStatement}) {
        SCOPED_TRACE(sql);
        const QString plan = Plan(sql, QStringLiteral("Alpha One"));
        EXPECT_TRUE(plan.contains(QStringLiteral("USING COVERING INDEX ") + kTitleIndexName)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN WikiPages\n"))) << plan.toStdString();
    }
}

TEST(TitleIndex, AFileWithoutItGetsItOnceAndStaysAPlainDatabase)
{
    test::WikiFile wiki(test::WikiFile::Start::Template);
    const std::string indexCount =
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" + std::string(kTitleIndexName) + "'";
    ASSERT_EQ(wiki.count(indexCount), 0);  // the template carries no index
    const int pages = wiki.count("SELECT count(*) FROM WikiPages");
    {
        Database db(wiki.path());
        db.open();
        EXPECT_EQ(ReadPageByWord(db, "home")->wikiId, 1);
    }
    EXPECT_EQ(wiki.count(indexCount), 1);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), pages);
    EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    {
        Database again(wiki.path());
        again.open();  // the index is there already: nothing to do
        EXPECT_EQ(ReadWikiId(again, "sandbox", false), 2);
    }
    EXPECT_EQ(wiki.count(indexCount), 1);
}

TEST(TitleIndex, ALockedFileStillOpensAndFindsPages)
{
    test::WikiFile wiki(test::WikiFile::Start::Template);
    const std::string indexCount =
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" + std::string(kTitleIndexName) + "'";

    // Another program holds the write lock: the index waits for a later opening.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Database db(wiki.path());
        EXPECT_NO_THROW(db.open());
        EXPECT_EQ(ReadPageByWord(db, "HOME")->wikiId, 1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(wiki.count(indexCount), 0);

    Database writable(wiki.path());
    writable.open();
    EXPECT_EQ(wiki.count(indexCount), 1);
}

TEST(TitleIndex, AReaderPassingByDoesNotCostTheIndex)
{
    test::WikiFile wiki(test::WikiFile::Start::Template);
    const std::string indexCount =
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" + std::string(kTitleIndexName) + "'";

    // Another program reads the file while it opens (a sync tool, the shell)
    // and lets go a moment later: the index's commit waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM WikiPages;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread reader([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        Database db(wiki.path());
        EXPECT_NO_THROW(db.open());
    }
    reader.join();
    sqlite3_close(other);
    EXPECT_EQ(wiki.count(indexCount), 1);
}

TEST(TitleIndex, AReadOnlyFileStillOpensAndFindsPages)
{
    test::WikiFile wiki(test::WikiFile::Start::Template);
    const std::string indexCount =
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" + std::string(kTitleIndexName) + "'";
    QFile::setPermissions(wiki.path(), QFile::ReadOwner);
    if (QFileInfo(wiki.path()).isWritable()) {
        QFile::setPermissions(wiki.path(), QFile::ReadOwner | QFile::WriteOwner);
        GTEST_SKIP() << "file permissions do not bind this user (root)";
    }
    {
        Database db(wiki.path());
        EXPECT_NO_THROW(db.open());
        EXPECT_EQ(ReadWikiId(db, "sandbox", false), 2);
    }
    QFile::setPermissions(wiki.path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(wiki.count(indexCount), 0);

    Database writable(wiki.path());
    writable.open();
    EXPECT_EQ(wiki.count(indexCount), 1);
}

}  // namespace
}  // namespace quorvel
