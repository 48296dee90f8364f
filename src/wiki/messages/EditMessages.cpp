#include "wiki/messages/EditMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

namespace {

MessageBoxRequest ErrorBox(const QString& caption, const QString& text)
{
    return TimedOkMessage(caption, text, MessageKind::Error);
}

MessageBoxRequest SearchCompleteBox(const QString& text)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Search complete");
    box.text = text;
    box.kind = MessageKind::Information;
    box.buttons = MessageButtons::Ok;
    return box;
}

}  // namespace

MessageBoxRequest LinkFormatMessage()
{
    return ErrorBox(QStringLiteral("Link format error"),
                    QStringLiteral("Links cannot contain leading or trailing spaces:\r\n"
                                   "    Right: [[Wiki Word]]\r\n"
                                   "  Wrong: [[  Wiki Word  ]]"));
}

MessageBoxRequest SaveFailureMessage(const QString& failure)
{
    if (!failure.isEmpty())
        return ErrorBox(QStringLiteral("Unable to save edits"),
                        QStringLiteral("Unable to save edits. ") + failure);
    return ErrorBox(QStringLiteral("Unable to save edits"),
                    QStringLiteral("Unable to save edits. The database may be locked by another "
                                   "user, or there is an error in your wiki page."));
}

MessageBoxRequest SearchNotFoundMessage(const QString& findText)
{
    return SearchCompleteBox(u'"' + findText + QStringLiteral("\" not found"));
}

MessageBoxRequest ReplaceNotFoundMessage(const QString& findText)
{
    return SearchCompleteBox(QStringLiteral("Could not find \"") + findText + u'"');
}

}  // namespace quorvel
