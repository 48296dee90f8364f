// Links to pages that do not exist yet. The viewer draws them in another
// colour, with a hover text that says following one creates the page, so a
// reader sees before clicking which links lead nowhere yet.
#pragma once

#include <QString>

#include <memory>

namespace quorvel {

class Database;
class FoldedTitleLookup;
struct PageSnapshot;

// True when following the link `target` (an href as the viewer reports a
// click on it) from the page `shown` would offer to create a page: the
// target is a WikiWord and no page has that title, as a link lookup finds
// titles. Web addresses, documents and in-page anchors are never missing;
// neither are the rows of a page-history list, which name versions. Asks
// the title index only.
bool LinkLeadsToMissingPage(Database& db, const PageSnapshot& shown, const QString& target);
// The same, the titles looked up through `titles`: one prepared lookup for
// all the links of a page.
bool LinkLeadsToMissingPage(FoldedTitleLookup& titles, const PageSnapshot& shown, const QString& target);

// The same check for every link of one shown page, on a connection of its
// own to the wiki file `fileName` (opened read-only at the first link): it
// may run on another thread than the window's, while the window goes on
// with its own connection. A link that cannot be looked up is not missing.
class OwnConnectionLinkCheck {
public:
    OwnConnectionLinkCheck(const QString& fileName, PageSnapshot shown);
    ~OwnConnectionLinkCheck();
    OwnConnectionLinkCheck(const OwnConnectionLinkCheck&) = delete;
    OwnConnectionLinkCheck& operator=(const OwnConnectionLinkCheck&) = delete;

    bool LeadsToMissingPage(const QString& target);

private:
    std::unique_ptr<Database> db_;
    std::unique_ptr<FoldedTitleLookup> titles_;  // prepared at the first link
    std::unique_ptr<PageSnapshot> shown_;
};

// The hover text of a link to the missing page `target`.
QString MissingPageLinkHint(const QString& target);

}  // namespace quorvel
