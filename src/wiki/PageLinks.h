// The links from one page to other wiki pages, read by the markup engine
// exactly as the window reads them when it shows the page: links inside
// preformatted or no-wiki text, escaped brackets and picture text are no
// links, so they are never collected. The engine hands every link target
// to its format's target writer; a format that writes nothing but records
// each target and where it stands in the text does the collecting.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace quorvel {

struct WrittenLink {
    QString target;     // as the window follows it (wrapped line ends undone)
    qsizetype offset;   // byte offset of the target in the page text; -1 when
                        // it does not stand there as written (made by markup)
    qsizetype length;   // its length in bytes
};

// The links to wiki pages (no web addresses, documents or in-page anchors)
// in the UTF-8 page text, in text order. Empty when the engine cannot read
// the text (it is then shown as an error, with no links either).
std::vector<WrittenLink> PageLinksOf(const QByteArray& text);

// What a link target and a title are compared by: trimmed of blanks and
// control characters, case folded for every script (store/FoldedCase), so
// "[[ωμέγα]]" and "[[Ωμέγα]]" both lead to the page "Ωμέγα".
QString LinkKey(const QString& targetOrTitle);

}  // namespace quorvel
