// The wiki search over titles and page texts, and its recent-changes mode.
// A search lists what LIKE over every title and text gives, with case
// ignored for every script (store/FoldedCase.h); the search index, where the
// file has it, only spares reading the pages that cannot match. The listing
// holds at most 100 hits, one indented link per line.
#pragma once

#include "wiki/GeneratedPage.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvel {

class Database;

// The search text that lists recent changes instead of searching (exact
// characters and case). It is also the title of that listing.
inline const QString kRecentChangesText = QStringLiteral("Recent changes");
inline const QString kSearchResultsTitle = QStringLiteral("Search Results");
constexpr int kSearchHitLimit = 100;

// The link of one listed title, "[[" and "]]" included: "News$_<date>"
// gets the label "What's New for <date>"; a title that cannot be linked is
// written as escaped plain text, so it cannot change the listing's markup.
QString ListingLink(const QString& title);

// The statement a search for `text` runs: the recent-changes list for
// kRecentChangesText, else titles and contents, or titles only.
const char* WikiSearchStatement(const QString& text, bool searchContents);

// How one search runs: the statement, its pattern (UTF-8) and, when the
// search index serves it, the index query.
struct SearchPlan {
    const char* sql = nullptr;
    QByteArray pattern;
    QByteArray indexQuery;
};
SearchPlan PlanSearch(Database& db, const QString& text, bool searchContents);

// Runs the statement for `text` and appends one entry per hit to `listing`
// (": [[link]]" CR LF, in recent-changes mode followed by
// ":: (Created: <day>, Updated:<day>)" CR LF). Returns the number of hits
// taken, at most kSearchHitLimit. Database errors are raised.
int AppendSearchListing(Database& db, const QString& text, bool searchContents, QString& listing);

// One wiki search with the trimmed search text and the titles-and-contents
// option. With at least one hit: the results page (id "-1", title "Search
// Results"; for kRecentChangesText id "-3" and that title), status-bar
// panels 1 to 4 emptied, recorded in the browse history below slot 30.
// Nothing when there was no hit or the database reported an error.
std::optional<GeneratedPage> WikiSearch(Database& db, const QString& text, bool searchContents);

// The recent-changes page (mnuRecentClick, and Back or Forward onto "-3").
// Nothing when no page has a date or the database reported an error: the
// caller then shows NoRecentChangesMessage().
std::optional<GeneratedPage> RecentChangesPage(Database& db);

}  // namespace quorvel
