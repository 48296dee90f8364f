// A name the user typed for a page, made fit for storing and for links.
#pragma once

#include <QString>

namespace quorvel {

// Longest name the rename and go-to input boxes take.
constexpr int kWikiWordMaxLength = 100;

// `name` without blanks and control characters at either end (spaces, tabs,
// line breaks, no-break spaces, C0 and C1 controls). Typed names are stored
// and written into links in this form, so that a link finds its page.
QString TrimWikiWord(const QString& name);

// The plain link to a page: "[[" + the trimmed name + "]]".
QString PlainWikiLink(const QString& name);

// True when `title` can be written inside a link and found through it: it
// holds none of "[[", "]]", "|", "{{", "}}", no line break and no other
// control character. Pages are created and renamed only with such titles.
bool IsLinkableTitle(const QString& title);

// `title` as plain listing text that no markup can come out of: every
// character but letters, digits and blanks escaped with "~", control
// characters shown as U+FFFD. For titles that cannot be linked.
QString EscapedTitleText(const QString& title);

// A title in a generated listing: the link "[[title]]" (or with `label`
// after "|") when it can be linked, else the escaped plain text.
QString ListingTitleLink(const QString& title, const QString& label = {});

// The id a page-id text names when it is a stored page: a positive
// decimal number. 0 for generated listings (negative ids), the empty
// text of a page being added, and anything else.
int StoredPageId(const QString& wikiIdText);

}  // namespace quorvel
