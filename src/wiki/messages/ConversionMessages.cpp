/*
 * Builds the error box for a page whose converted markup is too large, naming the page in quotes
 * and pointing to unclosed links or images; the caption, text and error kind are passed to
 * TimedOkMessage.
 */
#include "wiki/messages/ConversionMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

MessageBoxRequest PageTooLargeMessage(const QString& title)
{
    return TimedOkMessage(QStringLiteral("Page too large"),
                          QStringLiteral("The page \"") + title
                              + QStringLiteral("\" is too large to display.\r\n\r\n"
                                               "Its markup converts to more text than the viewer "
                                               "can hold; a link or image whose closing brackets "
                                               "are missing is the usual cause. Edit the page to "
                                               "mend it."),
                          MessageKind::Error);
}

}  // namespace quorvel
