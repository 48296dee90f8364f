// Program entry: SQLite first, then the application and its main window;
// SQLite is shut down when the event loop has ended, before the window and
// its connection object are released. --help, --version and a malformed
// command line are answered before any window exists; a wiki folder that
// cannot be used is told on the terminal and in a message box.
#include "app/CommandLine.h"
#include "app/ExchangeCommandLine.h"
#include "app/ErrorHandler.h"
#include "app/RunningWiki.h"
#include "app/WikiAccess.h"
#include "app/frmMain.h"
#include "dialogs/QtPrompter.h"
#include "store/Resources.h"
#include "store/WikiFolder.h"
#include "store/WikiLock.h"
#include "wiki/messages/StartupMessages.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Answers --help, --version and a malformed command line on the terminal.
int AnswerOnTerminal(const quorvel::CommandLine& line)
{
    using Action = quorvel::CommandLine::Action;
    if (line.action == Action::ShowVersion)
        std::printf("%s\n", qPrintable(quorvel::VersionLine()));
    else if (line.action == Action::ShowHelp)
        std::printf("%s", qPrintable(quorvel::UsageText()));
    else
        std::fprintf(stderr, "quorvel: %s\n%s", qPrintable(line.message),
                     qPrintable(quorvel::UsageText()));
    return line.action == Action::Error ? 2 : 0;
}

// Asks the program holding the wiki to come to the front. A program that
// has just started may not listen yet: it is asked again for up to three
// seconds in all, so a hung one does not keep this start waiting long.
bool RaiseRunningWiki(const QString& folder)
{
    constexpr int kPatienceMilliseconds = 3000;
    const QString name = quorvel::RunningWikiName(folder);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = kPatienceMilliseconds - int(clock.elapsed());
        if (left <= 0)
            return false;
        if (quorvel::AskRunningWikiToRaise(name, left))
            return true;
        QThread::msleep(200);
    }
}

// SQLite sets up its memory and locks here; when that fails (out of
// memory), every later open would fail with a less telling message.
bool SqliteStarted()
{
    const int rc = sqlite3_initialize();
    if (rc == SQLITE_OK)
        return true;
    std::fprintf(stderr, "quorvel: SQLite could not start: %s\n", sqlite3_errstr(rc));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Help, version and a malformed command line are answered before the
    // application object exists: it needs a display and aborts without one.
    const QStringList arguments = ArgumentsOf(argc, argv);
    if (quorvel::AsksForInformationOnly(arguments))
        return AnswerOnTerminal(quorvel::ParseCommandLine(arguments));
    if (quorvel::AsksForExchange(arguments)) {
        // The exports and the import run on the terminal, without a window
        // or a display.
        const quorvel::CommandLine line = quorvel::ParseCommandLine(arguments);
        if (line.action == quorvel::CommandLine::Action::Error)
            return AnswerOnTerminal(line);
        if (!SqliteStarted())
            return 1;
        int code = 0;
        {
            QCoreApplication app(argc, argv);
            code = quorvel::RunExchange(line);
        }
        sqlite3_shutdown();
        return code;
    }
    const quorvel::CommandLine early =
        quorvel::ParseCommandLine(quorvel::WithoutToolkitOptions(arguments));
    if (early.action != quorvel::CommandLine::Action::Run)
        return AnswerOnTerminal(early);
    if (!quorvel::DisplayAvailable(arguments, quorvel::CurrentDisplayEnvironment())) {
        std::fprintf(stderr, "quorvel: %s", qPrintable(quorvel::NoDisplayText()));
        return 1;
    }

    if (!SqliteStarted())
        return 1;
    int exitCode = 0;
    {
        quorvel::QuorvelApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Quorvel"));
        QApplication::setApplicationVersion(quorvel::VersionLine().section(u' ', 1));
        // The application object has taken its own options (-platform ...).
        const quorvel::CommandLine line = quorvel::ParseCommandLine(app.arguments().mid(1));
        if (line.action != quorvel::CommandLine::Action::Run) {
            sqlite3_shutdown();
            return AnswerOnTerminal(line);
        }
        quorvel::QtPrompter prompter;  // every dialog goes through it
        quorvel::ScopedPrompter usePrompter(prompter);
        const quorvel::WikiFolderResult wiki = quorvel::ResolveWikiFolder(line.folder);
        if (!wiki.ok()) {
            std::fprintf(stderr, "quorvel: %s\n", qPrintable(wiki.error));
            quorvel::ShowMessage(quorvel::WikiFolderErrorMessage(wiki.error));
            sqlite3_shutdown();
            return 1;
        }
        // One writer per wiki: a second start on a wiki open here brings
        // that window to the front and ends.
        quorvel::WikiLock lock;
        const quorvel::WikiAccess access = quorvel::ClaimWiki(
            wiki.folder, quorvel::DatabaseFilePath(wiki.folder), lock,
            [&] { return RaiseRunningWiki(wiki.folder); });
        if (access.kind == quorvel::WikiAccess::Kind::RaisedRunning
            || access.kind == quorvel::WikiAccess::Kind::Declined) {
            sqlite3_shutdown();
            return 0;
        }
        QPixmap logo;
        logo.loadFromData(quorvel::ResourceBytes(quorvel::kLogoResourceName,
                                                 quorvel::kLogoResourceType));
        QApplication::setWindowIcon(QIcon(logo));

        auto frmMain = std::make_unique<quorvel::TfrmMain>(wiki.folder);
        if (access.kind == quorvel::WikiAccess::Kind::ReadOnly)
            frmMain->OpenReadOnly(access.readOnlyReason);
        frmMain->show();
        // Listens once the first page is on screen, so a later start finds
        // a window ready to come to the front.
        std::unique_ptr<quorvel::RunningWikiServer> server;
        if (lock.isHeld())
            server = std::make_unique<quorvel::RunningWikiServer>(
                quorvel::RunningWikiName(wiki.folder), [&] { frmMain->BringToFront(); });
        exitCode = app.exec();
        sqlite3_shutdown();
    }
    return exitCode;
}
