// A page the program builds instead of reading it from the page table:
// search results, recent changes, the What's New log, a page's history list
// or one earlier version. The window puts each field into its control, then
// composes the page as it does for a stored one.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvel {

// Pseudo ids of the generated pages, as held by the page-id field and the
// browse history.
inline const QString kSearchResultsId = QStringLiteral("-1");
inline const QString kPageHistoryId = QStringLiteral("-2");
inline const QString kRecentChangesId = QStringLiteral("-3");

struct GeneratedPage {
    QString wikiId;  // into the page-id field
    QString title;   // into the title label
    QString text;    // Creole markup with CR LF line breaks: into the editor
    // Status-bar panels 1 to 4 (element 0 is panel 1): a value replaces the
    // panel's text, no value leaves the panel as it stands.
    std::array<std::optional<QString>, 4> panels;
    // Once shown, the page is recorded in the browse history with
    // RecordUnlessInView(wikiId, recordLimit); 0: the caller records
    // nothing for it.
    int recordLimit = 0;
};

}  // namespace quorvel
