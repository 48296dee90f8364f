// The main window's page history: the list of earlier versions and
// reading one of them.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/HistoryMode.h"
#include "wiki/PageHistoryRows.h"
#include "wiki/messages/HistoryMessages.h"
#include "wiki/messages/LinkMessages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace quorvel {

void TfrmMain::ConnectHistory()
{
    ConnectGuarded(Action(Command::History), &QAction::triggered, this, &TfrmMain::btnHistoryClick);
}

void TfrmMain::btnHistoryClick()
{
    const PageSnapshot page = Snapshot();
    switch (HistoryButtonActionFor(page.wikiId, IsEditing, HistoryMode)) {
    case HistoryButtonAction::Ignore:
        return;
    case HistoryButtonAction::SaveEdits:
        SaveCurrentEdit();
        return;
    case HistoryButtonAction::LeaveMode:
        // The list was recorded as one step: back shows the page again,
        // also when a version was in view.
        LeaveHistoryMode();
        btnGoBackClick();
        return;
    case HistoryButtonAction::EnterMode: {
        PageSnapshot listing = page;
        listing.historyMode = true;
        ShowSnapshot(listing);
        if (ShowWikiPagesHx())
            return;
        ShowMessage(HistoryNotFoundMessage(page.title));
        LeaveHistoryMode();
        return;
    }
    }
}

void TfrmMain::ToggleHistoryMode()
{
    // Called before HistoryMode changes: the commands take the look of the
    // mode that follows, from the one mode table.
    ApplyScreenMode(commands_, HistoryMode ? ScreenMode::Viewing : ScreenMode::PageHistory);
}

void TfrmMain::LeaveHistoryMode()
{
    PageSnapshot page = Snapshot();
    page.historyMode = false;
    ShowSnapshot(page);
}

bool TfrmMain::ShowWikiPagesHx()
{
    const PageSnapshot page = Snapshot();
    const std::optional<GeneratedPage> list =
        quorvel::ShowWikiPagesHx(*Database, HistoryPageId(page.wikiId), page.title);
    if (!list)
        return false;
    ShowGeneratedPage(*list);
    return true;
}

void TfrmMain::RetrieveHxByID(const QString& historyId)
{
    const std::optional<GeneratedPage> version =
        quorvel::RetrieveHxByID(*Database, historyId, Snapshot().title);
    if (!version)
        return;
    ShowGeneratedPage(*version);
    NewHtmlOutput->setFocus();
}

void TfrmMain::HistoryHotSpotClick(const PageSnapshot& page, const QString& target)
{
    if (HistoryLinkActionFor(target, page.title, page.text) == HistoryLinkAction::ShowVersion) {
        RetrieveHxByID(target);
        return;
    }
    // A link that is not a row of the list (a WikiWord inside a shown
    // version): leave the mode and follow it, stepping over the list's
    // browse entry so Back from the new page returns to the page whose
    // history was shown.
    if (const std::optional<PageSnapshot> shown = ShowPageByWord(page, target)) {
        LeaveHistoryMode();
        DropHistoryListEntry(BrowseHistory);
        BrowseHistory.Record(shown->wikiId);
        return;
    }
    if (ShowMessage(MissingPageQuestion(target)) != MessageButton::Yes)
        return;
    LeaveHistoryMode();
    DropHistoryListEntry(BrowseHistory);
    CreateNewTopic(target);
}

}  // namespace quorvel
