#include "wiki/WikiSearch.h"

#include "wiki/WikiWordText.h"

#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ListingText.h"
#include "wiki/BrowseHistory.h"
#include "wiki/PageDocument.h"
#include "wiki/SearchPattern.h"

namespace quorvel {

namespace {

const char* const kRecentChangesSql =
    "SELECT WikiWord,CreatedByDate,UpdatedByDate FROM WikiPages WHERE CreatedByDate >? OR "
    "UpdatedByDate >? ORDER BY UpdatedByDate DESC;";
const char* const kTitlesAndContentsSql =
    "SELECT WikiWord FROM WikiPages WHERE WikiWord LIKE? OR Content LIKE? ;";
const char* const kTitlesOnlySql =
    "SELECT WikiWord FROM WikiPages WHERE WikiWord LIKE? ORDER BY WikiWord ASC;";

}  // namespace

QString ListingLink(const QString& title)
{
    if (!title.startsWith(kNewsPrefix))
        return ListingTitleLink(title);
    return ListingTitleLink(title, QStringLiteral("What's New for ") + title.mid(title.indexOf(u'_') + 1));
}

const char* WikiSearchStatement(const QString& text, bool searchContents)
{
    if (text == kRecentChangesText)
        return kRecentChangesSql;
    return searchContents ? kTitlesAndContentsSql : kTitlesOnlySql;
}

int AppendSearchListing(Database& db, const QString& text, bool searchContents, QString& listing)
{
    const bool recentChanges = text == kRecentChangesText;
    const QString pattern = SearchPattern(text);
    Statement st(db, WikiSearchStatement(text, searchContents));
    if (recentChanges) {
        // Every page with a creation or update day qualifies.
        st.bindDouble(1, kJulianOfDateTimeZero);
        st.bindDouble(2, kJulianOfDateTimeZero);
    } else {
        const QByteArray utf8 = pattern.toUtf8();
        st.bindUtf8(1, utf8);
        if (searchContents)
            st.bindUtf8(2, utf8);
    }
    int hits = 0;
    // The count is tested after each step: the step after the last hit
    // taken still runs.
    while (st.step() && hits < kSearchHitLimit) {
        ++hits;
        listing += QStringLiteral(": ") + ListingLink(st.columnText(0)) + kListingLineBreak;
        if (recentChanges)
            listing += QStringLiteral(":: (Created: ") + ListingDay(st.columnDouble(1))
                       + QStringLiteral(", Updated:") + ListingDay(st.columnDouble(2))
                       + QStringLiteral(")") + kListingLineBreak;
    }
    return hits;
}

std::optional<GeneratedPage> WikiSearch(Database& db, const QString& text, bool searchContents)
{
    GeneratedPage page;
    int hits = 0;
    try {
        hits = AppendSearchListing(db, text, searchContents, page.text);
    } catch (const StoreError&) {
        // Reported to the user like an empty result.
        return std::nullopt;
    }
    if (hits == 0)
        return std::nullopt;
    const bool recentChanges = text == kRecentChangesText;
    page.wikiId = recentChanges ? kRecentChangesId : kSearchResultsId;
    page.title = recentChanges ? text : kSearchResultsTitle;
    page.panels.fill(QString());
    page.recordLimit = TBrowseHistory::kListLimit;
    return page;
}

std::optional<GeneratedPage> RecentChangesPage(Database& db)
{
    return WikiSearch(db, kRecentChangesText, true);
}

}  // namespace quorvel
