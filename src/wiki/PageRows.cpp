#include "wiki/PageRows.h"

#include "store/Database.h"
#include "store/FoldedCase.h"
#include "store/Statement.h"
#include "wiki/FoldedTitles.h"
#include "wiki/IndexBuilding.h"
#include "wiki/LinkTable.h"

namespace quorvel {

namespace {

// The columns of a shown page, in the order ReadStamps reads them; the
// SELECTs add the key they did not look up by as column kKeyColumn.
#define QUORVEL_PAGE_STAMP_COLUMNS "Content, CreatedBy, CreatedByDate, UpdatedBy, UpdatedByDate"
constexpr int kKeyColumn = 5;

// The first page in table order (the lowest id) whose title matches the
// pattern with LIKE. Asked as the least id, the lookup reads only the
// title index (store/TitleIndex.h): a literal prefix of the pattern becomes
// a range of it, and no page text is read to find the row.
#define QUORVEL_FIRST_ID_LIKE "SELECT min(wiki_id) FROM WikiPages WHERE WikiWord LIKE?"

PageRow ReadStamps(const Statement& st)
{
    PageRow row;
    row.content = st.columnText(0);
    row.createdBy = st.columnText(1);
    row.createdByDate = st.columnDouble(2);
    row.updatedBy = st.columnText(3);
    row.updatedByDate = st.columnDouble(4);
    return row;
}

// Trim as the title field is trimmed: blanks and control characters at both
// ends.
QString TrimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

const char* const kPageByWordStatement = "SELECT " QUORVEL_PAGE_STAMP_COLUMNS
                                         ", wiki_id FROM WikiPages WHERE wiki_id=(" QUORVEL_FIRST_ID_LIKE ")";
// Equal bytes are equal under NOCASE too: the NOCASE comparison lets the
// index find the candidates, the plain one keeps the exact match.
const char* const kWikiIdExactStatement =
    "SELECT min(wiki_id) FROM WikiPages WHERE WikiWord=?1 COLLATE NOCASE AND WikiWord=?1";
const char* const kWikiIdLikeStatement = QUORVEL_FIRST_ID_LIKE;

std::optional<PageRow> ReadPageById(Database& db, std::int32_t id)
{
    Statement st(db, "SELECT " QUORVEL_PAGE_STAMP_COLUMNS ", WikiWord FROM WikiPages WHERE wiki_id=?");
    st.bindInt(1, id);
    if (!st.step())
        return std::nullopt;
    PageRow row = ReadStamps(st);
    row.wikiWord = st.columnText(kKeyColumn);
    row.wikiId = id;
    return row;
}

std::optional<PageRow> ReadPageByWord(Database& db, const QString& word)
{
    if (!IsAscii(word.toUtf8())) {
        // Case ignored beyond ASCII: the id through the folded lookup, the
        // row by that id.
        const std::int32_t id = FirstIdByFoldedTitle(db, word, TitleMatch::Pattern);
        std::optional<PageRow> row;
        if (id != 0)
            row = ReadPageById(db, id);
        if (row)
            row->wikiWord.clear();
        return row;
    }
    Statement st(db, kPageByWordStatement);
    st.bindText(1, word);
    if (!st.step())
        return std::nullopt;
    PageRow row = ReadStamps(st);
    row.wikiId = st.columnInt(kKeyColumn);
    return row;
}

QString ReadPageContent(Database& db, std::int32_t id)
{
    Statement st(db, "SELECT Content FROM WikiPages WHERE wiki_id=?");
    st.bindInt(1, id);
    st.step();
    return st.columnText(0);
}

QString ReadPageTitle(Database& db, std::int32_t id)
{
    Statement st(db, "SELECT WikiWord FROM WikiPages WHERE wiki_id=?");
    st.bindInt(1, id);
    st.step();
    return st.columnText(0);
}

std::int32_t ReadWikiId(Database& db, const QString& word, bool exact)
{
    if (!exact && !IsAscii(word.toUtf8()))
        return FirstIdByFoldedTitle(db, word, TitleMatch::Pattern);
    Statement st(db, exact ? kWikiIdExactStatement : kWikiIdLikeStatement);
    st.bindText(1, word);
    st.step();
    return st.columnInt(0);
}

std::int32_t PageHoldingTitle(Database& db, const QString& word, std::int32_t exceptId)
{
    if (const std::int32_t exact = ReadWikiId(db, word, true))
        return exact;
    // The link lookup itself, less the page being named.
    if (!IsAscii(word.toUtf8()))
        return FirstIdByFoldedTitle(db, word, TitleMatch::Pattern, exceptId);
    Statement st(db, "SELECT min(wiki_id) FROM WikiPages WHERE WikiWord LIKE?1 AND wiki_id<>?2");
    st.bindText(1, word);
    st.bindInt(2, exceptId);
    st.step();
    return st.columnInt(0);
}

QString FindParentId(Database& db, const QString& title)
{
    // From the link table, built or brought up to date first under the
    // progress box when that takes long. Without one (the user cancelled
    // its build, or it failed; a read-only file lacking it, where the copy
    // would take far longer than the scan) by scanning every page's text
    // for the plain link.
    const bool readOnlyWithoutTable = db.isReadOnly() && !LinkTableUsable(db);
    if (!readOnlyWithoutTable && LinkTableReady(PrepareLinkTableWithProgress(db)))
        return QString::number(FirstPageLinkingTo(db, title));
    Statement st(db, "SELECT wiki_id FROM WikiPages WHERE Content LIKE? ;");
    st.bindText(1, QStringLiteral("%[[") + TrimControls(title) + QStringLiteral("]]%"));
    st.step();
    return QString::number(st.columnInt(0));
}

}  // namespace quorvel
