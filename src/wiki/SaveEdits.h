// Saving an edited or added page. The history row that keeps the replaced
// text and the page row are written in one transaction: a save either
// writes both or nothing, so a failed save can be retried without leaving
// a history row for a save that never happened.
#pragma once

#include "store/Dates.h"

#include <QString>
#include <cstdint>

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

struct SaveRequest {
    std::int32_t pageId = 0;  // 0: a new page (the page-id field was empty)
    QString text;             // the editor's text, CR LF line breaks
    QString originalText;     // the text when editing began; empty when adding
    QString title;            // the title label's text
};

struct SaveResult {
    bool saved = false;
    QString error;                // when not saved: the cause and the store's message
    bool pageWasNew = false;
    std::int32_t pageId = 0;      // the page written; for a new page its rowid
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
// save without changes still writes a history row. Every store error
// (locked database, full disk, missing table) is caught: nothing is
// written and the result says not saved.
SaveResult SaveEdits(Database& db, const SaveRequest& request, const SaveStamp& stamp);
// The same with the current user and today's date.
SaveResult SaveEdits(Database& db, const SaveRequest& request);

}  // namespace quorvel
