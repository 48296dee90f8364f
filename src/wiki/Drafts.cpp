/*
 * Keeps one draft row in a table of the wiki file. WriteDraft makes the table when needed and
 * replaces the row. ReadDraft and RemoveDraft check first that the table exists, so they never
 * make it. OfferDraft reads the row and asks, through the prompter, whether to restore the draft
 * or discard it.
 */
#include "wiki/Drafts.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "wiki/messages/DraftMessages.h"

namespace quorvel {

const char* const kDraftsTableName = "WikiDrafts";

namespace {

// The row's one key: a second write replaces the first.
constexpr int kDraftRowId = 1;
// Whole seconds only: a savedAt with milliseconds reads back without them.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Reads sqlite_master so that reading or removing a draft never makes the table.
bool DraftsTableExists(Database& db)
{
    Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
    st.bindUtf8(1, kDraftsTableName);
    st.step();
    return st.columnInt(0) != 0;
}

QString ModeName(PageMode mode)
{
    return mode == PageMode::Adding ? QStringLiteral("ADDING") : QStringLiteral("EDITING");
}

}  // namespace

void WriteDraft(Database& db, const Draft& draft)
{
    Transaction transaction(db);
    Statement create(db,
                     "CREATE TABLE IF NOT EXISTS WikiDrafts (\"id\" INTEGER PRIMARY KEY, "
                     "\"wiki_id\" INTEGER, \"WikiWord\" TEXT, \"Mode\" TEXT, \"Content\" TEXT, "
                     "\"Original\" TEXT, \"SavedAt\" TEXT)");
    create.execute();
    Statement write(db,
                    "INSERT OR REPLACE INTO WikiDrafts (id, wiki_id, WikiWord, Mode, Content, "
                    "Original, SavedAt) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The fixed key with INSERT OR REPLACE keeps at most one row.
    write.bindInt(1, kDraftRowId);
    write.bindInt(2, draft.pageId);
    write.bindText(3, draft.title);
    write.bindText(4, ModeName(draft.mode));
    write.bindText(5, draft.text);
    // NULL marks an unset base text, kept apart from an empty stored text.
    if (draft.baseText)
        write.bindText(6, *draft.baseText);  // unbound stays NULL
    write.bindText(7, draft.savedAt.toString(kDateFormat));
    write.execute();
    transaction.commit();
}

std::optional<Draft> ReadDraft(Database& db)
{
    if (!DraftsTableExists(db))
        return std::nullopt;
    // The IS NULL column decides whether baseText is set, so only a NULL leaves it unset.
    Statement st(db,
                 "SELECT wiki_id, WikiWord, Mode, Content, Original, Original IS NULL, SavedAt "
                 "FROM WikiDrafts ORDER BY id LIMIT 1");
    if (!st.step())
        return std::nullopt;
    Draft draft;
    draft.pageId = st.columnInt(0);
    draft.title = st.columnText(1);
    // Any stored mode other than ADDING reads back as Editing.
    draft.mode = st.columnText(2) == QLatin1String("ADDING") ? PageMode::Adding : PageMode::Editing;
    draft.text = st.columnText(3);
    if (st.columnInt(5) == 0)
        draft.baseText = st.columnText(4);
    // Text not in kDateFormat gives an invalid QDateTime.
    draft.savedAt = QDateTime::fromString(st.columnText(6), kDateFormat);
    return draft;
}

void RemoveDraft(Database& db)
{
    if (!DraftsTableExists(db))
        return;
    Statement remove(db, "DELETE FROM WikiDrafts");
    remove.execute();
}

std::optional<Draft> OfferDraft(Database& db)
{
    std::optional<Draft> draft = ReadDraft(db);
    if (!draft)
        return std::nullopt;
    const QString when = draft->savedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Ends only on a Yes: Yes to the first returns the draft, Yes to the second removes it, and No
    // to both asks again.
    for (;;) {
        if (ShowMessage(DraftFoundQuestion(draft->title, when)) == MessageButton::Yes)
            return draft;
        if (ShowMessage(DiscardDraftQuestion(draft->title)) == MessageButton::Yes) {
            RemoveDraft(db);
            return std::nullopt;
        }
    }
}

}  // namespace quorvel
