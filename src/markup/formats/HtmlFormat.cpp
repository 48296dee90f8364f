// The HTML fragment format that the wiki shows.
#include "markup/MarkupEngine.h"

namespace quorvel::markup {

namespace {

// The %%{s>0}...%% parts add an inline font-size only when the size s is above zero. Headings
// scale with s by level: with s = 8, levels 1 to 3 get 24, 16 and 12 pt and deeper levels 10 pt.
// When i is above zero, the heading text is preceded by "i. ". Text and preformatted characters go
// through the same HtmlEscapeTable as targets.
const OutputFormat htmlFormat = {
    .WordSeparator = " ",
    .WrapIndentStep = 2,
    .DocumentBegin = "<html>\n<body>\n",
    .DocumentEnd = "</body>\n</html>\n",
    .MaxHeadingLevel = 4,
    .HeadingBegin = "<h%{l}%%{x} id=\"h%{o}\"%%%%{s>0} style=\"font-size:"
                    "%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}pt\"%%>%%{i>0}%{i}. %%",
    .HeadingEnd = "</h%{l}>\n",
    .ParagraphBegin = "<p%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .ParagraphEnd = "</p>\n",
    .LineBreak = "<br />",
    .PreBegin = "<pre%%{s>0} style=\"font-size:%{s}pt\"%%>\n",
    .PreEnd = "</pre>\n",
    .PreLineBegin = "",
    .PreLineEnd = "\n",
    .BulletListBegin = "\n<ul>\n",
    .BulletListEnd = "</ul>\n",
    .BulletItemBegin = "%%{2*l} %%<li%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .BulletItemEnd = "</li>\n",
    .NumberListBegin = "\n<ol>\n",
    .NumberListEnd = "</ol>\n",
    .NumberItemBegin = "%%{2*l} %%<li%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .NumberItemEnd = "</li>\n",
    .DefListBegin = "\n<dl>\n",
    .DefListEnd = "</dl>\n",
    .TermBegin = "%%{2*l} %%<dt%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .TermEnd = "</dt>\n",
    .DefinitionBegin = "%%{2*l} %%<dd%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .DefinitionEnd = "</dd>\n",
    .IndentBegin = "<div style=\"margin-left:2em%%{s>0}; font-size:%{s}pt%%\">\n",
    .IndentEnd = "</div>\n",
    .IndentParBegin = "%%{2*l} %%<p%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .IndentParEnd = "</p>\n",
    .TableBegin = "<table>\n",
    .TableEnd = "</table>\n",
    .RowBegin = "<tr>",
    .RowEnd = "</tr>\n",
    .HeaderCellBegin = "<th%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .HeaderCellEnd = "</th>\n",
    .CellBegin = "<td%%{s>0} style=\"font-size:%{s}pt\"%%>",
    .CellEnd = "</td>\n",
    .Rule = "<hr />\n",
    .BoldBegin = "<b>",
    .BoldEnd = "</b>",
    .ItalicBegin = "<i>",
    .ItalicEnd = "</i>",
    .UnderlineBegin = "<u>",
    .UnderlineEnd = "</u>",
    .SuperBegin = "<sup>",
    .SuperEnd = "</sup>",
    .SubBegin = "<sub>",
    .SubEnd = "</sub>",
    .MonoBegin = "<tt>",
    .MonoEnd = "</tt>",
    .LinkBegin = "<a href=\"",
    .LinkEnd = "</a>",
    .LinkTextSep = "\">",
    .ImageBegin = "<img src=\"",
    .ImageEnd = "\" />",
    .ImageAltSep = "\" alt=\"",
    // Targets and sources are escaped like text, so that a '"' in a target
    // cannot end the attribute early and the viewer decodes the target as
    // written.
    .VerbatimWriter = EscapeVerbatimWriter,
    .VerbatimWriterData = HtmlEscapeTable,
    .CharWriter = EscapeWriter,
    .CharWriterData = HtmlEscapeTable,
    .PreCharWriter = EscapeWriter,
    .PreCharWriterData = HtmlEscapeTable,
    .WrapColumn = 70,
};

}  // namespace

// The record is a namespace-scope constant, so the pointer stays valid for the program's life and
// every call returns the same address.
const OutputFormat* HtmlOutputFormat()
{
    return &htmlFormat;
}

}  // namespace quorvel::markup
