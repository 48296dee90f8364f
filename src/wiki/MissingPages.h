// Links to pages that do not exist yet. The viewer draws them in another
// colour, with a hover text that says following one creates the page, so a
// reader sees before clicking which links lead nowhere yet.
#pragma once

#include <QString>

namespace quorvel {

class Database;
struct PageSnapshot;

// True when following the link `target` (an href as the viewer reports a
// click on it) from the page `shown` would offer to create a page: the
// target is a WikiWord and no page has that title, as a link lookup finds
// titles. Web addresses, documents and in-page anchors are never missing;
// neither are the rows of a page-history list, which name versions. Asks
// the title index only.
bool LinkLeadsToMissingPage(Database& db, const PageSnapshot& shown, const QString& target);

// The hover text of a link to the missing page `target`.
QString MissingPageLinkHint(const QString& target);

}  // namespace quorvel
