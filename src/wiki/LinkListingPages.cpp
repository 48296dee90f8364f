// The link listings and the backlinks count read from the wiki's link table.
#include "wiki/LinkListings.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "wiki/IndexBuilding.h"
#include "wiki/PageRows.h"
#include "wiki/WikiWordText.h"

namespace quorvel {

namespace {

// A listing of a wiki whose table is missing (its first build was
// cancelled, or a read-only file has none) builds it with the progress
// box. False when the user cancelled that or it failed: the window then
// stays on the page it shows.
bool PrepareLinkTable(Database& db)
{
    return LinkTableReady(PrepareLinkTableWithProgress(db));
}

// The stored page a page id or a "What links here" id names, or 0.
int LinkedPageId(const QString& wikiIdText)
{
    const int listed = WhatLinksHereTarget(wikiIdText);
    return listed != 0 ? listed : StoredPageId(wikiIdText);
}

}  // namespace

std::optional<GeneratedPage> WhatLinksHerePage(Database& db, const QString& wikiIdText)
{
    const int id = LinkedPageId(wikiIdText);
    if (id == 0)
        return std::nullopt;
    const QString title = ReadPageTitle(db, id);
    if (title.isEmpty())
        return std::nullopt;  // deleted meanwhile
    if (!PrepareLinkTable(db))
        return std::nullopt;
    return WhatLinksHereListing(id, title, PagesLinkingTo(db, title));
}

std::optional<GeneratedPage> WantedPagesPage(Database& db)
{
    if (!PrepareLinkTable(db))
        return std::nullopt;
    return WantedPagesListing(WantedPages(db));
}

std::optional<GeneratedPage> OrphanedPagesPage(Database& db)
{
    if (!PrepareLinkTable(db))
        return std::nullopt;
    return OrphanedPagesListing(OrphanedPages(db));
}

std::optional<GeneratedPage> RebuildLinkListing(Database& db, const QString& wikiId)
{
    if (wikiId == kWantedPagesId)
        return WantedPagesPage(db);
    if (wikiId == kOrphanedPagesId)
        return OrphanedPagesPage(db);
    if (WhatLinksHereTarget(wikiId) != 0)
        return WhatLinksHerePage(db, wikiId);
    return std::nullopt;
}

std::optional<int> CountLinkingPages(Database& db, const QString& wikiIdText)
{
    const int id = StoredPageId(wikiIdText);
    if (id == 0)
        return std::nullopt;
    try {
        // Never builds a missing table (a read-only file, a cancelled first
        // build) nor reads many changed pages again: that is long work for
        // a listing to start, with its progress box, not for every page
        // shown.
        if (!LinkTableUsable(db) || PagesToReadAgain(db, kFewPagesToReadAgain + 1) > kFewPagesToReadAgain)
            return std::nullopt;
        const QString title = ReadPageTitle(db, id);
        if (title.isEmpty())
            return std::nullopt;
        return CountPagesLinkingTo(db, title);
    } catch (const StoreError&) {
        // A count is a hint beside the page: it is left out, not reported.
        return std::nullopt;
    }
}

}  // namespace quorvel
