#include "wiki/DeletePage.h"

#include "interaction/Prompter.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "wiki/BrowseHistory.h"
#include "wiki/IndexBuilding.h"
#include "wiki/LinkTable.h"
#include "wiki/PageDocument.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/PageManagementMessages.h"

namespace quorvel {

namespace {

void DeleteRows(Database& db, const char* sql, int id)
{
    Statement st(db, sql);
    st.bindInt(1, id);
    st.execute();
}

}  // namespace

bool DeleteWikiPage(Database& db, const QString& wikiIdText, QString* failure)
{
    const int id = StoredPageId(wikiIdText);
    if (id == 0)
        return true;
    try {
        Transaction transaction(db);
        DeleteRows(db, "DELETE FROM WikiPages WHERE wiki_id=?", id);
        DeleteRows(db, "DELETE FROM WikiPagesHx WHERE wiki_id=?", id);
        transaction.commit();
        return true;
    } catch (const StoreError& error) {
        if (failure)
            *failure = DescribeFailure(error);
        return false;
    }
}

DeleteOutcome DeleteShownPage(Database& db, const QString& wikiIdText, const QString& wikiWord)
{
    if (IsSpecialPageId(wikiIdText)) {
        ShowMessage(DeleteProtectedMessage(wikiWord));
        return DeleteOutcome::Protected;
    }
    // Other pages whose links will lead nowhere; none for a listing. A
    // missing link table is built first, under the progress box; cancelled,
    // the question leaves the count out.
    int linking = 0;
    if (const int id = StoredPageId(wikiIdText); id != 0 && LinkTableReady(PrepareLinkTableWithProgress(db)))
        for (const qint64 from : IdsOfPagesLinkingTo(db, wikiWord))
            linking += from != id ? 1 : 0;
    if (ShowMessage(DeleteConfirmation(wikiWord, linking)) != MessageButton::Yes)
        return DeleteOutcome::Cancelled;
    QString failure;
    if (!DeleteWikiPage(db, wikiIdText, &failure)) {
        ShowMessage(DeleteFailedMessage(wikiWord, failure));
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

QString PageAfterDelete(TBrowseHistory& history, const QString& deletedIdText)
{
    // The page may have been visited several times in a row (go to the page
    // on screen records it again): skip all of those visits.
    for (;;) {
        const QString previous = history.StepBack();
        if (previous.isEmpty())
            return kHomeId;
        if (previous != deletedIdText)
            return previous;
    }
}

}  // namespace quorvel
