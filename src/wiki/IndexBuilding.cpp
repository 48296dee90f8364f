#include "wiki/IndexBuilding.h"

#include "interaction/Prompter.h"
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

}  // namespace quorvel
