/*
 * Parses and runs the windowless export and import commands. AsksForExchange looks for one of the
 * three action flags before "--". ParseExchangeCommandLine then builds a CommandLine, and any
 * malformed argument becomes an Error line. RunExchange resolves the wiki folder, takes the writer
 * lock for an import, opens the database and runs the chosen export or import. It prints the
 * report's summary and returns the exit code. Store errors are caught and printed as the summary
 * instead of leaving the function.
 */
#include "app/ExchangeCommandLine.h"

#include "store/Database.h"
#include "store/Resources.h"
#include "store/StoreError.h"
#include "store/WikiFolder.h"
#include "store/WikiLock.h"
#include "wiki/FolderImport.h"
#include "wiki/SiteExport.h"
#include "wiki/TextExport.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/WikiAccessMessages.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace quorvel {

namespace {

using Action = CommandLine::Action;

// Only these three exact spellings are actions; every other argument, the empty one included,
// gives nothing.
std::optional<Action> ExchangeAction(const QString& argument)
{
    if (argument == u"--export-site")
        return Action::ExportSite;
    if (argument == u"--export-text")
        return Action::ExportText;
    if (argument == u"--import")
        return Action::Import;
    return std::nullopt;
}

// Only action and message are set; the other fields keep their defaults.
CommandLine Error(const QString& message)
{
    CommandLine line;
    line.action = Action::Error;
    line.message = message;
    return line;
}

// Pages between two updates of the progress line.
constexpr int kProgressStep = 100;

// A progress line on the terminal for exports of more pages than one step;
// nothing when the output goes to a file or pipe.
ExportProgress TerminalProgress(const char* what)
{
    // With stderr redirected, the empty ExportProgress is passed on and no progress is printed.
    if (!isatty(fileno(stderr)))
        return {};
    return [what](int done, int total) {
        // "\r" rewrites one terminal line. With total 250 it prints at 100, 200 and 250, ending
        // with a newline; a total of 100 or fewer prints nothing.
        if (total > kProgressStep && (done % kProgressStep == 0 || done == total))
            std::fprintf(stderr, "\r%s %d of %d%s", what, done, total, done == total ? "\n" : "");
        return true;
    };
}

}  // namespace

bool AsksForExchange(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // "--" ends the options, so "quorvel -- --import" asks for no exchange, and "--import" is
        // then taken as a folder name.
        if (argument == u"--")
            return false;
        if (ExchangeAction(argument))
            return true;
    }
    return false;
}

std::optional<CommandLine> ParseExchangeCommandLine(const QStringList& arguments)
{
    if (!AsksForExchange(arguments))
        return std::nullopt;
    CommandLine line;
    bool optionsEnded = false;
    // One pass in argument order; k is advanced an extra step when an action consumes its DIR.
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString& argument = arguments[k];
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (const std::optional<Action> action = optionsEnded ? std::nullopt
                                                                     : ExchangeAction(argument)) {
            // A second action flag is refused once the first has moved action away from Run.
            if (line.action != Action::Run)
                return Error(QStringLiteral("only one of --export-site, --export-text and "
                                            "--import can be given"));
            // DIR is always the next argument, even one that looks like an option: "--import
            // --replace" imports from a folder named "--replace".
            if (k + 1 >= arguments.size() || arguments[k + 1].isEmpty())
                return Error(QStringLiteral("%1 needs a folder").arg(argument));
            line.action = *action;
            line.exchangeFolder = arguments[++k];
        } else if (!optionsEnded && argument == u"--history") {
            line.withHistory = true;
        } else if (!optionsEnded && argument == u"--replace") {
            line.replace = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            return Error(QStringLiteral("unknown option \"%1\"").arg(argument));
        } else if (!line.folder.isEmpty()) {
            return Error(QStringLiteral("only one wiki folder can be given"));
        } else if (argument.isEmpty()) {
            return Error(QStringLiteral("the wiki folder is empty"));
        } else {
            line.folder = argument;
        }
    }
    // These pairings are checked after the loop, so order does not matter: "--history
    // --export-text D" is accepted.
    if (line.withHistory && line.action != Action::ExportText)
        return Error(QStringLiteral("--history goes with --export-text only"));
    if (line.replace && line.action != Action::Import)
        return Error(QStringLiteral("--replace goes with --import only"));
    return line;
}

