#include "wiki/RenamePage.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/SearchIndex.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "wiki/FoldedTitles.h"
#include "wiki/PageDocument.h"
#include "wiki/PageRows.h"
#include "wiki/SearchIndexQuery.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QByteArray>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

struct LinkingPage {
    std::int32_t id;
    QByteArray content;
};

// Every page whose text may hold `oldLink`. LIKE ignores ASCII case and
// treats "%" and "_" in the name as wildcards, so this finds a superset;
// the exact replacement below decides. Read in full before any row is
// written, so no write happens under an open scan of the same table.
std::vector<LinkingPage> PagesMatchingLink(Database& db, const QByteArray& oldLink)
{
    // Through the search index where the file has it: only the pages
    // holding every run of the link are read.
    const QByteArray pattern = '%' + oldLink + '%';
    const QByteArray indexQuery =
        SearchIndexPresent(db) ? SearchIndexQuery(QString::fromUtf8(pattern)).toUtf8() : QByteArray();
    Statement search(db, indexQuery.isEmpty()
                             ? "SELECT Content, wiki_id FROM WikiPages WHERE Content LIKE ?1"
                             : "SELECT WikiPages.Content, WikiPages.wiki_id FROM WikiSearchIndex JOIN WikiPages "
                               "ON WikiPages.wiki_id = WikiSearchIndex.rowid "
                               "WHERE WikiSearchIndex MATCH ?2 AND WikiPages.Content LIKE ?1");
    search.bindUtf8(1, pattern);
    if (!indexQuery.isEmpty())
        search.bindUtf8(2, indexQuery);
    std::vector<LinkingPage> pages;
    while (search.step())
        pages.push_back({search.columnInt(1), search.columnUtf8(0)});
    return pages;
}

// Rewrites the links in the UTF-8 text as it is stored, so it is encoded
// exactly once. Returns how many pages changed.
int RewriteLinks(Database& db, const QByteArray& oldLink, const QByteArray& newLink)
{
    std::vector<LinkingPage> pages = PagesMatchingLink(db, oldLink);
    Statement rewrite(db, "UPDATE WikiPages Set Content=? WHERE wiki_id=?");
    int rewritten = 0;
    for (LinkingPage& page : pages) {
        const QByteArray original = page.content;
        page.content.replace(oldLink, newLink);
        if (page.content == original)
            continue;  // matched only through LIKE's case folding or wildcards
        rewrite.bindUtf8(1, page.content);
        rewrite.bindInt(2, page.id);
        rewrite.execute();
        rewrite.reset();
        ++rewritten;
    }
    return rewritten;
}

}  // namespace

RenameResult RenameWikiPage(Database& db, std::int32_t id, const QString& oldWord,
                            const QString& newWord)
{
    RenameResult result;
    result.newWord = TrimWikiWord(newWord);
    if (result.newWord.isEmpty()) {
        result.status = RenameResult::BlankName;
        return result;
    }
    if (!IsLinkableTitle(result.newWord)) {
        result.status = RenameResult::InvalidName;
        return result;
    }
    try {
        Transaction transaction(db);
        if (PageHoldingTitle(db, result.newWord, id) != 0) {
            result.status = RenameResult::NameInUse;
            return result;
        }
        Statement rename(db, "UPDATE WikiPages SET WikiWord=? WHERE wiki_id=?");
        rename.bindText(1, result.newWord);
        rename.bindInt(2, id);
        rename.execute();
        if (db.changes() == 0) {
            result.status = RenameResult::NoSuchPage;
            return result;
        }
        result.rewrittenPages = RewriteLinks(db, PlainWikiLink(oldWord).toUtf8(),
                                             PlainWikiLink(result.newWord).toUtf8());
        transaction.commit();
        result.status = RenameResult::Renamed;
    } catch (const StoreError& error) {
        result.status = RenameResult::Failed;
        result.rewrittenPages = 0;
        result.error = DescribeFailure(error);
    }
    return result;
}

RenameOutcome RenameShownPage(Database& db, const QString& wikiIdText, const QString& wikiWord)
{
    if (IsSpecialPageId(wikiIdText)) {
        ShowMessage(RenameProtectedMessage(wikiWord));
        return RenameOutcome::Protected;
    }
    // Generated listings and a page still being added have no row to rename.
    const int id = StoredPageId(wikiIdText);
    if (id == 0)
        return RenameOutcome::Ignored;

    QString answer;
    const QString prompt = QStringLiteral("Rename \"") + wikiWord + QStringLiteral("\" to");
    if (!InputBox(QStringLiteral("Rename WikiWord"), prompt, answer, kWikiWordMaxLength))
        return RenameOutcome::Cancelled;

    const RenameResult result = RenameWikiPage(db, id, wikiWord, answer);
    switch (result.status) {
    case RenameResult::Renamed:
        return RenameOutcome::Renamed;
    case RenameResult::BlankName:
        ShowMessage(RenameBlankNameMessage());
        return RenameOutcome::BlankName;
    case RenameResult::NameInUse:
        ShowMessage(RenameNameInUseMessage(result.newWord));
        return RenameOutcome::NameInUse;
    case RenameResult::InvalidName:
        ShowMessage(RenameInvalidTitleMessage(result.newWord));
        return RenameOutcome::InvalidName;
    case RenameResult::NoSuchPage:
        // The page on screen was removed meanwhile (by another program):
        // there is nothing to rename.
        return RenameOutcome::Ignored;
    case RenameResult::Failed:
        break;
    }
    ShowMessage(RenameFailedMessage(result.error));
    return RenameOutcome::Failed;
}

}  // namespace quorvel
