// Starts the real program to check its command line and where it keeps the
// wiki: beside itself when it may write there, in $XDG_DATA_HOME/quorvel when
// it may not, in a folder named on the command line, and not at all (with a
// clear error and a non-zero exit) when the folder cannot be used.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace quorvel {
namespace {

// Used as both the user and the group id that setpriv switches the program to when the test runs
// as root.
constexpr int kNobody = 65534;

// Polls through QTest::qWaitFor, which keeps the event loop running, until the file exists or the
// time is up. Returns whether it appeared.
bool WaitForFile(const QString& path, int milliseconds)
{
    return QTest::qWaitFor([&] { return QFile::exists(path); }, milliseconds);
}

// Hidden names count and . and .. do not. An exact list comparison therefore fails on any extra
// file the program leaves.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Gives read, write and search to owner, group and others. Another user can then reach and write
// into the folder, and the test can remove it afterwards.
void OpenForEveryone(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther);
}

// Each test runs its own copy of the built program from a temporary folder. That way the folder
// "beside itself" is one the test owns and can inspect. HOME and XDG_DATA_HOME point at two
// further temporary folders, so no write lands in the real user's folders.
class WikiFolderStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All three folders must exist before anything is copied or started.
        ASSERT_TRUE(programDir.isValid() && dataHome.isValid() && home.isValid());
        program = programDir.filePath(QStringLiteral("quorvel"));
        // QUORVEL_EXECUTABLE is the program's path as given at build time.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_EXECUTABLE), program));
        // Others get read and run rights too, which the run as the user nobody needs.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
        env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window start without a display. Tests of the
        // display-less path remove it again.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        env.insert(QStringLiteral("HOME"), home.path());
        // The working folder is neither the program's folder nor the data home, so a file written
        // there would not show up in either check.
        process.setWorkingDirectory(QDir::tempPath());
    }
    void TearDown() override
    {
        // Tests that leave the window running are killed here, and the test waits up to ten
        // seconds for the process to end.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
        OpenForEveryone(programDir.path());  // so the temporary folder can be removed
    }
    // Starts the copy; `asOtherUser` runs it as a user who may not write
    // into the program's folder (as root: the user nobody).
    void Start(const QStringList& arguments, bool asOtherUser = false)
    {
        process.setProcessEnvironment(env);
        // Root may write anywhere, so the program is run as nobody through setpriv. The three
        // folders are first opened to everyone; then the program folder is taken back to read and
        // search for others, so nobody can run the copy but cannot write beside it.
        if (asOtherUser && ::geteuid() == 0) {
            for (const QString& path : {programDir.path(), dataHome.path(), home.path()})
                OpenForEveryone(path);
            QFile::setPermissions(programDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther);
            // setpriv sets the real user and group to nobody and drops the extra groups, then runs
            // the copy with the test's arguments.
            QStringList wrapped = {QStringLiteral("--reuid=%1").arg(kNobody),
                                   QStringLiteral("--regid=%1").arg(kNobody),
                                   QStringLiteral("--clear-groups"), program};
            process.start(QStringLiteral("setpriv"), wrapped + arguments);
        } else {
            if (asOtherUser)
                QFile::setPermissions(programDir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            process.start(program, arguments);
        }
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Runs to its end; the exit code.
    int RunToEnd(const QStringList& arguments, int milliseconds = 30000)
    {
        Start(arguments);
        EXPECT_TRUE(process.waitForFinished(milliseconds));
        return process.exitCode();
    }
    QStringList ProgramFolderEntries() const
    {
        QStringList entries = EntriesOf(programDir.path());
        // The program's own copy is dropped, so an empty list means the run wrote nothing beside
        // itself.
        entries.removeAll(QStringLiteral("quorvel"));
        return entries;
    }

    QTemporaryDir programDir, dataHome, home;
    QString program;
    QProcessEnvironment env;
    QProcess process;
};

// With every display variable removed, --version and --help still succeed, print to standard
// output and create no files.
TEST_F(WikiFolderStart, VersionAndHelpNeedNoDisplay)
{
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    EXPECT_EQ(RunToEnd({QStringLiteral("--version")}), 0);
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("Quorvel 1.1.6\n"));
    EXPECT_EQ(RunToEnd({QStringLiteral("--help")}), 0);
    const QByteArray usage = process.readAllStandardOutput();
    EXPECT_TRUE(usage.startsWith("Usage: quorvel [FOLDER]")) << usage.constData();
    EXPECT_TRUE(usage.contains("~/.local/share/quorvel"));
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
    EXPECT_TRUE(EntriesOf(dataHome.path()).isEmpty());
}

