/*
 * Builds the information box shown when a page has no earlier version, with the title quoted and
 * indented on its own line.
 */
#include "wiki/messages/HistoryMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

MessageBoxRequest HistoryNotFoundMessage(const QString& title)
{
    return TimedOkMessage(QStringLiteral("History not found"),
                          QStringLiteral("There are no previous version of:\r\n   \"") + title
                              + QStringLiteral("\""),
                          MessageKind::Information);
}

}  // namespace quorvel
