/*
 * Wraps the wiki-folder error text in an error OK box captioned "Quorvel" with the standard
 * countdown.
 */
#include "wiki/messages/StartupMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

MessageBoxRequest WikiFolderErrorMessage(const QString& error)
{
    return TimedOkMessage(QStringLiteral("Quorvel"), error, MessageKind::Error);
}

}  // namespace quorvel
