#include "wiki/WikiSearch.h"

#include "store/FoldedCase.h"
#include "store/SearchIndex.h"
#include "wiki/WikiWordText.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ListingText.h"
#include "wiki/BrowseHistory.h"
#include "wiki/PageDocument.h"
#include "wiki/SearchIndexQuery.h"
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

// The same two searches for a pattern with letters beyond ASCII: the
// program's LIKE, which ignores their case too.
const char* const kFoldedTitlesAndContentsSql =
    "SELECT WikiWord FROM WikiPages WHERE foldedlike(?1, WikiWord) OR foldedlike(?1, Content);";
const char* const kFoldedTitlesOnlySql =
    "SELECT WikiWord FROM WikiPages WHERE foldedlike(?1, WikiWord) ORDER BY WikiWord ASC;";

// Titles and contents through the search index: the pages that hold every
// run of the pattern, in page order as the scan finds them, each checked
// against the whole pattern. ?1 is the pattern, ?2 the index query.
const char* const kIndexedTitlesAndContentsSql =
    "SELECT WikiPages.WikiWord FROM WikiSearchIndex JOIN WikiPages "
    "ON WikiPages.wiki_id = WikiSearchIndex.rowid WHERE WikiSearchIndex MATCH ?2 "
    "AND (WikiPages.WikiWord LIKE ?1 OR WikiPages.Content LIKE ?1) ORDER BY WikiSearchIndex.rowid;";
const char* const kFoldedIndexedTitlesAndContentsSql =
    "SELECT WikiPages.WikiWord FROM WikiSearchIndex JOIN WikiPages "
    "ON WikiPages.wiki_id = WikiSearchIndex.rowid WHERE WikiSearchIndex MATCH ?2 "
    "AND (foldedlike(?1, WikiPages.WikiWord) OR foldedlike(?1, WikiPages.Content)) "
    "ORDER BY WikiSearchIndex.rowid;";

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

namespace {

// Titles only through the titles' own index, sorted as the plain statement
// sorts them.
const char* const kIndexedTitlesOnlySql =
    "SELECT WikiPages.WikiWord FROM WikiTitleSearchIndex JOIN WikiPages "
    "ON WikiPages.wiki_id = WikiTitleSearchIndex.rowid WHERE WikiTitleSearchIndex MATCH ?2 "
    "AND WikiPages.WikiWord LIKE ?1 ORDER BY WikiPages.WikiWord ASC;";
const char* const kFoldedIndexedTitlesOnlySql =
    "SELECT WikiPages.WikiWord FROM WikiTitleSearchIndex JOIN WikiPages "
    "ON WikiPages.wiki_id = WikiTitleSearchIndex.rowid WHERE WikiTitleSearchIndex MATCH ?2 "
    "AND foldedlike(?1, WikiPages.WikiWord) ORDER BY WikiPages.WikiWord ASC;";

}  // namespace

SearchPlan PlanSearch(Database& db, const QString& text, bool searchContents)
{
    SearchPlan plan;
    if (text == kRecentChangesText) {
        plan.sql = kRecentChangesSql;
        return plan;
    }
    plan.pattern = SearchPattern(text).toUtf8();
    const bool ascii = IsAscii(plan.pattern);
    if (SearchIndexPresent(db))
        plan.indexQuery = SearchIndexQuery(QString::fromUtf8(plan.pattern)).toUtf8();
    if (!searchContents) {
        // Without the index, titles alone are read from the title index,
        // which holds them all.
        if (plan.indexQuery.isEmpty())
            plan.sql = ascii ? kTitlesOnlySql : kFoldedTitlesOnlySql;
        else
            plan.sql = ascii ? kIndexedTitlesOnlySql : kFoldedIndexedTitlesOnlySql;
        return plan;
    }
    if (plan.indexQuery.isEmpty())
        plan.sql = ascii ? kTitlesAndContentsSql : kFoldedTitlesAndContentsSql;
    else
        plan.sql = ascii ? kIndexedTitlesAndContentsSql : kFoldedIndexedTitlesAndContentsSql;
    return plan;
}

int AppendSearchListing(Database& db, const QString& text, bool searchContents, QString& listing)
{
    const bool recentChanges = text == kRecentChangesText;
    const SearchPlan plan = PlanSearch(db, text, searchContents);
    Statement st(db, plan.sql);
    if (recentChanges) {
        // Every page with a creation or update day qualifies.
        st.bindDouble(1, kJulianOfDateTimeZero);
        st.bindDouble(2, kJulianOfDateTimeZero);
    } else {
        // The plain statements name the pattern twice (?1 and ?2); the
        // others once, with the index query as ?2.
        st.bindUtf8(1, plan.pattern);
        if (!plan.indexQuery.isEmpty())
            st.bindUtf8(2, plan.indexQuery);
        else if (plan.sql == kTitlesAndContentsSql)
            st.bindUtf8(2, plan.pattern);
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
