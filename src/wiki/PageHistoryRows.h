// The page history: the list of a page's earlier versions (history rows),
// newest first, and one earlier version shown read-only.
#pragma once

#include "wiki/GeneratedPage.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

class Database;

constexpr int kHistoryRowLimit = 50;
// The title of the list is this prefix before the page title.
inline const QString kEditHistoryPrefix = QStringLiteral("Edit history: ");

struct HistoryRow {
    std::int32_t id = 0;
    QString updatedBy;
    double updatedByDate = 0.0;  // Julian day, 0.0 when NULL
};

// The history rows of page `wikiId`, at most kHistoryRowLimit, newest day
// first and, within one day, the later save (higher id) first. Database
// errors are raised.
std::vector<HistoryRow> ReadHistoryRows(Database& db, std::int32_t wikiId);

// The first two lines of every history list: the hint and the table header.
QString HistoryListHeader();

// How a row of the history list begins: its id link and the cell's end.
QString HistoryRowStart(const QString& id);

// The history list text: the header, then per row
// "| [[<id>]] | <user, trimmed> | <day>" CR LF: three columns.
QString HistoryListing(const std::vector<HistoryRow>& rows);

// ShowWikiPagesHx: the history list of the page with id text `pageId`
// (title label `currentTitle`): id "-2", title "Edit history: " + title,
// panels 3 and 4 emptied (1 and 2 keep the page's creation stamps),
// recorded in the browse history below slot 50. Nothing when the page has
// no history row or the database reported an error: the caller then shows
// HistoryNotFoundMessage(currentTitle).
std::optional<GeneratedPage> ShowWikiPagesHx(Database& db, const QString& pageId,
                                             const QString& currentTitle);

// RetrieveHxByID: the earlier version with history-row id `historyId`
// while the list titled `currentTitle` is shown: its text with CR LF line
// breaks, panel 3 "Updated: " + day, panel 4 "by: " + user as stored, the
// title without "Edit history: " followed by " (as appeared on <day>)";
// the id stays "-2" and nothing is recorded. Nothing when the id is no
// number, no such row exists or its text is empty. Database errors are
// raised.
std::optional<GeneratedPage> RetrieveHxByID(Database& db, const QString& historyId,
                                            const QString& currentTitle);

}  // namespace quorvel
