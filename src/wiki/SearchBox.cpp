/*
 * Stateless decisions for the search box: each function turns the typed text, a key or the button
 * state into the step the window takes.
 */
#include "wiki/SearchBox.h"

namespace quorvel {

bool TypingFindsInPage(bool incrementalSearch, bool searchButtonEnabled)
{
    return incrementalSearch || !searchButtonEnabled;
}

HighlightStep HighlightStepFor(const QString& text)
{
    return text.trimmed().isEmpty() ? HighlightStep::RedrawPage : HighlightStep::FindText;
}

bool KeyStartsSearch(QChar key, bool searchButtonEnabled)
{
    return key == u'\r' && searchButtonEnabled;
}

std::optional<QString> SearchRequestText(const QString& boxText)
{
    // For example "  wiki " requests "wiki", and a box of blanks gives nothing.
    const QString trimmed = boxText.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

}  // namespace quorvel
