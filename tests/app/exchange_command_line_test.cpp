// The exports and the import as a person runs them on a terminal: the real
// program, no display, its exit code and what it prints.
#include "store/WikiLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// One run of the program as a terminal shows it: the exit code and both output streams, each
// decoded as UTF-8.
struct TerminalRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the built executable at QUORVEL_EXECUTABLE with the given arguments and the test's own
// environment, minus the two display variables. If the wait times out, a failure is recorded but
// whatever output was read is still returned.
TerminalRun Quorvel(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));  // needs none
    // With the platform variable cleared as well, no display choice reaches the child, so each run
    // shows the command needs no display at all.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVEL_EXECUTABLE), arguments);
    // The 60-second bound keeps a hanging run from stalling the test suite.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ExchangeCommandLine, ImportThenExportWithoutADisplay)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QString wiki = root.filePath("wiki");
    // The note sits one folder down, so a later import reports it by its path inside the notes
    // folder, "sub/Trip Plan.md".
    QDir().mkpath(root.filePath("notes/sub"));
    QFile note(root.filePath("notes/sub/Trip Plan.md"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("# Trip Plan\n\nPack **boots**, see [[Home]].\n");
    note.close();

    // A new folder: the import starts the wiki there, template first.
    const TerminalRun import = Quorvel({"--import", root.filePath("notes"), wiki});
    EXPECT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_EQ(import.out, "Imported from " + root.filePath("notes") +
                              ": 1 added, 0 replaced, 0 skipped.\n");

    const TerminalRun site = Quorvel({"--export-site", root.filePath("site"), wiki});
    EXPECT_EQ(site.exitCode, 0) << site.err.toStdString();
    // The page count includes the imported note; only the beginning of the line is checked.
    EXPECT_TRUE(site.out.startsWith("Exported 25 pages and ")) << site.out.toStdString();
    QFile page(root.filePath("site/Trip Plan.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The site shows the markup rendered: the bold mark becomes a b element, and the wiki link
    // points at the linked page's HTML file.
    EXPECT_TRUE(html.contains("<b>boots</b>"));
    EXPECT_TRUE(html.contains("href=\"Home.html\""));

    // This run passes --history, but only the manifest file is checked.
    const TerminalRun text = Quorvel({"--export-text", root.filePath("text"), "--history", wiki});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_EQ(text.out, "Exported 25 pages to " + root.filePath("text") + ".\n");
    EXPECT_TRUE(QFile::exists(root.filePath("text/manifest.json")));

    // Again without --replace: the page is there, reported and left alone.
    const TerminalRun again = Quorvel({"--import", root.filePath("notes"), wiki});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains("sub/Trip Plan.md: \"Trip Plan\" is already in the wiki"))
        << again.out.toStdString();
}

TEST(ExchangeCommandLine, MistakesAreSaidOnTheTerminal)
{
    QTemporaryDir dir;
    // The folder was never created, so it holds no wiki. The run exits with 1, and no site folder
    // may be left behind.
    const TerminalRun noWiki = Quorvel({"--export-site", dir.filePath("site"), dir.filePath("empty")});
    EXPECT_EQ(noWiki.exitCode, 1);
    EXPECT_TRUE(noWiki.err.startsWith("quorvel: there is no wiki in ")) << noWiki.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("site")));

    // A missing folder argument is a usage mistake. It exits with 2, and the usage text follows
    // the message.
    const TerminalRun usage = Quorvel({"--export-text"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.startsWith("quorvel: --export-text needs a folder\nUsage: quorvel"))
        << usage.err.toStdString();
}

TEST(ExchangeCommandLine, ImportLeavesAWikiOpenInAnotherProgramAlone)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QString wiki = root.filePath("wiki");
    QDir().mkpath(root.filePath("notes"));
    QDir().mkpath(wiki);
    QFile note(root.filePath("notes/Held Note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("Written while the wiki was open elsewhere.");
    note.close();

    // The lock is taken inside the test process, so the child program finds it held by another
    // process.
    WikiLock running;  // the window of another program
    ASSERT_EQ(running.tryLock(wiki), WikiLock::Status::Taken);
    const TerminalRun held = Quorvel({"--import", root.filePath("notes"), wiki});
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_TRUE(held.err.startsWith("quorvel: nothing imported into \"" + wiki))
        << held.err.toStdString();
    EXPECT_TRUE(held.err.contains("\": it is open for changes in another Quorvel (process "))
        << held.err.toStdString();
    // No database file is created, so the import stops before starting the wiki in the empty
    // folder.
    EXPECT_FALSE(QFile::exists(QDir(wiki).filePath("quorvel.db3")));

    running.release();
    // Once the lock is released, the same import succeeds. The refusal came from the lock alone.
    const TerminalRun free = Quorvel({"--import", root.filePath("notes"), wiki});
    EXPECT_EQ(free.exitCode, 0) << free.err.toStdString();
}

}  // namespace
}  // namespace quorvel
