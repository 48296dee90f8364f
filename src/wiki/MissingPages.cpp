#include "wiki/MissingPages.h"

#include "wiki/FoldedTitles.h"
#include "wiki/HistoryMode.h"
#include "wiki/LinkTargets.h"
#include "wiki/GeneratedPage.h"
#include "wiki/PageSnapshot.h"
#include "wiki/WhatsNewListing.h"

namespace quorvel {

bool LinkLeadsToMissingPage(Database& db, const PageSnapshot& shown, const QString& href)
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
    return FirstIdByFoldedTitle(db, target, TitleMatch::Pattern) == 0;
}

QString MissingPageLinkHint(const QString& target)
{
    return QStringLiteral("\"%1\" does not exist yet: follow the link to create the page.")
        .arg(UnwrapLinkTarget(target));
}

}  // namespace quorvel
