// Renaming the page on screen: a new title for its row and every link to its
// old title rewritten in all pages, in one transaction.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace quorvel {

class Database;

struct RenameResult {
    enum Status {
        Renamed,    // title changed, links rewritten, committed
        BlankName,  // the new name trims to nothing; nothing changed
        NameInUse,  // a page (this one included) has the name; nothing changed
        InvalidName, // the name cannot be written inside a link; nothing changed
        NoSuchPage, // no row has the id; nothing changed
        Failed,     // a database error; rolled back, `error` says why
    };
    Status status = Failed;
    QString newWord;          // the trimmed name, as stored and linked
    int rewrittenPages = 0;   // pages whose text changed
    int rewrittenLinks = 0;   // links rewritten in them
    QString error;            // when Failed: the cause and the database's message
};

// Gives page `id` the title `newWord` (trimmed of blanks and control
// characters) and rewrites every real link that leads to the old title, as
// a link lookup finds it ("[[Old]]", "[[old]]", "[[ Old |text]]"), to the
// new name: only the target changes, display text and blanks stay. Text
// that only looks like a link (preformatted, no-wiki, escaped) and other
// names merely holding the old one stay as they are. Only the pages the
// link table names are read. No history row is written and no update
// stamp changes. A name is in use when a page holds it exactly (this
// page's own present name included) or when a link written with it would
// lead to another page (the same letters in another case): a page's own
// name in other letter case is free. Everything runs in one transaction:
// any error leaves the file as it was.
RenameResult RenameWikiPage(Database& db, std::int32_t id, const QString& oldWord,
                            const QString& newWord);

// What the rename command did, for the window to follow up.
enum class RenameOutcome {
    Ignored,    // no stored page on screen (a listing, a page being added)
    Protected,  // Home, Sandbox or What's New: the warning was shown
    Cancelled,  // the input box was cancelled
    BlankName,  // the answer held no name: the warning was shown
    NameInUse,  // the error was shown
    InvalidName, // the name cannot be linked: the error was shown
    Failed,     // rolled back; the error with the database's text was shown
    Renamed,    // the window shows the page again by its id
};

// The whole rename command for the page on screen (its page-id text and
// the title the window shows): refuses the special pages, asks for the new
// name, renames and reports every refusal and failure, all through the
// current prompter. Once renamed, `showRenamed` (when given) shows the page
// again by its id, and then the confirmation says how many links in how
// many pages were rewritten.
RenameOutcome RenameShownPage(Database& db, const QString& wikiIdText, const QString& wikiWord,
                              const std::function<void(std::int32_t)>& showRenamed = {});

}  // namespace quorvel
