#include "wiki/BrowseEntry.h"

#include "wiki/GeneratedPage.h"

namespace quorvel {

BrowseEntryAction BrowseEntryActionFor(const QString& slotValue)
{
    if (slotValue == kSearchResultsId)
        return BrowseEntryAction::SearchAgain;
    if (slotValue == kRecentChangesId)
        return BrowseEntryAction::RecentChangesAgain;
    return BrowseEntryAction::ShowPageById;
}

}  // namespace quorvel
