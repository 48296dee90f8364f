// Opening targets with the desktop's handler: xdg-open's exit status becomes
// the result code. A stand-in xdg-open on PATH plays the handler, so no real
// program starts.
#include "dialogs/DesktopOpener.h"
#include "interaction/Prompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace quorvel {
namespace {

TEST(DesktopOpener, ExitStatusesMapToResultCodes)
{
    EXPECT_EQ(OpenerExitResult(0), kOpenSucceeded);
    EXPECT_EQ(OpenerExitResult(1), kOpenBadRequest);
    EXPECT_EQ(OpenerExitResult(2), kOpenFileNotFound);
    EXPECT_EQ(OpenerExitResult(3), kOpenNoHandler);
    EXPECT_EQ(OpenerExitResult(4), kOpenHandlerFailed);
    EXPECT_EQ(OpenerExitResult(5), 5);
    EXPECT_TRUE(OpenTargetResult{OpenerExitResult(0)}.succeeded());
    EXPECT_FALSE(OpenTargetResult{OpenerExitResult(4)}.succeeded());
}

class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        savedPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // An xdg-open that records its argument and runs `body`.
    void Install(const QByteArray& body)
    {
        QFile script(folder.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + folder.filePath("arg").toUtf8()
                     + "\"\n" + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.path().toUtf8() + ":" + savedPath);
    }

    QString Argument()
    {
        QFile file(folder.filePath("arg"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    QByteArray savedPath;
};

// Long enough for any stand-in that ends by itself to end.
constexpr int kWaitForExit = 30000;

TEST_F(FakeOpener, ReportsTheHandlersOutcome)
{
    const struct {
        const char* body;
        const char* target;
        int code;
    } cases[] = {
        {"exit 0", "/tmp/some file.pdf", kOpenSucceeded},
        {"exit 1", "/tmp/a.txt", kOpenBadRequest},
        {"exit 2", "/tmp/gone.txt", kOpenFileNotFound},
        {"exit 3", "/tmp/x.unknownext", kOpenNoHandler},
        {"exit 4", "http://example.org", kOpenHandlerFailed},
        {"exit 7", "/tmp/a.txt", 7},
    };
    for (const auto& c : cases) {
        Install(c.body);
        EXPECT_EQ(RunDesktopOpener(c.target, kWaitForExit), c.code) << c.body;
        EXPECT_EQ(Argument(), c.target) << c.body;
    }
}

TEST_F(FakeOpener, AHandlerThatKeepsRunningCountsAsOpened)
{
    // Runs until the test ends it: still running after any wait.
    Install("echo $$ > \"" + folder.filePath("pid").toUtf8() + "\"\nexec sleep 600");
    EXPECT_EQ(RunDesktopOpener("/tmp/a.txt", 100), kOpenSucceeded);
    QFile pidFile(folder.filePath("pid"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pidFile.size() > 0; }, 5000));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, SIGTERM), 0);
}

TEST_F(FakeOpener, NoOpenerIsReportedAsSuch)
{
    qputenv("PATH", folder.path().toUtf8());  // holds no xdg-open
    EXPECT_EQ(RunDesktopOpener("/tmp/a.txt"), kOpenOpenerMissing);
}

}  // namespace
}  // namespace quorvel
