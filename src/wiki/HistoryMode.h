// Page-history mode: what the history button does, how the controls change
// when the mode starts or ends, and where a link clicked in the mode leads.
#pragma once

#include <QString>

namespace quorvel {

class TBrowseHistory;

// btnHistoryClick, by the page-id field (empty reads as "0"):
//   Ignore     search results "-1", recent changes "-3", What's New "3",
//              the link listings,
//              and the Sandbox "2" outside the mode (it keeps no history)
//   SaveEdits  while editing the button saves
//   LeaveMode  ToggleHistoryMode, HistoryMode := false, one step Back
//   EnterMode  ToggleHistoryMode, HistoryMode := true, ShowWikiPagesHx;
//              without a list: HistoryNotFoundMessage, ToggleHistoryMode,
//              HistoryMode := false
enum class HistoryButtonAction { Ignore, SaveEdits, LeaveMode, EnterMode };
HistoryButtonAction HistoryButtonActionFor(const QString& wikiIdText, bool isEditing,
                                           bool historyMode);

// The page id the history button works on: the field's text, "0" when empty.
QString HistoryPageId(const QString& wikiIdText);

// ToggleHistoryMode, given HistoryMode before the caller changes it: the
// enabled state of mnuFind, mnuPage, btnEdit, btnSearch, btnGoFwd,
// btnGoBack, btnGoUp and btnHome (off when entering, on when leaving), and
// the history button's picture and hint for the mode that follows.
struct HistoryModeControls {
    bool controlsEnabled;
    int buttonPicture;
    QString buttonHint;
};
constexpr int kShowHistoryPicture = 7;
constexpr int kExitHistoryPicture = 9;
inline constexpr const char* kShowHistoryHint = "Show page history";
inline constexpr const char* kExitHistoryHint = "Exit page history";
// The controls the mode disables, by object name. The window's mode table
// gives them the same state in its page-history column.
inline constexpr const char* kHistoryModeDisabledControls[] = {
    "mnuFind", "mnuPage", "btnEdit", "btnSearch", "btnGoFwd", "btnGoBack", "btnGoUp", "btnHome"};
HistoryModeControls ToggleHistoryMode(bool historyModeBefore);

// A link clicked while "-2" is in view. Only a row id of the history list
// itself opens an earlier version: the list is in view (title "Edit
// history: ..." and the list's header as text) and the target is one of its
// row ids. Any other link, in particular every link inside a shown earlier
// version, leaves the mode and is followed as in any page, so it never
// opens an unrelated history row nor fails on a target that is no number.
enum class HistoryLinkAction { ShowVersion, LeaveModeAndFollow };
HistoryLinkAction HistoryLinkActionFor(const QString& target, const QString& shownTitle,
                                       const QString& shownText);

// Leaving the mode through a link: the history list's own entry, when it is
// the one in view, is stepped over (without showing anything), so the page
// the link leads to is recorded after the page whose history was shown and
// Back returns there.
void DropHistoryListEntry(TBrowseHistory& history);

}  // namespace quorvel
