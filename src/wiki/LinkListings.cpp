/*
 * Builds the generated pages for What links here, wanted pages and orphaned pages. Each text
 * function composes Creole lines from the rows it is given, and Listing wraps a text with its id
 * and title into a GeneratedPage. What links here ids carry the target's page id after a prefix,
 * so WhatLinksHereTarget can recover it.
 */
#include "wiki/LinkListings.h"

#include "wiki/BrowseHistory.h"
#include "wiki/ListingText.h"
#include "wiki/WikiSearch.h"
#include "wiki/WikiWordText.h"

namespace quorvel {

namespace {

// "1 page" or "<n> pages".
QString PageCount(std::size_t count)
{
    // Example: 0 gives "0 pages", 1 gives "1 page", 12 gives "12 pages".
    return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

void AppendPageLines(const std::vector<LinkingPage>& pages, QString& text)
{
    // Each page becomes one line ": " plus its link, ended by the listing line break, in the order
    // of the vector.
    for (const LinkingPage& page : pages)
        text += QStringLiteral(": ") + ListingLink(page.title) + kListingLineBreak;
}

GeneratedPage Listing(const QString& wikiId, const QString& title, const QString& text)
{
    GeneratedPage page;
    page.wikiId = wikiId;
    page.title = title;
    page.text = text;
    // No page of its own: the stamps of the page before would mislead.
    page.panels.fill(QString());
    page.recordLimit = TBrowseHistory::kListLimit;
    return page;
}

}  // namespace

QString WhatLinksHereId(int pageId)
{
    return kWhatLinksHerePrefix + QString::number(pageId);
}

int WhatLinksHereTarget(const QString& wikiId)
{
    if (!wikiId.startsWith(kWhatLinksHerePrefix))
        return 0;
    // When StoredPageId gives 0 for the text after the prefix, the id is not a What links here id
    // either.
    return StoredPageId(wikiId.mid(kWhatLinksHerePrefix.size()));
}

bool IsLinkListingId(const QString& wikiId)
{
    return WhatLinksHereTarget(wikiId) != 0 || wikiId == kWantedPagesId
           || wikiId == kOrphanedPagesId;
}

QString WhatLinksHereText(const QString& title, const std::vector<LinkingPage>& pages)
{
    const QString target = ListingTitleLink(title);
    if (pages.empty())
        return QStringLiteral("No page links to ") + target + QStringLiteral(".") + kListingLineBreak;
    // The verb agrees with the count: a single page "links to", several pages "link to", so 3
    // pages give "3 pages link to " and the target.
    QString text = PageCount(pages.size())
                   + (pages.size() == 1 ? QStringLiteral(" links to ") : QStringLiteral(" link to "))
                   + target + QStringLiteral(":") + kListingLineBreak;
    AppendPageLines(pages, text);
    return text;
}

QString WantedPagesText(const std::vector<WantedPage>& wanted)
{
    if (wanted.empty())
        return QStringLiteral("Every link leads to an existing page.") + kListingLineBreak;
    QString text = PageCount(wanted.size())
                   + (wanted.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are"))
                   + QStringLiteral(" linked to but not written yet; following a link creates the "
                                    "page:")
                   + kListingLineBreak;
    for (const WantedPage& page : wanted)
        text += QStringLiteral(": ") + ListingTitleLink(page.target) + QStringLiteral(" (wanted by ")
                + PageCount(std::size_t(page.wantedBy)) + QStringLiteral(")") + kListingLineBreak;
    return text;
}

QString OrphanedPagesText(const std::vector<LinkingPage>& pages)
{
    if (pages.empty())
        return QStringLiteral("Every page is linked from another page.") + kListingLineBreak;
    QString text = PageCount(pages.size())
                   + (pages.size() == 1 ? QStringLiteral(" has") : QStringLiteral(" have"))
                   + QStringLiteral(" no link from another page:") + kListingLineBreak;
    AppendPageLines(pages, text);
    return text;
}

GeneratedPage WhatLinksHereListing(int pageId, const QString& title,
                                   const std::vector<LinkingPage>& pages)
{
    return Listing(WhatLinksHereId(pageId), kWhatLinksHereTitlePrefix + title,
                   WhatLinksHereText(title, pages));
}

GeneratedPage WantedPagesListing(const std::vector<WantedPage>& wanted)
{
    return Listing(kWantedPagesId, kWantedPagesTitle, WantedPagesText(wanted));
}

GeneratedPage OrphanedPagesListing(const std::vector<LinkingPage>& pages)
{
    return Listing(kOrphanedPagesId, kOrphanedPagesTitle, OrphanedPagesText(pages));
}

QString LinkedFromPanelText(std::optional<int> linkingPages)
{
    const QString label = QStringLiteral("Linked from:");
    // With no count, as when the link table is not usable, the panel shows the bare label; a count
    // of 4 reads "Linked from: 4".
    return linkingPages ? label + u' ' + QString::number(*linkingPages) : label;
}

}  // namespace quorvel
