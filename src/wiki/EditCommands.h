// The three commands that end or reset an edit, as far as they do not touch
// the window: the save command with its link check and failure boxes, and
// what cancel and revert put back.
#pragma once

#include "wiki/SaveEdits.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace quorvel {

// The page id to save under: the page-id field as a number, 0 when it is
// empty (a new page).
std::int32_t SavePageId(const QString& wikiId);

// The save command: refuses a text with a badly formed link (the link format
// box), else saves (the save failure box when that fails). When the page is
// no longer as editing found it (changed or deleted by another program, or
// a new page's title taken meanwhile) it asks whether to save anyway; No
// goes on editing and writes nothing. The boxes go through the current
// prompter. When the result is not saved the edit goes on unchanged;
// linksRefused and keptEditing tell the refusals apart.
struct SaveCommandResult {
    bool linksRefused = false;
    bool keptEditing = false;  // a conflict question was answered No
    SaveResult save;
};
SaveCommandResult SaveEditedPage(Database& db, const SaveRequest& request, const SaveStamp& stamp);
SaveCommandResult SaveEditedPage(Database& db, const SaveRequest& request);

// What cancelling an edit restores. The editor gets originalText back (empty
// when a new page was cancelled). A cancelled new page returns to the page
// that was in view when it was started: the page-id field takes
// returnPageId again, and for a stored page its title and stored text are
// read back (reloadPageId). A generated listing (search results, recent
// changes, What's New) has no stored text worth showing: the window builds
// it again instead, so editor and viewer agree.
struct CancelPlan {
    QString editorText;
    bool returnToPage = false;
    QString returnPageId;
    std::int32_t reloadPageId = 0;  // 0: nothing to read back
    bool rebuildListing = false;
};
CancelPlan PlanCancel(const QString& wikiId, const QString& originalText,
                      const QString& returnPageId);

// Revert while editing: the page whose stored text replaces the editor's
// whole text. Nothing while adding (empty page id).
std::optional<std::int32_t> RevertPageId(const QString& wikiId);

}  // namespace quorvel
