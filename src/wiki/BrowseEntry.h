// What Back and Forward do with the browse-history entry they reach: the
// generated lists are built again, everything else is shown by id ("-2",
// the history list, then finds no page and the view stays).
#pragma once

#include <QString>

namespace quorvel {

enum class BrowseEntryAction {
    SearchAgain,         // "-1": btnSearchClick with the box text as it is now
    RecentChangesAgain,  // "-3": mnuRecentClick
    LinkListingAgain,    // a link listing (wiki/LinkListings.h): built again
    ShowPageById,        // anything else: RetrieveById(value.toInt())
};
BrowseEntryAction BrowseEntryActionFor(const QString& slotValue);

}  // namespace quorvel
