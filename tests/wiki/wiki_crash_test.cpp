// The wiki file survives a program killed at any moment, as SQLite tests
// itself: a child process saves, adds, renames and deletes pages and writes
// drafts, and is killed with SIGKILL at seeded random points. After each
// kill the file passes PRAGMA integrity_check, every page is consistent
// with its history (a save wrote both its text and one history row, or
// neither), every operation the child reported as done is in the file, and
// a draft is either whole or absent.
#include "support/WikiFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

constexpr int kKills = 30;
constexpr unsigned kSeed = 20261212;

// What the child reported as done, over all its runs.
struct Confirmed {
    std::map<int, int> version;          // page id -> last version saved or created
    std::map<int, QString> title;        // page id -> last title given by rename
    std::set<int> deleted;               // deleted and not created again
    int operations = 0;
    int lastDraftLength = -1;

    void take(const QString& line)
    {
        const QStringList part = line.split(u' ');
        if (part.size() < 2)
            return;  // a line cut by the kill
        const int id = part[1].toInt();
        if (part[0] == "saved" && part.size() == 3) {
            version[id] = part[2].toInt();
        } else if (part[0] == "created") {
            version[id] = 0;
            title.erase(id);
            deleted.erase(id);
        } else if (part[0] == "renamed" && part.size() == 3) {
            title[id] = part[2];
        } else if (part[0] == "deleted") {
            deleted.insert(id);
            version.erase(id);
            title.erase(id);
        } else if (part[0] == "draft") {
            lastDraftLength = id;
        } else {
            return;
        }
        ++operations;
    }
};

int VersionOf(const QString& text)
{
    return text.mid(1, text.indexOf(u'|') - 1).toInt();
}

// Every check of the file after one kill; failures name the page.
void ExpectConsistent(WikiFile& wiki, const Confirmed& confirmed)
{
    ASSERT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    const int pages = wiki.count("SELECT count(*) FROM WikiPages WHERE wiki_id>3");
    for (int row = 0; row < pages; ++row) {
        const std::string nth = " FROM WikiPages WHERE wiki_id>3 ORDER BY wiki_id LIMIT 1 OFFSET "
                                + std::to_string(row);
        const int id = wiki.count("SELECT wiki_id" + nth);
        const QString text = wiki.scalar("SELECT Content" + nth);
        SCOPED_TRACE("page " + std::to_string(id));
        ASSERT_TRUE(text.startsWith(u'v') && text.contains(u'|')) << text.left(40).toStdString();
        const int version = VersionOf(text);
        // One history row for each version the saves replaced, no more.
        const QString versions = wiki.scalar(
            "SELECT group_concat(v, ',') FROM (SELECT substr(Content, 2, instr(Content, '|') - 2) + 0 "
            "AS v FROM WikiPagesHx WHERE wiki_id=" + std::to_string(id) + " ORDER BY v)");
        QStringList expected;
        for (int v = 0; v < version; ++v)
            expected << QString::number(v);
        EXPECT_EQ(versions, expected.join(u','));
        // A confirmed save is never lost. Saves the kills cut off before
        // their report may be there too, one per run at most.
        if (const auto it = confirmed.version.find(id); it != confirmed.version.end()) {
            EXPECT_GE(version, it->second) << "a confirmed save is lost";
        }
        if (const auto it = confirmed.title.find(id); it != confirmed.title.end()) {
            const QString title = wiki.scalar("SELECT WikiWord" + nth);
            EXPECT_TRUE(title == it->second || title.startsWith(QStringLiteral("R%1-").arg(id)))
                << title.toStdString();
        }
    }
    // A deleted page stays deleted; only a page added after it (whose
    // report the kill cut off) may have taken its id again.
    for (const int id : confirmed.deleted) {
        const std::string where = " FROM WikiPages WHERE wiki_id=" + std::to_string(id);
        if (wiki.count("SELECT count(*)" + where) != 0) {
            EXPECT_TRUE(wiki.scalar("SELECT WikiWord" + where).startsWith(u'N'))
                << "deleted page " << id << " is back";
        }
    }
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPagesHx WHERE wiki_id NOT IN "
                         "(SELECT wiki_id FROM WikiPages)"),
              0)
        << "history rows of a deleted page";
    if (wiki.count("SELECT count(*) FROM sqlite_master WHERE name='WikiDrafts'") != 0) {
        EXPECT_LE(wiki.count("SELECT count(*) FROM WikiDrafts"), 1);
        EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiDrafts WHERE Content NOT GLOB 'v0|*' OR "
                             "length(replace(substr(Content, 4), 'x', '')) <> 0"),
                  0)
            << "a torn draft";
    }
}

TEST(CrashTest, AWikiKilledAtRandomPointsStaysWholeAndKeepsEveryConfirmedOperation)
{
    WikiFile wiki;
    for (int id = 1; id <= 3; ++id)
        wiki.add(PageSeed(QStringLiteral("Special %1").arg(id), QStringLiteral("v0|")).withId(id));
    for (int n = 0; n < 4; ++n)
        wiki.add(PageSeed(QStringLiteral("Start %1").arg(n), QStringLiteral("v0|")));

    std::mt19937 random(kSeed);
    Confirmed confirmed;
    int killedInTransaction = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess worker;
        worker.start(QStringLiteral(QUORVEL_CRASH_WORKER),
                     {wiki.path(), QString::number(random())});
        ASSERT_TRUE(worker.waitForStarted(10000));
        // Let it get going (the first line), then kill it somewhere in the
        // next stretch of its work.
        ASSERT_TRUE(worker.waitForReadyRead(30000)) << worker.readAllStandardError().toStdString();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 150)(random)));
        worker.kill();  // SIGKILL
        ASSERT_TRUE(worker.waitForFinished(10000));
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit) << "the worker ended by itself";
        // Every whole line; the last piece is empty or a line the kill cut.
        QList<QByteArray> lines = worker.readAllStandardOutput().split('\n');
        lines.removeLast();
        for (const QByteArray& line : lines)
            confirmed.take(QString::fromUtf8(line));
        // A journal left by the kill (killed inside a transaction) is rolled
        // back by the next connection.
        if (QFileInfo(wiki.path() + "-journal").size() > 0)
            ++killedInTransaction;
        ExpectConsistent(wiki, confirmed);
        if (HasFatalFailure())
            return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "crash test: " << kKills << " kills (" << killedInTransaction
              << " inside a transaction), " << confirmed.operations
              << " confirmed operations, " << wiki.count("SELECT count(*) FROM WikiPagesHx")
              << " history rows, " << seconds << " s" << std::endl;
    EXPECT_GT(confirmed.operations, kKills) << "the worker hardly ran";
}

}  // namespace
}  // namespace quorvel
