// Drafts: the text of a page being edited or added, written into the wiki
// file a few seconds after the last change, so that a crash, a kill or a
// power cut loses at most those seconds. The table is made the first time
// a draft is written; it is a plain table (no collation, trigger or
// function of this program), so the sqlite3 shell reads and writes the file
// as before. There is at most one draft: one program writes to a wiki.
#pragma once

#include "wiki/PageMode.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace quorvel {

class Database;

extern const char* const kDraftsTableName;

struct Draft {
    std::int32_t pageId = 0;  // 0 while a new page is added
    QString title;
    PageMode mode = PageMode::Editing;  // Editing or Adding
    QString text;                       // the editor's text, CR LF line breaks
    // The page's stored text when editing began, for the save's check that
    // nobody changed it since; unset while adding.
    std::optional<QString> baseText;
    QDateTime savedAt;  // local time of the write

    bool operator==(const Draft&) const = default;
};

// Replaces the draft (making the table when missing), in one transaction.
// Raises StoreError when the file cannot be written.
void WriteDraft(Database& db, const Draft& draft);

// The draft left in the file; nullopt when there is none (or no table).
std::optional<Draft> ReadDraft(Database& db);

// Removes the draft; nothing when there is none. Raises StoreError when
// the file cannot be written.
void RemoveDraft(Database& db);

// At start: offers the draft left in the file. Yes restores it (returned;
// it stays in the file until the edit is saved or cancelled); No asks once
// more whether to discard it for good, and a No to that asks the first
// question again. nullopt when there was no draft or it was discarded.
std::optional<Draft> OfferDraft(Database& db);

}  // namespace quorvel
