#include "wiki/SaveEdits.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "wiki/LinkTable.h"
#include "store/UserName.h"
#include "wiki/PageRows.h"
#include "wiki/messages/FailureCause.h"

#include <vector>

namespace quorvel {

namespace {

void Bind(Statement& statement, int position, const QString& value)
{
    statement.bindText(position, value);
}
void Bind(Statement& statement, int position, std::int32_t value)
{
    statement.bindInt(position, value);
}
void Bind(Statement& statement, int position, double value)
{
    statement.bindDouble(position, value);
}

// Prepares `sql`, binds `values` to its parameters in order and runs it; the
// statement is released on every path.
template <class... Values>
void Run(Database& db, const char* sql, const Values&... values)
{
    Statement statement(db, sql);
    int position = 0;
    (Bind(statement, ++position, values), ...);
    statement.execute();
}

void InsertHistoryRow(Database& db, std::int32_t pageId, const QString& replacedText,
                      const SaveRequest& request, const SaveStamp& stamp)
{
    Run(db,
        "INSERT INTO WikiPagesHx (Content, wiki_id, UpdatedBy, UpdatedByDate, WikiWord) "
        "VALUES (?, ?, ?, ?, ?);",
        replacedText, pageId, stamp.user, DateToJulian(stamp.today), request.title);
}

// Raised inside the transaction when the page row to update is gone: the
// save rolls back instead of reporting a save that wrote nothing.
struct PageRowMissing {};

void UpdatePage(Database& db, std::int32_t pageId, const SaveRequest& request,
                const SaveStamp& stamp)
{
    Run(db, "UPDATE WikiPages SET Content=?, UpdatedBy=?, UpdatedByDate=? WHERE wiki_id=?",
        request.text, stamp.user, DateToJulian(stamp.today), pageId);
    if (db.changes() != 1)
        throw PageRowMissing{};
}

// A deleted page written again under its own id, as a new page.
void InsertPageWithId(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    Run(db,
        "INSERT INTO WikiPages (wiki_id, Content, CreatedBy, CreatedByDate, WikiWord) "
        "VALUES (?, ?, ?, ?, ?);",
        request.pageId, request.text, stamp.user, DateToJulian(stamp.today), request.title);
}

std::int32_t InsertPage(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    Run(db,
        "INSERT INTO WikiPages (Content, CreatedBy, CreatedByDate, WikiWord) "
        "VALUES (?, ?, ?, ?);",
        request.text, stamp.user, DateToJulian(stamp.today), request.title);
    // The row just inserted, not a lookup by title: titles are not unique
    // and lookups by title ignore case.
    return static_cast<std::int32_t>(db.lastInsertRowId());
}

}  // namespace

bool CheckLinks(const QString& text)
{
    return !text.contains(QStringLiteral("[[ ")) && !text.contains(QStringLiteral(" ]]"));
}

SaveStamp CurrentSaveStamp()
{
    return SaveStamp{GetUserFromWindows(), Today()};
}

QString SaveResult::datePanelText() const
{
    return (pageWasNew ? QStringLiteral("Created: ") : QStringLiteral("Updated: ")) + dateText;
}

QString SaveResult::userPanelText() const
{
    return QStringLiteral("by: ") + user;
}

namespace {

// What one save writes, decided inside its transaction from the rows as
// they now stand.
struct SavePlan {
    SaveConflict conflict = SaveConflict::None;  // Ask: write nothing
    std::int32_t pageId = 0;     // the row to update; 0: insert a new row
    bool reinsert = false;       // insert under request.pageId (a deleted page)
    std::vector<QString> historyTexts;  // history rows to write, oldest first
};

// True when a history row of the page holds exactly `text`.
bool HistoryHolds(Database& db, std::int32_t pageId, const QString& text)
{
    Statement st(db, "SELECT count(*) FROM WikiPagesHx WHERE wiki_id=? AND Content=?");
    st.bindInt(1, pageId);
    st.bindText(2, text);
    st.step();
    return st.columnInt(0) != 0;
}

SavePlan PlanNewPage(Database& db, const SaveRequest& request)
{
    SavePlan plan;
    const std::int32_t holder = PageHoldingTitle(db, request.title, 0);
    if (holder == 0)
        return plan;
    if (request.onConflict != ConflictRule::SaveAnyway) {
        plan.conflict = SaveConflict::TitleTaken;
        plan.pageId = holder;
        return plan;
    }
    // Into the page made meanwhile; its text is kept as history.
    plan.pageId = holder;
    if (holder != kSandboxPageId)
        plan.historyTexts.push_back(ReadPageContent(db, holder));
    return plan;
}

SavePlan PlanExistingPage(Database& db, const SaveRequest& request)
{
    SavePlan plan;
    plan.pageId = request.pageId;
    const bool keepsHistory = request.pageId != kSandboxPageId;
    const std::optional<PageRow> row = ReadPageById(db, request.pageId);
    if (!row) {
        if (request.onConflict != ConflictRule::SaveAsPage) {
            plan.conflict = SaveConflict::Deleted;
            return plan;
        }
        plan.pageId = 0;
        plan.reinsert = true;
        return plan;
    }
    if (request.baseText && row->content != *request.baseText) {
        if (request.onConflict != ConflictRule::SaveAnyway) {
            plan.conflict = SaveConflict::Changed;
            return plan;
        }
        // The other program's text goes into the history, so nothing is lost;
        // so does the text this edit began with, unless the other program's
        // save already kept it there.
        if (!keepsHistory)
            return plan;
        if (!request.originalText.isEmpty() && !HistoryHolds(db, request.pageId, request.originalText))
            plan.historyTexts.push_back(request.originalText);
        if (!row->content.isEmpty())
            plan.historyTexts.push_back(row->content);
        return plan;
    }
    if (keepsHistory && !request.originalText.isEmpty())
        plan.historyTexts.push_back(request.originalText);
    return plan;
}

}  // namespace

SaveResult SaveEdits(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    SaveResult result;
    result.user = stamp.user;
    result.julianDay = DateToJulian(stamp.today);
    result.dateText = ShortDateText(stamp.today);
    result.pageWasNew = request.pageId == 0;
    try {
        Transaction transaction(db);
        const SavePlan plan = request.pageId == 0 ? PlanNewPage(db, request)
                                                  : PlanExistingPage(db, request);
        if (plan.conflict != SaveConflict::None) {
            result.conflict = plan.conflict;
            result.pageId = plan.pageId;
            return result;  // rolled back: nothing was written
        }
        for (const QString& replaced : plan.historyTexts)
            InsertHistoryRow(db, plan.pageId, replaced, request, stamp);
        if (plan.reinsert) {
            InsertPageWithId(db, request, stamp);
            result.pageId = request.pageId;
            result.pageWasNew = true;
        } else if (plan.pageId == 0) {
            result.pageId = InsertPage(db, request, stamp);
            result.pageWasNew = true;
        } else {
            UpdatePage(db, plan.pageId, request, stamp);
            result.pageId = plan.pageId;
            result.pageWasNew = false;
        }
        UpdateLinksOfChangedPages(db);
        transaction.commit();
        result.historyWritten = !plan.historyTexts.empty();
    } catch (const StoreError& error) {
        result.error = DescribeFailure(error);
        result.pageId = 0;
        result.pageWasNew = request.pageId == 0;
        result.historyWritten = false;
        return result;
    } catch (const PageRowMissing&) {
        result.conflict = SaveConflict::Deleted;
        result.pageId = request.pageId;
        return result;
    }
    result.saved = true;
    return result;
}

SaveResult SaveEdits(Database& db, const SaveRequest& request)
{
    return SaveEdits(db, request, CurrentSaveStamp());
}

}  // namespace quorvel
