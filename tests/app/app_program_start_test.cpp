// Starts the real program from a copy in a temporary folder: it writes its
// missing files beside itself, leaves the ones there alone, and is ended by
// the test once it has done so. (A foreign database file is reported by the
// window's own tests, which see the error box through a scripted prompter.)
#include "store/Resources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until every file holds exactly its expected bytes (a file that
// exists may still be being written).
bool WaitForContents(const std::vector<std::pair<QString, QByteArray>>& files, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        bool all = true;
        for (const auto& [path, bytes] : files)
            all = all && ReadAll(path) == bytes;
        if (all)
            return true;
        QThread::msleep(20);
    }
    return false;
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
    EXPECT_TRUE(WaitForContents(
        {{db, ResourceBytes(kDatabaseResourceName, kDatabaseResourceType)},
         {logo, ResourceBytes(kLogoResourceName, kLogoResourceType)}},
        20000));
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
    EXPECT_TRUE(WaitForContents(
        {{dir.filePath("quorvel.db3"), ResourceBytes(kDatabaseResourceName, kDatabaseResourceType)}},
        20000));
    EXPECT_EQ(ReadAll(dir.filePath("logo.jpg")), QByteArray("another picture"));
}

}  // namespace
}  // namespace quorvel
