#include "wiki/MissingPages.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "wiki/FoldedTitles.h"
#include "wiki/HistoryMode.h"
#include "wiki/LinkListings.h"
#include "wiki/LinkTargets.h"
#include "wiki/GeneratedPage.h"
#include "wiki/PageSnapshot.h"
#include "wiki/WhatsNewListing.h"

namespace quorvel {

bool LinkLeadsToMissingPage(Database& db, const PageSnapshot& shown, const QString& href)
{
    FoldedTitleLookup titles(db);
    return LinkLeadsToMissingPage(titles, shown, href);
}

bool LinkLeadsToMissingPage(FoldedTitleLookup& titles, const PageSnapshot& shown, const QString& href)
{
    // As the click handler reads the target: long lines wrap inside an href.
    const QString target = UnwrapLinkTarget(href);
    if (target.isEmpty() || target.startsWith(u'#') || !LinkIsWikiWord(target))
        return false;
    if (shown.wikiId == kPageHistoryId &&
        HistoryLinkActionFor(target, shown.title, shown.text) == HistoryLinkAction::ShowVersion)
        return false;
    if (IsWhatsNewTitle(target))
        return false;  // the generated log, whatever is stored
    // What links here and Orphaned pages list titles read from the page
    // table just now: their links lead to pages that exist, and a list of
    // hundreds is drawn without a lookup for each.
    if (shown.wikiId.startsWith(kWhatLinksHerePrefix) || shown.wikiId == kOrphanedPagesId)
        return false;
    return titles.FirstId(target, TitleMatch::Pattern) == 0;
}

OwnConnectionLinkCheck::OwnConnectionLinkCheck(const QString& fileName, PageSnapshot shown)
    : db_(std::make_unique<Database>(fileName)), shown_(std::make_unique<PageSnapshot>(std::move(shown)))
{
    db_->setReadOnly(true);
}

// The lookup's statement is finalized before its connection closes.
OwnConnectionLinkCheck::~OwnConnectionLinkCheck() { titles_.reset(); }

bool OwnConnectionLinkCheck::LeadsToMissingPage(const QString& target)
{
    try {
        if (!titles_)
            titles_ = std::make_unique<FoldedTitleLookup>(*db_);
        return LinkLeadsToMissingPage(*titles_, *shown_, target);
    } catch (const StoreError&) {
        return false;
    }
}

QString MissingPageLinkHint(const QString& target)
{
    return QStringLiteral("\"%1\" does not exist yet: follow the link to create the page.")
        .arg(UnwrapLinkTarget(target));
}

}  // namespace quorvel
