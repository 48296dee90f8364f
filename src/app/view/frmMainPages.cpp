// The main window's page management and maintenance: rename, refresh,
// delete, go to, backup and compact. The operations and their boxes live in
// src/wiki; these handlers show what comes of them.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/BackupDatabase.h"
#include "wiki/CompactDatabase.h"
#include "wiki/DeletePage.h"
#include "wiki/GoToPage.h"
#include "wiki/PageDocument.h"
#include "wiki/PageRows.h"
#include "wiki/RenamePage.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QAction>
#include <QLineEdit>

namespace quorvel {

void TfrmMain::ConnectPages()
{
    ConnectGuarded(Action(Command::Rename), &QAction::triggered, this, &TfrmMain::mnuRenameClick);
    ConnectGuarded(Action(Command::Refresh), &QAction::triggered, this, &TfrmMain::mnuRefreshClick);
    ConnectGuarded(Action(Command::Delete), &QAction::triggered, this, &TfrmMain::mnuDeleteClick);
    ConnectGuarded(Action(Command::GoTo), &QAction::triggered, this, &TfrmMain::mnuGoToClick);
    ConnectGuarded(Action(Command::Backup), &QAction::triggered, this, &TfrmMain::mnuBackupClick);
    ConnectGuarded(Action(Command::Vacuum), &QAction::triggered, this, &TfrmMain::mnuVacuumClick);
}

void TfrmMain::mnuRenameClick()
{
    // The special pages get their own refusal; listings have nothing to change.
    if (StoredPageId(txtWikiId->text()) != 0 && !IsSpecialPageId(txtWikiId->text()) && !MayChangeWiki())
        return;
    const PageSnapshot page = Snapshot();
    // The title label shows a page reached by a link as the link writes it;
    // the links to rewrite carry the page's stored name.
    const std::int32_t id = StoredPageId(page.wikiId);
    const QString stored = id != 0 ? ReadPageTitle(*Database, id) : QString();
    const QString oldWord = stored.isEmpty() ? page.title : stored;
    RenameShownPage(*Database, page.wikiId, oldWord, [this](std::int32_t renamed) { RetrieveById(renamed); });
}

void TfrmMain::mnuRefreshClick()
{
    ShowBrowsedEntry(Snapshot().wikiId);
}

void TfrmMain::mnuDeleteClick()
{
    // The special pages get their own refusal; listings have nothing to change.
    if (StoredPageId(txtWikiId->text()) != 0 && !IsSpecialPageId(txtWikiId->text()) && !MayChangeWiki())
        return;
    const PageSnapshot page = Snapshot();
    if (DeleteShownPage(*Database, page.wikiId, page.title) != DeleteOutcome::Deleted)
        return;
    ShowBrowsedEntry(PageAfterDelete(BrowseHistory, page.wikiId));
    // The entry gone back to may name a page that is gone as well: a
    // deleted page never stays on screen.
    if (StoredPageId(page.wikiId) != 0 && Snapshot().wikiId == page.wikiId)
        RetrieveById(kHomePageId);
}

void TfrmMain::mnuGoToClick()
{
    const std::optional<QString> word = AskGoToWord(*Database);
    if (!word)
        return;
    if (RetrieveByWord(*word))
        BrowseHistory.Record(Snapshot().wikiId);
    else
        ShowMessage(GoToNotFoundMessage(*word));
}

void TfrmMain::mnuBackupClick()
{
    RunBackup(*Database);
}

void TfrmMain::mnuVacuumClick()
{
    if (!MayChangeWiki())
        return;
    RunCompact(*Database);
}

}  // namespace quorvel
