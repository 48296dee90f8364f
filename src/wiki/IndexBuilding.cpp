#include "wiki/IndexBuilding.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "wiki/LinkTable.h"

namespace quorvel {

namespace {

// Brings the usable or read-only table up to date (a read-only file's
// temporary copy built, pages another program changed read again) under
// the box, which shows only when that takes more than half a second. A
// few changed pages are read at once, with no box at all.
IndexBuild UpdateLinkTableWithProgress(Database& db)
{
    if (LinkTableUpToDate(db))
        return IndexBuild::Present;
    if (!HasPrompter() ||
        (LinkTableUsable(db) && PagesToReadAgain(db, kFewPagesToReadAgain + 1) <= kFewPagesToReadAgain))
        return BringLinkTableUpToDate(db);
    const std::unique_ptr<ProgressBox> box =
        CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText});
    return BringLinkTableUpToDate(db, [&] { return box->keepGoing(); });
}

}  // namespace

bool LinkTableReady(IndexBuild state)
{
    return state == IndexBuild::Present || state == IndexBuild::Built;
}

IndexBuild PrepareLinkTableWithProgress(Database& db)
{
    // A writable wiki whose first build was cancelled gets every index it
    // lacks, as that first open would have built.
    if (!db.isReadOnly() && !LinkTablePresent(db))
        return BuildIndexesWithProgress(db);
    return UpdateLinkTableWithProgress(db);
}

IndexBuild BuildIndexesWithProgress(Database& db)
{
    if (SearchIndexPresent(db) && ListingIndexesPresent(db) && LinkTablePresent(db))
        return UpdateLinkTableWithProgress(db);  // pages another program changed
    // A command-line tool has no window to show the box in.
    const std::unique_ptr<ProgressBox> box =
        HasPrompter() ? CurrentPrompter().startProgress({kIndexBuildCaption, kIndexBuildText}) : nullptr;
    const auto keepGoing = [&] { return !box || box->keepGoing(); };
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
