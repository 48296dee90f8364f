#include "wiki/EditCommands.h"

#include "wiki/messages/EditMessages.h"

namespace quorvel {

namespace {

bool IsGeneratedListing(const QString& wikiId)
{
    return wikiId == QLatin1String("-1") || wikiId == QLatin1String("-2")
           || wikiId == QLatin1String("-3") || wikiId == QLatin1String("3");
}

}  // namespace

std::int32_t SavePageId(const QString& wikiId)
{
    return wikiId.isEmpty() ? 0 : wikiId.toInt();
}

SaveCommandResult SaveEditedPage(Database& db, const SaveRequest& request, const SaveStamp& stamp)
{
    SaveCommandResult result;
    if (!CheckLinks(request.text)) {
        result.linksRefused = true;
        ShowMessage(LinkFormatMessage());
        return result;
    }
    result.save = SaveEdits(db, request, stamp);
    if (!result.save.saved)
        ShowMessage(SaveFailureMessage(result.save.error));
    return result;
}

SaveCommandResult SaveEditedPage(Database& db, const SaveRequest& request)
{
    // The stamp is taken only when the link check lets the save go ahead.
    if (!CheckLinks(request.text))
        return SaveEditedPage(db, request, SaveStamp{});
    return SaveEditedPage(db, request, CurrentSaveStamp());
}

CancelPlan PlanCancel(const QString& wikiId, const QString& originalText,
                      const QString& returnPageId)
{
    CancelPlan plan;
    plan.editorText = originalText;
    if (!wikiId.isEmpty())
        return plan;
    plan.returnToPage = true;
    plan.returnPageId = returnPageId;
    if (IsGeneratedListing(returnPageId))
        plan.rebuildListing = true;
    else
        plan.reloadPageId = returnPageId.toInt();
    return plan;
}

std::optional<std::int32_t> RevertPageId(const QString& wikiId)
{
    if (wikiId.isEmpty())
        return std::nullopt;
    return wikiId.toInt();
}

}  // namespace quorvel
