/*
 * Maps a browse-history slot value to its action: search, recent changes and link listings are
 * built again; any other value is shown by id.
 */
#include "wiki/BrowseEntry.h"

#include "wiki/GeneratedPage.h"
#include "wiki/LinkListings.h"

namespace quorvel {

BrowseEntryAction BrowseEntryActionFor(const QString& slotValue)
{
    if (slotValue == kSearchResultsId)
        return BrowseEntryAction::SearchAgain;
    if (slotValue == kRecentChangesId)
        return BrowseEntryAction::RecentChangesAgain;
    if (IsLinkListingId(slotValue))
        return BrowseEntryAction::LinkListingAgain;
    return BrowseEntryAction::ShowPageById;
}

}  // namespace quorvel
