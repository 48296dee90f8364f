/*
 * Builds the large test pages by repeating one unit of Creole until the text reaches the requested
 * size. Each unit is numbered, so no two units are alike. LargePageKindName gives the word for
 * each kind that goes into the page titles.
 */
#include "LargePages.h"

namespace {

const char* const kSentence =
    "The quick **brown** fox jumps over the //lazy// dog near [[Topic Page 7]] and rests. ";

void AppendParagraph(std::string& text, std::size_t bytes)
{
    // Whole sentences are added until `bytes` more are reached, so a paragraph ends up to one
    // sentence longer.
    const std::size_t end = text.size() + bytes;
    while (text.size() < end)
        text += kSentence;
    text += "\r\n\r\n";
}

void AppendNestedList(std::string& text, int number)
{
    const std::string n = std::to_string(number);
    text += "* first item of list " + n + "\r\n";
    text += "** nested item " + n + ".1\r\n";
    text += "*** deeper item " + n + ".1.1\r\n";
    text += "*** deeper item " + n + ".1.2\r\n";
    text += "** nested item " + n + ".2\r\n";
    text += "* last item of list " + n + "\r\n";
    text += "** nested under the last item " + n + "\r\n";
    text += "*** and deeper still " + n + "\r\n\r\n";
}

}  // namespace

std::string LargePageText(LargePageKind kind, std::size_t bytes)
{
    std::string text;
    // The last unit can carry the text past `bytes`; the extra 4096 leaves room for that
    // overshoot.
    text.reserve(bytes + 4096);
    int number = 0;
    while (text.size() < bytes) {
        ++number;
        switch (kind) {
        case LargePageKind::Plain:
            AppendParagraph(text, 600);
            break;
        case LargePageKind::NestedLists:
            AppendParagraph(text, 1700);
            AppendNestedList(text, number);
            break;
        case LargePageKind::Table: {
            const std::string n = std::to_string(number);
            text += "|row " + n + "|cell two " + n + "|cell three|**four** " + n + "|\r\n";
            break;
        }
        }
    }
    return text;
}

const char* LargePageKindName(LargePageKind kind)
{
    // app_bench builds each large page's title from this name, both when writing the page and when
    // looking it up, so a wiki cached with another name would not be found.
    switch (kind) {
    case LargePageKind::Plain:
        return "plain";
    case LargePageKind::NestedLists:
        return "nested lists";
    case LargePageKind::Table:
        return "table";
    }
    return "";
}
