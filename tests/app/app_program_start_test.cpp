// Starts the real program from a copy in a temporary folder: it writes its
// missing files beside itself, leaves the ones there alone, and is ended by
// the test once it has done so. (A foreign database file is reported by the
// window's own tests, which see the error box through a scripted prompter.)
#include "store/Resources.h"
#include "store/TitleIndex.h"
#include "store/WikiLock.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quorvel {
namespace {

using test::ReadAll;

// Waits until every file holds exactly its expected bytes (a file that
// exists may still be being written).
bool WaitForContents(const std::vector<std::pair<QString, QByteArray>>& files, int milliseconds)
{
    return QTest::qWaitFor(
        [&] {
            for (const auto& [path, bytes] : files)
                if (ReadAll(path) != bytes)
                    return false;
            return true;
        },
        milliseconds);
}

// Every page row and attachment of the wiki file at `path` as one text, and
// whether it has the title index; empty when the file cannot be read yet.
struct WikiRows {
    QByteArray rows;
    bool titleIndex = false;
};

WikiRows ReadWikiRows(const QString& path)
{
    WikiRows result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const std::string indexQuery = "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='" +
                                       std::string(kTitleIndexName) + "'";
        for (const char* sql : {"SELECT * FROM WikiPages ORDER BY wiki_id",
                                "SELECT * FROM WikiPagesHx ORDER BY id",
                                "SELECT * FROM WikiAttachment ORDER BY id", indexQuery.c_str()}) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
                result = {};
                break;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (sql == indexQuery.c_str()) {
                    result.titleIndex = sqlite3_column_int(st, 0) == 1;
                    continue;
                }
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    result.rows += QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                              sqlite3_column_bytes(st, c));
                    result.rows += '\x1f';
                }
                result.rows += '\n';
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return result;
}

// Waits until the wiki file holds the template's rows and, added on its
// first opening, the title index.
bool WaitForTemplateWiki(const QString& path, int milliseconds)
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath("template.db3");
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::WriteOnly))
        return false;
    templateFile.write(ResourceBytes(kDatabaseResourceName, kDatabaseResourceType));
    templateFile.close();
    const WikiRows expected = ReadWikiRows(templatePath);
    if (expected.rows.isEmpty() || expected.titleIndex)
        return false;
    return QTest::qWaitFor(
        [&] {
            const WikiRows written = ReadWikiRows(path);
            return written.titleIndex && written.rows == expected.rows;
        },
        milliseconds);
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("quorvel");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_EXECUTABLE), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void Start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::tempPath());  // not the program's folder
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    QTemporaryDir dir;
    QString program;
    QProcess process;
};

TEST_F(ProgramStart, WritesTheTemplateAndLogoBesideItself)
{
    Start();
    const QString db = dir.filePath("quorvel.db3"), logo = dir.filePath("logo.jpg");
    // The database is the template with the title index added on opening.
    EXPECT_TRUE(WaitForTemplateWiki(db, 20000));
    EXPECT_TRUE(WaitForContents({{logo, ResourceBytes(kLogoResourceName, kLogoResourceType)}}, 20000));
    EXPECT_EQ(process.state(), QProcess::Running);  // it did not fail on the way
}

TEST_F(ProgramStart, KeepsALogoThatIsThere)
{
    {
        QFile logo(dir.filePath("logo.jpg"));
        ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
        logo.write("another picture");
    }
    Start();
    // The logo is looked at before the database is written: once the
    // database is complete, the logo's fate is settled.
    EXPECT_TRUE(WaitForTemplateWiki(dir.filePath("quorvel.db3"), 20000));
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), QByteArray("another picture"));
}

// Peak memory of a running process in kB, from /proc; 0 when unknown.
long PeakResidentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Runs a second start on the same folder to its end: its exit status, or
// -1 when it did not end within the time.
int SecondStart(const QString& program)
{
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QDir::tempPath());
    second.start(program, {});
    if (!second.waitForFinished(20000)) {
        second.kill();
        second.waitForFinished(5000);
        return -1;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

TEST_F(ProgramStart, ASecondStartOnTheSameWikiEndsAndLeavesTheFirstRunning)
{
    Start();
    ASSERT_TRUE(WaitForTemplateWiki(dir.filePath("quorvel.db3"), 20000));
    // The first one may still be setting up: the second start waits for it.
    EXPECT_EQ(SecondStart(program), 0);
    EXPECT_EQ(process.state(), QProcess::Running);
    EXPECT_EQ(SecondStart(program), 0);
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(ProgramStart, AHomePageNamingDevicesAsPicturesStartsWithinItsMemory)
{
    // The wiki exists before the start, its Home page names pictures that
    // read on without end.
    QFile wikiFile(dir.filePath("quorvel.db3"));
    ASSERT_TRUE(wikiFile.open(QIODevice::WriteOnly));
    wikiFile.write(ResourceBytes(kDatabaseResourceName, kDatabaseResourceType));
    wikiFile.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath("quorvel.db3").toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE WikiPages SET Content='Hostile {{/proc/self/pagemap}} and "
                           "{{/dev/zero}} and {{/proc/self/mem}} end' WHERE wiki_id=1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Start();
    // The first program must hold the wiki before the second starts: two
    // starts at once race for the lock, and the loser would raise the winner.
    const QString lockFile = dir.filePath(kWikiLockFileName);
    const QByteArray firstPid = QByteArray::number(process.processId()) + '\n';
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(lockFile);
            return file.open(QIODevice::ReadOnly) && file.readAll().startsWith(firstPid);
        },
        20000));
    // A second start is answered only once the first page is on screen.
    ASSERT_EQ(SecondStart(program), 0);
    QThread::msleep(500);  // let it paint once more
    ASSERT_EQ(process.state(), QProcess::Running);
    const long peak = PeakResidentKilobytes(process.processId());
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, 100 * 1024) << "peak resident memory " << peak << " kB";
}

}  // namespace
}  // namespace quorvel