TEST_F(WikiFolderStart, UnknownOptionIsAUsageError)
{
    // A usage error ends with exit code 2 and names the unknown option on standard error.
    EXPECT_EQ(RunToEnd({QStringLiteral("--frobnicate")}), 2);
    const QByteArray error = process.readAllStandardError();
    EXPECT_TRUE(error.contains("unknown option \"--frobnicate\"")) << error.constData();
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
}

// Without a display both runs must end normally rather than crash: a bad option gives 2 and the
// usage, and a plain start gives 1 with "no display".
TEST_F(WikiFolderStart, WithoutADisplayAnUnknownOptionOrAPlainStartEndsWithAMessage)
{
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    EXPECT_EQ(RunToEnd({QStringLiteral("--bogus")}), 2);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    const QByteArray error = process.readAllStandardError();
    EXPECT_TRUE(error.contains("unknown option \"--bogus\"")) << error.constData();
    EXPECT_TRUE(error.contains("Usage: quorvel [FOLDER]")) << error.constData();

    EXPECT_EQ(RunToEnd({}), 1);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(process.readAllStandardError().contains("no display"));
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
    EXPECT_TRUE(EntriesOf(dataHome.path()).isEmpty());
}

TEST_F(WikiFolderStart, WritableProgramFolderKeepsTheWiki)
{
    Start({});
    // Up to 20 seconds for the wiki file to appear beside the program.
    ASSERT_TRUE(WaitForFile(programDir.filePath(QStringLiteral("quorvel.db3")), 20000));
    EXPECT_TRUE(QFile::exists(programDir.filePath(QStringLiteral("logo.jpg"))));
    // The process has not finished after 300 ms, so it is still running with its window up.
    EXPECT_FALSE(process.waitForFinished(300));  // running, window up
    EXPECT_TRUE(EntriesOf(dataHome.path()).isEmpty());
}

TEST_F(WikiFolderStart, UnwritableProgramFolderUsesTheUserDataFolder)
{
    Start({}, /*asOtherUser=*/true);
    // The fallback wiki is the quorvel folder inside XDG_DATA_HOME.
    const QString wiki = dataHome.filePath(QStringLiteral("quorvel"));
    // On failure the program's standard error is shown with the assertion.
    ASSERT_TRUE(WaitForFile(wiki + QStringLiteral("/quorvel.db3"), 20000))
        << process.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(wiki + QStringLiteral("/logo.jpg")));
    EXPECT_FALSE(process.waitForFinished(300));
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
}

TEST_F(WikiFolderStart, FolderOnTheCommandLineIsCreatedAndUsed)
{
    // The folder does not exist yet: two levels, one with a space in its name.
    const QString wiki = dataHome.filePath(QStringLiteral("my notes/wiki"));
    Start({wiki});
    ASSERT_TRUE(WaitForFile(wiki + QStringLiteral("/quorvel.db3"), 20000));
    EXPECT_TRUE(QFile::exists(wiki + QStringLiteral("/logo.jpg")));
    EXPECT_FALSE(process.waitForFinished(300));
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
    // Only the named folder's top level appears in the data home, and nothing else is written
    // there.
    EXPECT_EQ(EntriesOf(dataHome.path()), QStringList{QStringLiteral("my notes")});
}

TEST_F(WikiFolderStart, UnusableFolderEndsWithAClearErrorAndWritesNothing)
{
    QFile plain(dataHome.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // a-file is a plain file, so no folder can be made under it.
    const QString wiki = plain.fileName() + QStringLiteral("/wiki");
    // With a display the reason is shown in an error box too, which holds
    // the start until it closes by itself after its countdown.
    Start({wiki});
    // Three seconds still running means a box held the start; after that the countdown must close
    // it and the run must end within 40 seconds.
    EXPECT_FALSE(process.waitForFinished(3000)) << "no box held the start";
    EXPECT_TRUE(process.waitForFinished(40000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("\"") + wiki + QStringLiteral("\""))) << error.toStdString();
    // The system's own error text is passed through to the user.
    EXPECT_TRUE(error.contains(QStringLiteral("Not a directory"))) << error.toStdString();
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
    // The data home still holds only the plain file, so nothing was created for the failed start.
    EXPECT_EQ(EntriesOf(dataHome.path()), QStringList{QStringLiteral("a-file")});
}

}  // namespace
}  // namespace quorvel
