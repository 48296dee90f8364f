// Deleting the page on screen with all its earlier versions, and choosing
// what to show afterwards.
#pragma once

#include <QString>

namespace quorvel {

class Database;
class TBrowseHistory;

// Deletes the page row and its history rows of the page whose id the text
// holds, both in one transaction. True when done or when the text names no
// stored page (a listing: nothing to delete); false when the database
// refused (a lock, a damaged file), in which case nothing was deleted and
// `failure`, when given, receives the cause and the database's message.
bool DeleteWikiPage(Database& db, const QString& wikiIdText, QString* failure = nullptr);

enum class DeleteOutcome {
    Protected,  // Home, Sandbox or What's New: the warning was shown
    Cancelled,  // the confirmation was answered with anything but Yes
    Failed,     // the error was shown; the page stays on screen
    Deleted,    // the caller goes back (PageAfterDelete)
};

// The whole delete command for the page on screen (its page-id text and
// the title the window shows): refuses the special pages, asks for
// confirmation, deletes and reports a failure, all through the current
// prompter.
DeleteOutcome DeleteShownPage(Database& db, const QString& wikiIdText, const QString& wikiWord);

// Steps the browse history back past the deleted page and returns the
// page-id text to show: the entry viewed before it, or Home ("1") when no
// earlier entry is left, so a deleted page never stays on screen.
QString PageAfterDelete(TBrowseHistory& history, const QString& deletedIdText);

}  // namespace quorvel
