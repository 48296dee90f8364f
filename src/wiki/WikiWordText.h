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

// The id a page-id text names when it is a stored page: a positive
// decimal number. 0 for generated listings (negative ids), the empty
// text of a page being added, and anything else.
int StoredPageId(const QString& wikiIdText);

}  // namespace quorvel
