// The message box of a page whose conversion to HTML failed because the
// HTML would be too large to display.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// Caption "Page too large"; says that the page `title` is too large to
// display and how to mend it; OK, closing by itself after the shared
// countdown. Shown when ConvertMarkup returns markup::MarkupOutputTooLarge.
MessageBoxRequest PageTooLargeMessage(const QString& title);

}  // namespace quorvel
