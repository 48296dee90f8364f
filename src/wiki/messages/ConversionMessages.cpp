#include "wiki/messages/ConversionMessages.h"

#include "wiki/messages/MessageCountdown.h"

namespace quorvel {

MessageBoxRequest PageTooLargeMessage(const QString& title)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Page too large");
    box.text = QStringLiteral("The page \"") + title
               + QStringLiteral("\" is too large to display.\r\n\r\n"
                                "Its markup converts to more text than the viewer can hold; "
                                "a link or image whose closing brackets are missing is the "
                                "usual cause. Edit the page to mend it.");
    box.kind = MessageKind::Error;
    box.buttons = MessageButtons::Ok;
    box.countdownSeconds = kMessageCountdownSeconds;
    return box;
}

}  // namespace quorvel
