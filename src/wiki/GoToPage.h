// Asking for the name of the page to go to. The window looks the page up
// with its LIKE lookup, records it in the browse history and, when nothing
// was found, shows GoToNotFoundMessage (wiki/messages/PageManagementMessages.h).
#pragma once

#include <QString>
#include <optional>

namespace quorvel {

class Database;

// Shows the input box "GoTo WikiWord" through the current prompter and
// returns the name typed, trimmed of blanks and control characters at
// either end; nothing when the box was cancelled or no name was typed.
std::optional<QString> AskGoToWord();

// The same box completing the titles of `db` as the user types
// (TitleCompletions, wiki/FoldedTitles.h).
std::optional<QString> AskGoToWord(Database& db);

}  // namespace quorvel
