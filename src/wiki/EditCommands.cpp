/*
 * Runs the save command's link check and conflict loop: each conflict's question goes through the
 * prompter, and a Yes saves again under the rule it chose. It also works out what cancel and
 * revert put back from the page-id field, where an empty id means a new page is being added.
 */
#include "wiki/EditCommands.h"

#include "wiki/LinkListings.h"
#include "wiki/messages/EditMessages.h"

namespace quorvel {

namespace {

// These ids and the link listings count as generated listings, which PlanCancel builds again
// instead of reading them back.
bool IsGeneratedListing(const QString& wikiId)
{
    return wikiId == QLatin1String("-1") || wikiId == QLatin1String("-2")
           || wikiId == QLatin1String("-3") || wikiId == QLatin1String("3")
           || IsLinkListingId(wikiId);
}

// The question for a save's conflict and the rule a Yes stands for; nullopt
// for No.
std::optional<ConflictRule> AskAboutConflict(const SaveResult& save, const SaveRequest& request)
{
    MessageBoxRequest question;
    // Changed and TitleTaken keep SaveAnyway; only Deleted switches to SaveAsPage.
    ConflictRule rule = ConflictRule::SaveAnyway;
    switch (save.conflict) {
    case SaveConflict::Changed:
        question = PageChangedQuestion(request.title, request.pageId != kSandboxPageId);
        break;
    case SaveConflict::Deleted:
        question = PageDeletedQuestion(request.title);
        rule = ConflictRule::SaveAsPage;
        break;
    case SaveConflict::TitleTaken:
        question = TitleTakenQuestion(request.title);
        break;
    case SaveConflict::None:
        return std::nullopt;
    }
    if (ShowMessage(question) != MessageButton::Yes)
        return std::nullopt;
    return rule;
}

}  // namespace

std::int32_t SavePageId(const QString& wikiId)
{
    // A non-numeric id also gives 0, since toInt fails on it.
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
    // A copy, so each answer's onConflict goes into the next attempt without changing the caller's
    // request.
    SaveRequest attempt = request;
    result.save = SaveEdits(db, attempt, stamp);
    // Each answer settles one conflict; the page may still change again
    // between the question and the next attempt, which then asks again.
    while (result.save.conflict != SaveConflict::None) {
        const std::optional<ConflictRule> rule = AskAboutConflict(result.save, attempt);
        if (!rule) {
            result.keptEditing = true;
            return result;
        }
        attempt.onConflict = *rule;
        result.save = SaveEdits(db, attempt, stamp);
    }
    // Past the loop no conflict is left, so an unsaved result is a failure that carries an error.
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
    // Editing a stored page: only the editor text comes back, and the page stays in view.
    if (!wikiId.isEmpty())
        return plan;
    plan.returnToPage = true;
    plan.returnPageId = returnPageId;
    // A listing id is built again. Any other id is read back, and one that toInt cannot read gives
    // 0, so nothing is read back.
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
