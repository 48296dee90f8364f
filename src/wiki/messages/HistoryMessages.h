// The message box of the page history.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// Caption "History not found": the page has no earlier version; its title
// in double quotes on the second line. Information, OK, closing by itself
// after 10 seconds.
MessageBoxRequest HistoryNotFoundMessage(const QString& title);

}  // namespace quorvel
