#include "wiki/IndexBuilding.h"

#include "interaction/Prompter.h"
#include "store/Database.h"

namespace quorvel {

IndexBuild BuildIndexesWithProgress(Database& db)
{
    if (SearchIndexPresent(db) && ListingIndexesPresent(db))
        return IndexBuild::Present;
    const std::unique_ptr<ProgressBox> box =
        CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText});
    return BuildMissingIndexes(db, [&] { return box->keepGoing(); });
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
