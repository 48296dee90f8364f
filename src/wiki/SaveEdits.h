// Saving an edited or added page. The history row that keeps the replaced
// text and the page row are written in one transaction: a save either
// writes both or nothing, so a failed save can be retried without leaving
// a history row for a save that never happened. Inside that transaction the
// save checks that the page is still as editing found it: text another
// program saved meanwhile, a page it deleted, or a title it took for a page
// of its own are never overwritten without the user's word.
#pragma once

#include "store/Dates.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorvel {

class Database;

// The Sandbox keeps no history.
constexpr std::int32_t kSandboxPageId = 2;

// True when `text` holds neither "[[ " nor " ]]" anywhere, preformatted
// blocks included. Only the blank counts: a tab or line break next to the
// brackets passes.
bool CheckLinks(const QString& text);

// Who saves and on which day; one save stamps every row and the status bar
// with the same values.
struct SaveStamp {
    QString user;
    DateTime today = 0.0;  // whole day, no time
};
// The current user name and today's local date.
SaveStamp CurrentSaveStamp();

// What a save does when the page is no longer as editing found it.
enum class ConflictRule {
    Ask,          // write nothing and report the conflict
    SaveAnyway,   // write the editor's text; the text found is kept as history
    SaveAsPage,   // the page was deleted: insert it again under its id
};

struct SaveRequest {
    SaveRequest() = default;
    SaveRequest(std::int32_t pageId, QString text, QString originalText, QString title)
        : pageId(pageId), text(std::move(text)), originalText(std::move(originalText)),
          title(std::move(title))
    {
    }

    std::int32_t pageId = 0;  // 0: a new page (the page-id field was empty)
    QString text;             // the editor's text, CR LF line breaks
    QString originalText;     // the text when editing began; empty when adding
    QString title;            // the title label's text
    // The page's stored text (as stored, not line-converted) when editing
    // began; unset: not checked. Ignored for a new page, whose check is
    // that no page holds its title yet.
    std::optional<QString> baseText;
    ConflictRule onConflict = ConflictRule::Ask;
};

// Why a save under ConflictRule::Ask wrote nothing.
enum class SaveConflict {
    None,
    Changed,     // another program saved other text into the page
    Deleted,     // the page row is gone
    TitleTaken,  // a new page's title now leads to a page made meanwhile
};

struct SaveResult {
    bool saved = false;
    SaveConflict conflict = SaveConflict::None;  // set when not saved for it
    QString error;                // when not saved: the cause and the store's message
    bool pageWasNew = false;
    // The page written (for a new page its rowid); on a TitleTaken conflict
    // the page that holds the title.
    std::int32_t pageId = 0;
    bool historyWritten = false;
    QString user;                 // the stamp as written
    double julianDay = 0.0;
    QString dateText;             // the day in the user's short date format

    // Status-bar panels after the save: 1 and 2 for a new page, 3 and 4 for
    // an existing one.
    QString datePanelText() const;  // "Created: " or "Updated: " and the date
    QString userPanelText() const;  // "by: " and the user
};

// Writes one save with `stamp`. An existing page gets a history row holding
// originalText (unless it is the Sandbox or originalText is empty) and its
// text and update stamp replaced; a new page is inserted with its creation
// stamp and NULL update stamp. The old and new text are not compared: a
// save without changes still writes a history row.
// When the stored text is no longer baseText, or the page is gone, or a new
// page's title is held by another page, the request's rule decides: Ask
// writes nothing and names the conflict; SaveAnyway keeps the text found in
// the page as its history row (into the page holding the title, for a new
// page); SaveAsPage inserts a deleted page again under its own id. Every
// store error (locked database, full disk, missing table) is caught:
// nothing is written and the result says not saved. A save that would
// write no page row is never reported as saved.
SaveResult SaveEdits(Database& db, const SaveRequest& request, const SaveStamp& stamp);
// The same with the current user and today's date.
SaveResult SaveEdits(Database& db, const SaveRequest& request);

}  // namespace quorvel
