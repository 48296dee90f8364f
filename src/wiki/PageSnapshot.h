// The page on screen as one value: what the window's id field, title label
// and editor hold, and its mode flags. The window reads it in one place and
// writes it in one place; operations in src/wiki take it instead of
// reaching into widgets, and return what the window is to show or ask.
#pragma once

#include <QString>

namespace quorvel {

struct PageSnapshot {
    // A page id in decimal, a list marker ("-1" search results, "-2" page
    // history, "-3" recent changes), or empty while a new page is added.
    QString wikiId;
    QString title;       // the title label: the page's WikiWord or a list's title
    QString text;        // the editor's markup, line breaks as CR LF
    bool isEditing = false;
    bool historyMode = false;

    bool operator==(const PageSnapshot&) const = default;
};

}  // namespace quorvel