QString ExchangeUsageText()
{
    return QStringLiteral(
        "  --export-site DIR   write every page as a web page into DIR, with index.html\n"
        "                      listing them all; open it in a browser straight from disk\n"
        "  --export-text DIR   write each page's text as DIR/<Title>.txt with a manifest;\n"
        "    [--history]       with --history the earlier versions too, as dated files\n"
        "  --import DIR        read DIR's .txt (Creole) and .md (Markdown) files, each a\n"
        "    [--replace]       page titled by its name; titles already in the wiki are\n"
        "                      left alone unless --replace is given\n"
        "                      (in the window: File > Export as web site..., Export as\n"
        "                      text files... and Import notes...)\n");
}

int RunExchange(const CommandLine& line)
{
    const WikiFolderResult wiki = ResolveWikiFolder(line.folder);
    if (!wiki.ok()) {
        std::fprintf(stderr, "quorvel: %s\n", qPrintable(wiki.error));
        return 1;
    }
    // The import writes: it takes the wiki's one-writer lock, and a wiki that
    // another program has open for changes is left to that program. A folder
    // where no lock can be made is tried all the same; the write then fails
    // with its cause.
    WikiLock lock;
    // Only an import tries the lock; exports read without it. Any status other than HeldElsewhere
    // goes on. The lock object lives to the end of the function, so whatever it holds is kept
    // through the import.
    if (line.action == Action::Import
        && lock.tryLock(wiki.folder) == WikiLock::Status::HeldElsewhere) {
        std::fprintf(stderr, "quorvel: nothing imported into \"%s\": %s\n",
                     qPrintable(QDir::toNativeSeparators(wiki.folder)),
                     qPrintable(ReadOnlyBecauseHeld(lock.holder())));
        return 1;
    }
    const QString databaseFile = DatabaseFilePath(wiki.folder);
    // DIR is made absolute against the current directory before it goes into the summary and the
    // export or import.
    const QString target = QFileInfo(line.exchangeFolder).absoluteFilePath();
    QString summary;
    bool ok = false;
    try {
        // An import first writes the wiki's startup files, so an empty folder becomes a wiki. An
        // export instead stops with a FileError when the database file is absent.
        if (line.action == Action::Import)
            WriteMissingStartupFiles(wiki.folder);  // notes may start a new wiki
        else if (!QFileInfo::exists(databaseFile))
            throw FileError(QStringLiteral("there is no wiki in \"%1\" (%2 is missing)")
                                .arg(QDir::toNativeSeparators(wiki.folder), kDatabaseFileName)
                                .toStdString());
        Database db(databaseFile);
        if (line.action == Action::ExportSite) {
            const SiteExportReport report =
                ExportSite(db, wiki.folder, target, TerminalProgress("Exporting pages:"));
            summary = SiteExportSummary(report, target);
            ok = report.ok;
        } else if (line.action == Action::ExportText) {
            const TextExportReport report =
                ExportText(db, target, line.withHistory, TerminalProgress("Exporting pages:"));
            summary = TextExportSummary(report, target);
            ok = report.ok;
        } else {
            ImportOptions options;
            options.replace = line.replace;
            options.stamp = CurrentSaveStamp();
            options.wikiFolder = wiki.folder;
            // The whole import folder is read first and then handed to ImportPages with the
            // options.
            const ImportReport report = ImportPages(db, ReadImportFolder(target), options);
            summary = ImportSummary(report, target);
            ok = report.ok;
        }
    } catch (const StoreError& error) {
        summary = DescribeFailure(error);
    }
    // On success the summary goes to stdout as it is. On failure it goes to stderr, prefixed
    // "quorvel: ".
    std::fprintf(ok ? stdout : stderr, "%s%s\n", ok ? "" : "quorvel: ", qPrintable(summary));
    return ok ? 0 : 1;
}

}  // namespace quorvel
