// The page store: the lookups of single page rows (WikiPages) by id and by
// title that several operations share. Operations with statements of their
// own (saving, history rows, listings, search, rename, delete, backup and
// compact) keep them in their own file under src/wiki. The
// column lists the SELECTs share with their readers are defined once in
// PageRows.cpp. Each function prepares, binds, steps and releases its
// statement. The page lookups tell "no such row" (nullopt) from a page whose
// text is empty: an empty page is still a page, reachable by its links. The
// single-value lookups give empty text or 0 when no row matched. Writes that
// must happen together run inside a store/Transaction.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace quorvel {

class Database;

struct PageRow {
    std::int32_t wikiId = 0;
    QString wikiWord;
    QString content;
    QString createdBy;
    double createdByDate = 0.0;  // Julian day, 0.0 when NULL
    QString updatedBy;
    double updatedByDate = 0.0;
};

// The title lookups' statements (shown for their query plans): each finds
// the least id among the matching titles through the title index.
extern const char* const kPageByWordStatement;
extern const char* const kWikiIdExactStatement;
extern const char* const kWikiIdLikeStatement;

// The row with this id; nullopt when there is none.
std::optional<PageRow> ReadPageById(Database& db, std::int32_t id);

// The first row, in table order, whose title matches `word` with LIKE (case
// ignored, for every script: store/FoldedCase.h; "%" and "_" act as
// wildcards). Its wikiWord field stays empty: the caller shows the title as
// it was asked for. nullopt when no title matches.
std::optional<PageRow> ReadPageByWord(Database& db, const QString& word);

// The stored text of page `id`.
QString ReadPageContent(Database& db, std::int32_t id);

// The title of page `id`.
QString ReadPageTitle(Database& db, std::int32_t id);

// The id of the page titled `word`: compared exactly, or with LIKE (case
// ignored as by ReadPageByWord).
std::int32_t ReadWikiId(Database& db, const QString& word, bool exact);

// The page other than `exceptId` that already holds the title `word`, as a
// new title would collide with it: one titled exactly `word` (`exceptId`
// included, so a page's own present name counts), or another page a link
// written `word` would lead to (the same letters in another case, or a
// title the link's "%" and "_" match). 0 when the title is free.
std::int32_t PageHoldingTitle(Database& db, const QString& word, std::int32_t exceptId);

// The parent of a page: the least page id among the pages that link to
// `title` (wiki/LinkTable: any real link whose target is the title, trimmed,
// in any letter case), as decimal text; "0" when no page links to it.
// Without a link table, the first page whose text holds "[[title]]"
// (matched with LIKE).
QString FindParentId(Database& db, const QString& title);

}  // namespace quorvel
