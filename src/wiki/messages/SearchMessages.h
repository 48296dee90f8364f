// The message boxes of the wiki search and of the recent-changes list.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// Caption "No results found": the trimmed search text in double quotes on
// the middle of three lines; warning, OK, closing by itself after 10 seconds.
MessageBoxRequest NoSearchResultsMessage(const QString& searchText);

// Caption "No results found" for an empty recent-changes list; information,
// OK, closing by itself after 10 seconds.
MessageBoxRequest NoRecentChangesMessage();

}  // namespace quorvel
