#include "wiki/SaveEdits.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "store/UserName.h"
#include "wiki/messages/FailureCause.h"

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

void InsertHistoryRow(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    Run(db,
        "INSERT INTO WikiPagesHx (Content, wiki_id, UpdatedBy, UpdatedByDate, WikiWord) "
        "VALUES (?, ?, ?, ?, ?);",
        request.originalText, request.pageId, stamp.user, DateToJulian(stamp.today),
        request.title);
}

void UpdatePage(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    Run(db, "UPDATE WikiPages SET Content=?, UpdatedBy=?, UpdatedByDate=? WHERE wiki_id=?",
        request.text, stamp.user, DateToJulian(stamp.today), request.pageId);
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

SaveResult SaveEdits(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    SaveResult result;
    result.pageWasNew = request.pageId == 0;
    result.user = stamp.user;
    result.julianDay = DateToJulian(stamp.today);
    result.dateText = ShortDateText(stamp.today);
    const bool keepHistory = !result.pageWasNew && request.pageId != kSandboxPageId
                             && !request.originalText.isEmpty();
    try {
        Transaction transaction(db);
        if (keepHistory)
            InsertHistoryRow(db, request, stamp);
        if (result.pageWasNew)
            result.pageId = InsertPage(db, request, stamp);
        else
            UpdatePage(db, request, stamp);
        transaction.commit();
    } catch (const StoreError& error) {
        result.error = DescribeFailure(error);
        result.pageId = 0;
        return result;
    }
    if (!result.pageWasNew)
        result.pageId = request.pageId;
    result.historyWritten = keepHistory;
    result.saved = true;
    return result;
}

SaveResult SaveEdits(Database& db, const SaveRequest& request)
{
    return SaveEdits(db, request, CurrentSaveStamp());
}

}  // namespace quorvel
