/*
 * Runs the File menu's export and import commands from start to finish. Each asks for a folder
 * through ChooseFolder, may ask one question, does the work through the export or import code,
 * shows one summary box, and returns an outcome. A folder choice that ends without a folder stops
 * the command before any work. After the work, the outcome follows the report's ok and cancelled
 * flags.
 */
#include "wiki/ExportCommands.h"

#include "interaction/Prompter.h"
#include "wiki/FolderImport.h"
#include "wiki/TextExport.h"
#include "wiki/messages/ExportMessages.h"

#include <QDir>

namespace quorvel {

namespace {

// The folder the user picks, or nothing (cancelled, or reported as not
// created).
std::optional<QString> ChooseFolder(const QString& caption, const QString& start)
{
    const FolderChoice choice = CurrentPrompter().chooseFolder(caption, start);
    // A folder the prompter could not create is reported here with its error, then treated like a
    // cancel so the caller goes no further.
    if (choice.status == FolderChoice::Status::Failed) {
        ShowMessage(ExportFolderNotCreatedMessage(choice.folder, choice.error));
        return std::nullopt;
    }
    if (choice.status != FolderChoice::Status::Chosen)
        return std::nullopt;
    return choice.folder;
}

ExchangeOutcome OutcomeOf(bool ok, bool cancelled)
{
    // ok wins over cancelled. Without ok, a cancelled run gives Cancelled and anything else gives
    // Failed.
    return ok ? ExchangeOutcome::Done
              : cancelled ? ExchangeOutcome::Cancelled : ExchangeOutcome::Failed;
}

}  // namespace

ExchangeOutcome RunSiteExport(Database& db, const QString& wikiFolder,
                              const ExportProgress& progress)
{
    const std::optional<QString> folder =
        ChooseFolder(QStringLiteral("Select a folder for the web site"),
                     QDir(wikiFolder).filePath(QStringLiteral("site")));
    if (!folder)
        return ExchangeOutcome::Cancelled;
    const SiteExportReport report = ExportSite(db, wikiFolder, *folder, progress);
    // The flag is true only for a failure that was not a cancellation.
    ShowMessage(ExportSummaryMessage(SiteExportSummary(report, *folder),
                                     !report.ok && !report.cancelled));
    return OutcomeOf(report.ok, report.cancelled);
}

ExchangeOutcome RunTextExport(Database& db, const QString& wikiFolder,
                              const ExportProgress& progress)
{
    const std::optional<QString> folder =
        ChooseFolder(QStringLiteral("Select a folder for the text files"),
                     QDir(wikiFolder).filePath(QStringLiteral("text")));
    if (!folder)
        return ExchangeOutcome::Cancelled;
    // Asked only after a folder is chosen. Any answer other than Yes exports without history.
    const bool history = ShowMessage(TextHistoryQuestion()) == MessageButton::Yes;
    const TextExportReport report = ExportText(db, *folder, history, progress);
    ShowMessage(ExportSummaryMessage(TextExportSummary(report, *folder),
                                     !report.ok && !report.cancelled));
    return OutcomeOf(report.ok, report.cancelled);
}

ExchangeOutcome RunFolderImport(Database& db, const QString& wikiFolder)
{
    const std::optional<QString> folder =
        ChooseFolder(QStringLiteral("Select a folder of notes to import"), wikiFolder);
    if (!folder)
        return ExchangeOutcome::Cancelled;
    const ImportPlan plan = ReadImportFolder(*folder);
    ImportOptions options;
    options.stamp = CurrentSaveStamp();
    options.wikiFolder = wikiFolder;
    // The replace question appears only when at least one planned note's title already names a
    // page. Otherwise options.replace keeps the value ImportOptions starts with.
    if (const int taken = TitlesInWiki(db, plan); taken > 0)
        options.replace = ShowMessage(ReplaceTitlesQuestion(taken)) == MessageButton::Yes;
    const ImportReport report = ImportPages(db, plan, options);
    ShowMessage(ImportSummaryMessage(ImportSummary(report, *folder), !report.ok));
    // Once a folder is chosen, the import ends as Done or Failed, never as Cancelled.
    return report.ok ? ExchangeOutcome::Done : ExchangeOutcome::Failed;
}

}  // namespace quorvel
