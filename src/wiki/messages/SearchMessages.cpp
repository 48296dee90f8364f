/*
 * Builds the two "No results found" boxes through TimedOkMessage, so both have one OK button and
 * the standard countdown. They share one caption and differ in icon (warning or information) and
 * in text.
 */
#include "wiki/messages/SearchMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

namespace {

const QString kNoResultsCaption = QStringLiteral("No results found");

}  // namespace

MessageBoxRequest NoSearchResultsMessage(const QString& searchText)
{
    // The search text goes between quotes after three spaces. It is inserted as given, and the
    // space before the final CRLF is part of the text.
    return TimedOkMessage(kNoResultsCaption,
                          QStringLiteral("Your search for:\r\n   \"") + searchText
                              + QStringLiteral("\" \r\ndid not return any results."),
                          MessageKind::Warning);
}

MessageBoxRequest NoRecentChangesMessage()
{
    return TimedOkMessage(kNoResultsCaption,
                          QStringLiteral("Recent changes search did not return any results."),
                          MessageKind::Information);
}

}  // namespace quorvel
