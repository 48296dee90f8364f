/*
 * Decides what the history button and links clicked in history mode do, from the page-id text, the
 * editing flag and the mode, and gives the controls' state for a mode switch. Every function here
 * is pure except DropHistoryListEntry, which steps the browse history back once when the history
 * list is in view.
 */
#include "wiki/HistoryMode.h"

#include "wiki/BrowseHistory.h"
#include "wiki/GeneratedPage.h"
#include "wiki/LinkListings.h"
#include "wiki/PageDocument.h"
#include "wiki/PageHistoryRows.h"

namespace quorvel {

HistoryButtonAction HistoryButtonActionFor(const QString& wikiIdText, bool isEditing,
                                           bool historyMode)
{
    const QString id = HistoryPageId(wikiIdText);
    // Generated pages are checked before editing, so their button is ignored even while editing.
    // The Sandbox is checked only after the mode, so editing it still saves, and inside the mode
    // the button still leaves.
    if (id == kSearchResultsId || id == kRecentChangesId || id == kWhatsNewId
        || IsLinkListingId(id))
        return HistoryButtonAction::Ignore;
    if (isEditing)
        return HistoryButtonAction::SaveEdits;
    if (historyMode)
        return HistoryButtonAction::LeaveMode;
    if (id == kSandboxId)
        return HistoryButtonAction::Ignore;
    return HistoryButtonAction::EnterMode;
}

QString HistoryPageId(const QString& wikiIdText)
{
    return wikiIdText.isEmpty() ? QStringLiteral("0") : wikiIdText;
}

HistoryModeControls ToggleHistoryMode(bool historyModeBefore)
{
    if (historyModeBefore)
        return {true, kShowHistoryPicture, QString::fromUtf8(kShowHistoryHint)};
    return {false, kExitHistoryPicture, QString::fromUtf8(kExitHistoryHint)};
}

namespace {

bool IsDecimalNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

HistoryLinkAction HistoryLinkActionFor(const QString& target, const QString& shownTitle,
                                       const QString& shownText)
{
    const bool listInView =
        shownTitle.startsWith(kEditHistoryPrefix) && shownText.startsWith(HistoryListHeader());
    // The target must follow a CR LF as the start of a list row, so a number mentioned elsewhere
    // in the text opens no version.
    if (listInView && IsDecimalNumber(target)
        && shownText.contains(QStringLiteral("\r\n") + HistoryRowStart(target)))
        return HistoryLinkAction::ShowVersion;
    return HistoryLinkAction::LeaveModeAndFollow;
}

void DropHistoryListEntry(TBrowseHistory& history)
{
    if (history.InView() == kPageHistoryId)
        history.StepBack();
}

}  // namespace quorvel
