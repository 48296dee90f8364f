// The listings built from the wiki's links: the pages that link to one page
// ("What links here"), the link targets no page answers ("Wanted pages")
// and the pages no page links to ("Orphaned pages"). They are generated
// pages in the style of the search results: one indented link per line
// under a line that says what the list holds, never stored, rebuilt when
// Back, Forward or Refresh reach them.
#pragma once

#include "wiki/GeneratedPage.h"
#include "wiki/LinkTable.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvel {

// Pseudo ids. "What links here" carries the id of the page it lists the
// links to ("-4:12"), so every such list in the browse history is rebuilt
// for its own page, under the page's name of the moment.
inline const QString kWhatLinksHerePrefix = QStringLiteral("-4:");
inline const QString kWantedPagesId = QStringLiteral("-5");
inline const QString kOrphanedPagesId = QStringLiteral("-6");

inline const QString kWhatLinksHereTitlePrefix = QStringLiteral("What links here: ");
inline const QString kWantedPagesTitle = QStringLiteral("Wanted pages");
inline const QString kOrphanedPagesTitle = QStringLiteral("Orphaned pages");

// "-4:" followed by the page id.
QString WhatLinksHereId(int pageId);
// The page id a "What links here" pseudo id names; 0 for any other text.
int WhatLinksHereTarget(const QString& wikiId);
// True for the pseudo ids of the three listings above.
bool IsLinkListingId(const QString& wikiId);

// The listing texts (Creole, CR LF line breaks), titles written as the
// search results write them:
//   "<n> pages link to [[title]]:" (or "1 page links", or "No page links
//   to [[title]]." alone), then ": [[linking page]]" per page;
//   "<n> pages are linked to but do not exist yet; following a link
//   creates the page:", then ": [[target]] (wanted by <n> pages)" per target;
//   "<n> pages have no page linking to them:", then ": [[page]]" per page.
QString WhatLinksHereText(const QString& title, const std::vector<LinkingPage>& pages);
QString WantedPagesText(const std::vector<WantedPage>& wanted);
QString OrphanedPagesText(const std::vector<LinkingPage>& pages);

// The generated pages: id, title, the text above, the status-bar stamp
// panels emptied, recorded in the browse history as the search results are.
GeneratedPage WhatLinksHereListing(int pageId, const QString& title,
                                   const std::vector<LinkingPage>& pages);
GeneratedPage WantedPagesListing(const std::vector<WantedPage>& wanted);
GeneratedPage OrphanedPagesListing(const std::vector<LinkingPage>& pages);

// The same pages read from the wiki. "What links here" lists the links to
// the stored page `wikiIdText` names (a page id or a "What links here"
// pseudo id); nothing for a listing or a page being added. A wiki without
// its link table (the first build cancelled) gets it built first, with the
// progress box; nothing when the user cancels that too. Database errors are
// raised.
std::optional<GeneratedPage> WhatLinksHerePage(Database& db, const QString& wikiIdText);
std::optional<GeneratedPage> WantedPagesPage(Database& db);
std::optional<GeneratedPage> OrphanedPagesPage(Database& db);
// The listing a pseudo id of the three names, built again; nothing for
// other ids.
std::optional<GeneratedPage> RebuildLinkListing(Database& db, const QString& wikiId);

// How many pages link to the stored page `wikiIdText` names; nothing for
// listings, a page being added, a file without a link table (the count does
// not build one), and when the database reports an error (the count is a
// hint beside the page, not worth a message box).
std::optional<int> CountLinkingPages(Database& db, const QString& wikiIdText);

// The status-bar panel of the backlinks count: "Linked from: <n>" for a
// stored page, "Linked from:" for anything else.
QString LinkedFromPanelText(std::optional<int> linkingPages);

}  // namespace quorvel
