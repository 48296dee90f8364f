/*
 * Reads a page's saved versions from WikiPagesHx and turns them into generated pages.
 * ReadHistoryRows fetches up to kHistoryRowLimit rows, HistoryListing formats them as a markup
 * table of id links, and ShowWikiPagesHx wraps that list in a page. RetrieveHxByID loads one
 * version by its row id. Both builders mark their page with kPageHistoryId, and RetrieveHxByID
 * strips kEditHistoryPrefix from the list's title to recover the page title.
 */
#include "wiki/PageHistoryRows.h"

#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ListingText.h"
#include "wiki/PageDocument.h"

namespace quorvel {

namespace {

// Versions saved on one day share the day: the row id, which grows with
// every save, puts the later of them first.
const char* const kHistoryRowsSql =
    "SELECT id, UpdatedBy, UpdatedByDate FROM WikiPagesHx WHERE wiki_id=?ORDER BY UpdatedByDate "
    "DESC, id DESC;";
const char* const kHistoryVersionSql =
    "SELECT Content, UpdatedBy, UpdatedByDate FROM WikiPagesHx WHERE id=?";

}  // namespace

std::vector<HistoryRow> ReadHistoryRows(Database& db, std::int32_t wikiId)
{
    Statement st(db, kHistoryRowsSql);
    st.bindInt(1, wikiId);
    std::vector<HistoryRow> rows;
    // Reading stops after kHistoryRowLimit rows even when more rows match.
    while (st.step() && int(rows.size()) < kHistoryRowLimit)
        rows.push_back({st.columnInt(0), st.columnText(1), st.columnDouble(2)});
    return rows;
}

// Three columns: the id link, the user, the day. Each "|" opens a cell,
// so a doubled bar would put an empty column between them.
QString HistoryListHeader()
{
    return QStringLiteral("Click on **Page ID** to view a previous version.") + kListingLineBreak
           + QStringLiteral("|=Page ID |=Updated by |=Date ") + kListingLineBreak;
}

QString HistoryRowStart(const QString& id)
{
    return QStringLiteral("| [[") + id + QStringLiteral("]] ");
}

QString HistoryListing(const std::vector<HistoryRow>& rows)
{
    QString text = HistoryListHeader();
    // For id 12 saved by " ann ", the row is "| [[12]] | ann | <day>" followed by the line break.
    for (const HistoryRow& row : rows)
        text += HistoryRowStart(QString::number(row.id))
                + QStringLiteral("| ") + row.updatedBy.trimmed() + QStringLiteral(" ")
                + QStringLiteral("| ") + ListingDay(row.updatedByDate) + kListingLineBreak;
    return text;
}

std::optional<GeneratedPage> ShowWikiPagesHx(Database& db, const QString& pageId,
                                             const QString& currentTitle)
{
    std::vector<HistoryRow> rows;
    try {
        // A non-numeric pageId converts to 0 here.
        rows = ReadHistoryRows(db, pageId.toInt());
    } catch (const StoreError&) {
        // Reported like a page without history.
        return std::nullopt;
    }
    if (rows.empty())
        return std::nullopt;
    GeneratedPage page;
    page.wikiId = kPageHistoryId;
    page.title = kEditHistoryPrefix + currentTitle;
    page.text = HistoryListing(rows);
    // These two panels are cleared so that no version stamps linger; RetrieveHxByID fills them.
    page.panels[2] = QString();
    page.panels[3] = QString();
    page.recordLimit = kHistoryRowLimit;
    return page;
}

std::optional<GeneratedPage> RetrieveHxByID(Database& db, const QString& historyId,
                                            const QString& currentTitle)
{
    bool isNumber = false;
    const std::int32_t id = historyId.toInt(&isNumber);
    // Unlike ShowWikiPagesHx, a non-numeric id is refused rather than read as 0.
    if (!isNumber)
        return std::nullopt;
    QString text;
    QString updatedBy;
    double updatedByDate = 0.0;
    {
        Statement st(db, kHistoryVersionSql);
        st.bindInt(1, id);
        st.step();
        text = st.columnText(0);
        updatedBy = st.columnText(1);
        updatedByDate = st.columnDouble(2);
    }
    // An empty stored text is handled like a missing version.
    if (text.isEmpty())
        return std::nullopt;
    const QString day = ListingDay(updatedByDate);
    // "Edit history: Home" gives "Home"; a title without the prefix is kept whole.
    const QString pageTitle = currentTitle.startsWith(kEditHistoryPrefix)
                                  ? currentTitle.mid(kEditHistoryPrefix.size())
                                  : currentTitle;
    GeneratedPage page;
    page.wikiId = kPageHistoryId;
    // For example "Home (as appeared on <day>)", with the day formatted by ListingDay as in the
    // list.
    page.title = pageTitle + QStringLiteral(" (as appeared on ") + day + QStringLiteral(")");
    page.text = ToCrLf(text);
    page.panels[2] = QStringLiteral("Updated: ") + day;
    page.panels[3] = QStringLiteral("by: ") + updatedBy;
    return page;
}

}  // namespace quorvel
