// Program entry: SQLite first, then the application and its main window;
// SQLite is shut down when the event loop has ended, before the window and
// its connection object are released. --help and --version are answered
// before any window exists.
#include "app/CommandLine.h"
#include "app/ExchangeCommandLine.h"
#include "app/ErrorHandler.h"
#include "app/frmMain.h"
#include "dialogs/QtPrompter.h"
#include "store/Resources.h"
#include "store/WikiFolder.h"
#include "wiki/messages/StartupMessages.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

#include <sqlite3.h>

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

}  // namespace

int main(int argc, char** argv)
{
    if (quorvel::AsksForInformationOnly(ArgumentsOf(argc, argv)))
        return AnswerOnTerminal(quorvel::ParseCommandLine(ArgumentsOf(argc, argv)));
    if (quorvel::AsksForExchange(ArgumentsOf(argc, argv))) {
        // The exports and the import run on the terminal, without a window
        // or a display.
        const quorvel::CommandLine line = quorvel::ParseCommandLine(ArgumentsOf(argc, argv));
        if (line.action == quorvel::CommandLine::Action::Error)
            return AnswerOnTerminal(line);
        sqlite3_initialize();
        int code = 0;
        {
            QCoreApplication app(argc, argv);
            code = quorvel::RunExchange(line);
        }
        sqlite3_shutdown();
        return code;
    }

    sqlite3_initialize();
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
        QPixmap logo;
        logo.loadFromData(quorvel::ResourceBytes(quorvel::kLogoResourceName,
                                                 quorvel::kLogoResourceType));
        QApplication::setWindowIcon(QIcon(logo));

        auto frmMain = std::make_unique<quorvel::TfrmMain>(wiki.folder);
        frmMain->show();
        exitCode = app.exec();
        sqlite3_shutdown();
    }
    return exitCode;
}
