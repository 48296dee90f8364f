/*
 * Finds the text a hovered link covers: it walks the fragments of the one block holding the hit
 * and joins neighbouring fragments that link to the same target.
 */
#include "app/LinkHover.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace quorvel {

std::optional<TextRun> LinkRunAround(const QTextDocument& document, int hit, const QString& target)
{
    const QTextBlock block = document.findBlock(hit);
    int runStart = -1;
    int runEnd = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const bool inLink = format.isAnchor() && format.anchorHref() == target;
        if (!inLink) {
            // The run's end counts as inside it. E.g. fragments link [10,14), bold link [14,20)
            // and plain [20,30) with hit 16: the plain fragment ends the run {10,20}.
            if (runStart >= 0 && hit >= runStart && hit <= runEnd)
                break;
            runStart = -1;
            continue;
        }
        if (runStart < 0)
            runStart = fragment.position();
        runEnd = fragment.position() + fragment.length();
    }
    if (runStart < 0)
        return std::nullopt;
    return TextRun{runStart, runEnd};
}

}  // namespace quorvel
