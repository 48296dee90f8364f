/*
 * Maps each built-in format's name to the function that returns its record; FindOutputFormat looks
 * a name up by exact, case-sensitive comparison, row by row, and calls that row's function only on
 * a match.
 */
#include "markup/FormatTable.h"

#include <cstring>

#include "markup/MarkupEngine.h"

namespace quorvel::markup {

// One row per implemented format.
const FormatTableEntry MarkupFormatTable[] = {
    {"html", HtmlOutputFormat},
    {"text", TextOutputFormat},
    {"compact-text", CompactTextOutputFormat},
    {"xml", XmlOutputFormat},
    {"creole", CreoleOutputFormat},
    {"rtf", RtfOutputFormat},
    {"latex", LatexOutputFormat},
    {"man", ManOutputFormat},
    {"null", NullOutputFormat},
};

const size_t MarkupFormatCount = sizeof(MarkupFormatTable) / sizeof(MarkupFormatTable[0]);

const OutputFormat* FindOutputFormat(const char* name)
{
    for (size_t k = 0; k < MarkupFormatCount; ++k)
        if (std::strcmp(MarkupFormatTable[k].name, name) == 0)
            return MarkupFormatTable[k].function();
    return nullptr;
}

}  // namespace quorvel::markup
