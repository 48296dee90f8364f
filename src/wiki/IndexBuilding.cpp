#include "wiki/IndexBuilding.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "wiki/LinkTable.h"

namespace quorvel {

IndexBuild BuildIndexesWithProgress(Database& db)
{
    if (SearchIndexPresent(db) && ListingIndexesPresent(db) && LinkTablePresent(db))
        return BringLinkTableUpToDate(db);  // pages another program changed
    const std::unique_ptr<ProgressBox> box =
        CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText});
    const auto keepGoing = [&] { return box->keepGoing(); };
    const IndexBuild indexes = BuildMissingIndexes(db, keepGoing);
    if (indexes == IndexBuild::Cancelled || indexes == IndexBuild::Failed)
        return indexes;
    const IndexBuild links = BringLinkTableUpToDate(db, keepGoing);
    return links == IndexBuild::Present ? indexes : links;
}

IndexBuild OpenWithIndexProgress(Database& db)
{
    // The box is started by the first question, which only a build asks.
    std::unique_ptr<ProgressBox> box;
    bool cancelled = false;
    db.setIndexBuildProgress([&] {
        if (!box)
            box = CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText});
        cancelled = !box->keepGoing();
        return !cancelled;
    });
    try {
        db.open();
    } catch (...) {
        db.setIndexBuildProgress({});
        throw;
    }
    db.setIndexBuildProgress({});
    if (cancelled)
        return IndexBuild::Cancelled;
    return box ? IndexBuild::Built : IndexBuild::Present;
}

}  // namespace quorvel
