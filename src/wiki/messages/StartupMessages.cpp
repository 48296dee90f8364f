#include "wiki/messages/StartupMessages.h"

#include "wiki/messages/MessageCountdown.h"

namespace quorvel {

MessageBoxRequest WikiFolderErrorMessage(const QString& error)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Quorvel");
    box.text = error;
    box.kind = MessageKind::Error;
    box.buttons = MessageButtons::Ok;
    box.countdownSeconds = kMessageCountdownSeconds;
    return box;
}

}  // namespace quorvel
