// The link under the pointer: which stretch of text the viewer colours
// while the pointer rests on a link.
#pragma once

#include <QString>

#include <optional>

class QTextDocument;

namespace quorvel {

// A stretch of the document's text, from `start` up to `end`.
struct TextRun {
    int start = 0;
    int end = 0;
    bool operator==(const TextRun&) const = default;
};

// The run of fragments of the link to `target`, in the block holding
// document position `hit`, that holds the hit: a link whose text changes
// format midway is one run. When the hit is in none, the last run of the
// link in the block; nothing when the block holds no such link.
std::optional<TextRun> LinkRunAround(const QTextDocument& document, int hit, const QString& target);

}  // namespace quorvel
