// Plain text: the format RenderMarkup falls back to when it gets none.
// Headings are indented by 4 - level and numbered when numbering is on,
// blocks are separated by blank lines, items are indented by level with
// "- " or their number, table cells are separated by tabs and rules are ten
// dashes.
#include "markup/MarkupEngine.h"

namespace quorvel::markup {

namespace {

const OutputFormat textFormat = {
    .WordSeparator = " ",
    .WrapIndentStep = 3,
    .DefaultFontSize = 10,
    .MaxHeadingLevel = 4,
    .HeadingBegin = "%%{4-l} %%%%{i>0}%{i}. %%",
    .HeadingEnd = "\n\n",
    .ParagraphEnd = "\n\n",
    .LineBreak = "\n",
    .PreEnd = "\n",
    .PreLineEnd = "\n",
    // Each item ends before a deeper list begins, so every item has a line
    // of its own.
    .NestListsInItems = 0,
    .BulletListEnd = "%%{l=1}\n%%",
    .BulletItemBegin = "%%{3*l-2} %%- ",
    .BulletItemEnd = "\n",
    .NumberListEnd = "%%{l=1}\n%%",
    .NumberItemBegin = "%%{3*l-3} %%%{i}. ",
    .NumberItemEnd = "\n",
    .DefListEnd = "%%{l=1}\n%%",
    .TermBegin = "%%{3*l-3} %%",
    .TermEnd = "\n",
    .DefinitionBegin = "%%{3*l} %%",
    .DefinitionEnd = "\n",
    .IndentEnd = "%%{l=1}\n%%",
    .IndentParBegin = "%%{3*l} %%",
    .IndentParEnd = "\n",
    .TableEnd = "\n",
    .RowEnd = "\n",
    .HeaderCellEnd = "\t",
    .CellEnd = "\t",
    .Rule = "----------\n\n",
    // No link or image templates: only a link's text and an image's
    // alternative text are written.
    .WrapColumn = 70,
};

}  // namespace

const OutputFormat* TextOutputFormat()
{
    return &textFormat;
}

}  // namespace quorvel::markup
