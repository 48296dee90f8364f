// The What's New page (id 3): an automatic log built from every page whose
// title begins with "News$_", newest first, each entry shown in full under a
// dated heading; and the Add New Entry button that opens or starts today's
// entry.
#pragma once

#include "store/Dates.h"
#include "wiki/GeneratedPage.h"

#include <QByteArray>
#include <QString>

namespace quorvel {

class Database;

constexpr int kWhatsNewEntryLimit = 50;

// The statement that reads the entries, and the title pattern bound to it.
extern const char* const kWhatsNewStatement;
extern const char* const kWhatsNewTitlePattern;

// The log text as UTF-8 Creole: per entry, at most 50, newest created
// first,
//   "=== Date: [[<title>|<created day>]] -  Created by: <creator> -
//    Updated by: <editor> ===" CR LF CR LF " " <text> CR LF "----"
// with no line break after "----". Empty when there is no entry or the
// database reported an error.
QByteArray WhatsNewListing(Database& db);

// True when a page asked for by this title is shown with the log: the exact
// title "What's New" (other capitals read the stored row).
bool IsWhatsNewTitle(const QString& word);

// Page 3 as shown by id 3 or by its exact title: the log as its text (line
// breaks CR LF), title "What's New", id "3", and the stamps in panels 1 to
// 4 empty ("Created: ", "by: ", "Updated: ", "by: "). Shown even when the
// log is empty: the page then has only its header and button.
GeneratedPage WhatsNewPage(Database& db);

// Today's log title: "News$_" + `today` in the user's short date format.
QString CreateWhatsNewWikiWord(DateTime today = Today());

// Add New Entry: today's entry is shown when a page of that title exists
// (found as a link finds it), else it is started as a new page with that
// title.
struct NewEntryStep {
    enum class Action { ShowEntry, CreateEntry };
    Action action;
    QString word;
};
NewEntryStep AddNewEntryStep(Database& db, DateTime today = Today());

}  // namespace quorvel
