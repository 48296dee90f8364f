/*
 * Reads the arguments before any window exists. WithoutToolkitOptions strips the toolkit's own
 * options and their values. ParseCommandLine lets the exchange parser claim the line first, and
 * otherwise reads help, version and one folder, with "--" ending the options.
 * AsksForInformationOnly spots help or version early, and DisplayAvailable decides from the
 * environment or a platform option whether a window can open.
 */
#include "app/CommandLine.h"

#include "app/ExchangeCommandLine.h"
#include "dialogs/FileVersion.h"

namespace quorvel {

namespace {

// Exact matches only: "-help" is not help but, starting with a dash, becomes an unknown-option
// error in ParseCommandLine.
bool IsHelp(const QString& argument)
{
    return argument == u"--help" || argument == u"-h";
}

bool IsVersion(const QString& argument)
{
    return argument == u"--version" || argument == u"-v";
}

// The toolkit's own options; those in the first list take a value, as the
// next argument or after "=".
const char* const kToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon", "display", "geometry", "title", "name", "style",
    "stylesheet", "session", "fontengine", "qmljsdebugger", "icon"};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                     "testability"};

// The option's name without its dashes and any "=value"; empty for an
// argument that is no single option word.
QString OptionName(const QString& argument)
{
    // A lone "-" or "--" is no option word, so it yields an empty name, which matches no table
    // entry.
    if (!argument.startsWith(u'-') || argument == u"-" || argument == u"--")
        return {};
    // One dash or two read alike: "-style=fusion" and "--style=fusion" both give "style"; without
    // "=" the whole rest is the name.
    QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    return name.section(u'=', 0, 0);
}

bool IsIn(const QString& name, const auto& list)
{
    for (const char* entry : list)
        if (name == QLatin1String(entry))
            return true;
    return false;
}

}  // namespace

QStringList WithoutToolkitOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Everything from "--" on is kept, the "--" included, so ParseCommandLine still sees where
        // options end and a folder named like a toolkit option survives.
        if (argument == u"--") {
            kept += arguments.mid(i);
            break;
        }
        const QString name = OptionName(argument);
        if (IsIn(name, kToolkitFlags))
            continue;
        if (IsIn(name, kToolkitOptionsWithValue)) {
            // Example: "-style fusion" drops both arguments, "-style=fusion" only one; when the
            // option is last, the skip just ends the loop.
            if (!argument.contains(u'='))
                ++i;  // its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

DisplayEnvironment CurrentDisplayEnvironment()
{
    return {qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
            qEnvironmentVariable("QT_QPA_PLATFORM")};
}

bool DisplayAvailable(const QStringList& arguments, const DisplayEnvironment& environment)
{
    // Any non-empty variable counts; whether it names a reachable display is not checked.
    if (!environment.display.isEmpty() || !environment.waylandDisplay.isEmpty()
        || !environment.qpaPlatform.isEmpty())
        return true;
    // After "--" everything is a folder, so only earlier arguments such as "-platform offscreen"
    // or "--display=:1" count.
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        const QString name = OptionName(argument);
        if (name == u"platform" || name == u"display")
            return true;
    }
    return false;
}

QString NoDisplayText()
{
    return QStringLiteral("no display to open the wiki window on (DISPLAY is not set);\n"
                          "start it from the desktop, or without one under xvfb-run.\n");
}

// A command line answered without a wiki: help, version or a mistake.
static CommandLine Answer(CommandLine::Action action, const QString& message = {})
{
    CommandLine line;
    line.action = action;
    line.message = message;
    return line;
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // The exchange parser has the first say: any line it returns, errors included, stands as it
    // is.
    if (std::optional<CommandLine> exchange = ParseExchangeCommandLine(arguments))
        return *exchange;
    CommandLine line;
    // Set by the first "--"; from then on every argument goes to the folder checks, so "-- -notes"
    // gives the folder "-notes".
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(argument)) {
            return Answer(CommandLine::Action::ShowHelp);
        } else if (!optionsEnded && IsVersion(argument)) {
            return Answer(CommandLine::Action::ShowVersion);
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            return Answer(CommandLine::Action::Error,
                          QStringLiteral("unknown option \"%1\"").arg(argument));
        } else if (!line.folder.isEmpty()) {
            return Answer(CommandLine::Action::Error,
                          QStringLiteral("only one wiki folder can be given"));
        } else if (argument.isEmpty()) {
            return Answer(CommandLine::Action::Error, QStringLiteral("the wiki folder is empty"));
        } else {
            line.folder = argument;
        }
    }
    return line;
}

bool AsksForInformationOnly(const QStringList& arguments)
{
    // Looks at every argument before "--" and ignores the rest, so "--bogus --version" is true
    // here though ParseCommandLine reports the unknown option.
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
