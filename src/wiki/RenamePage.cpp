#include "wiki/RenamePage.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "wiki/IndexBuilding.h"
#include "wiki/LinkTable.h"
#include "wiki/PageDocument.h"
#include "wiki/PageLinks.h"
#include "wiki/PageRows.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QByteArray>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

struct RewrittenLinks {
    int links = 0;
    int pages = 0;
};

// Rewrites the target of every real link that leads to `oldWord` (as the
// link table compares: trimmed, any letter case) to `newName`, keeping
// each link's display text and blanks, in the pages the link table names.
// Works on the UTF-8 text as stored, so it is encoded exactly once; text
// that only looks like a link (preformatted, no-wiki, escaped) is not
// touched, and neither are names that merely contain the old one.
RewrittenLinks RewriteLinks(Database& db, const QString& oldWord, const QString& newName)
{
    const QString oldKey = LinkKey(oldWord);
    const QByteArray newTarget = newName.toUtf8();
    // The new texts are gathered first and written by one statement: the
    // search index's triggers cost far more run statement by statement.
    db.exec("CREATE TEMP TABLE IF NOT EXISTS RenamedText (wiki_id INTEGER PRIMARY KEY, Content TEXT);"
            "DELETE FROM temp.RenamedText;");
    Statement read(db, "SELECT Content FROM WikiPages WHERE wiki_id=?");
    Statement stash(db, "INSERT INTO temp.RenamedText (Content, wiki_id) VALUES (?, ?)");
    RewrittenLinks rewritten;
    for (const qint64 id : IdsOfPagesLinkingTo(db, oldWord)) {
        read.reset();
        read.bindInt(1, std::int32_t(id));
        if (!read.step())
            continue;
        QByteArray content = read.columnUtf8(0);
        const std::vector<WrittenLink> links = PageLinksOf(content);
        int changed = 0;
        // From the end, so the offsets of the links before stay right.
        for (auto link = links.rbegin(); link != links.rend(); ++link) {
            if (link->offset < 0 || LinkKey(link->target) != oldKey)
                continue;
            content.replace(link->offset, link->length, newTarget);
            ++changed;
        }
        if (changed == 0)
            continue;
        stash.reset();
        stash.bindUtf8(1, content);
        stash.bindInt(2, std::int32_t(id));
        stash.execute();
        rewritten.links += changed;
        ++rewritten.pages;
    }
    Statement write(db,
                    "UPDATE WikiPages SET Content = (SELECT Content FROM temp.RenamedText "
                    "WHERE temp.RenamedText.wiki_id = WikiPages.wiki_id) "
                    "WHERE wiki_id IN (SELECT wiki_id FROM temp.RenamedText)");
    write.execute();
    db.exec("DELETE FROM temp.RenamedText");
    // The rewritten pages' rows of the table, committed with them.
    MoveRenamedLinks(db, oldWord, newName);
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
        // Without a table (no window readied one) it is built here, in
        // this transaction: the rename never misses a link.
        if (!LinkTablePresent(db) && !LinkTableReady(BringLinkTableUpToDate(db)))
            throw StoreError("The links to the page could not be read.");
        const RewrittenLinks rewritten = RewriteLinks(db, oldWord, result.newWord);
        transaction.commit();
        result.rewrittenLinks = rewritten.links;
        result.rewrittenPages = rewritten.pages;
        result.status = RenameResult::Renamed;
    } catch (const StoreError& error) {
        result.status = RenameResult::Failed;
        result.rewrittenPages = 0;
        result.rewrittenLinks = 0;
        result.error = DescribeFailure(error);
    }
    return result;
}

RenameOutcome RenameShownPage(Database& db, const QString& wikiIdText, const QString& wikiWord,
                              const std::function<void(std::int32_t)>& showRenamed)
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

    // The links to rewrite are found through the link table: one the wiki
    // lacks is built first, under the progress box. Cancelled, nothing is
    // renamed. A build that failed (a locked file) is tried again by the
    // rename itself, whose failure then names the cause.
    if (PrepareLinkTableWithProgress(db) == IndexBuild::Cancelled) {
        ShowMessage(RenameNotPreparedMessage(wikiWord));
        return RenameOutcome::Cancelled;
    }
    const RenameResult result = RenameWikiPage(db, id, wikiWord, answer);
    switch (result.status) {
    case RenameResult::Renamed:
        if (showRenamed)
            showRenamed(id);
        ShowMessage(RenameDoneMessage(wikiWord, result.newWord, result.rewrittenLinks, result.rewrittenPages));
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
