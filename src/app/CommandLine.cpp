#include "app/CommandLine.h"

#include "app/ExchangeCommandLine.h"
#include "dialogs/FileVersion.h"

namespace quorvel {

namespace {

bool IsHelp(const QString& argument)
{
    return argument == u"--help" || argument == u"-h";
}

bool IsVersion(const QString& argument)
{
    return argument == u"--version" || argument == u"-v";
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    if (std::optional<CommandLine> exchange = ParseExchangeCommandLine(arguments))
        return *exchange;
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(argument)) {
            return {CommandLine::Action::ShowHelp, {}, {}};
        } else if (!optionsEnded && IsVersion(argument)) {
            return {CommandLine::Action::ShowVersion, {}, {}};
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            return {CommandLine::Action::Error, {},
                    QStringLiteral("unknown option \"%1\"").arg(argument)};
        } else if (!line.folder.isEmpty()) {
            return {CommandLine::Action::Error, {},
                    QStringLiteral("only one wiki folder can be given")};
        } else if (argument.isEmpty()) {
            return {CommandLine::Action::Error, {}, QStringLiteral("the wiki folder is empty")};
        } else {
            line.folder = argument;
        }
    }
    return line;
}

bool AsksForInformationOnly(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--")
            return false;
        if (IsHelp(argument) || IsVersion(argument))
            return true;
    }
    return false;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: quorvel [FOLDER]\n"
        "       quorvel --help | --version\n"
        "       quorvel --export-site DIR | --export-text DIR | --import DIR [FOLDER]\n"
        "\n"
        "Quorvel is a desktop wiki: pages written in Creole markup, kept with their\n"
        "history in one SQLite file.\n"
        "\n"
        "  FOLDER        keep the wiki in FOLDER (created when missing): the database\n"
        "                quorvel.db3, logo.jpg and the default backup folder\n"
        "  -h, --help    show this text and exit\n"
        "  -v, --version show the version and exit\n"
        "\n") + ExchangeUsageText() + QStringLiteral(
        "\n"
        "Without FOLDER the wiki lives beside the program when that folder is writable\n"
        "(a portable copy), otherwise in $XDG_DATA_HOME/quorvel, by default\n"
        "~/.local/share/quorvel.\n");
}

QString VersionLine()
{
    return QStringLiteral("Quorvel ") + VersionNumberText(ReadFileVersion());
}

}  // namespace quorvel
