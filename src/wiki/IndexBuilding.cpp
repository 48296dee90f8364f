#include "wiki/IndexBuilding.h"

#include "interaction/Prompter.h"

namespace quorvel {

IndexBuild BuildIndexesWithProgress(Database& db)
{
    if (SearchIndexPresent(db) && ListingIndexesPresent(db))
        return IndexBuild::Present;
    const std::unique_ptr<ProgressBox> box =
        CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText});
    return BuildMissingIndexes(db, [&] { return box->keepGoing(); });
}

}  // namespace quorvel
