// Markdown notes into Creole: each construct a note tool writes, the
// escaping of text Creole would read as markup, links between notes, and
// the front matter left out. Each result is also converted by the engine,
// so a case shows what the reader of the page will see.
#include "markup/MarkupEngine.h"
#include "wiki/MarkdownToCreole.h"
#include "wiki/MarkupConversion.h"

#include <gtest/gtest.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

std::string Creole(const QByteArray& markdown)
{
    QByteArray creole;
    EXPECT_TRUE(MarkdownToCreole(markdown, creole));
    return creole.toStdString();
}

// The page as the engine shows it, with LF line ends for reading.
std::string Html(const std::string& creole)
{
    QByteArray html;
    EXPECT_EQ(ConvertMarkup(QByteArray::fromStdString(creole), HtmlOutputFormat(), html,
                            OptNoFrame),
              0);
    return html.replace("\r\n", "\n").toStdString();
}

struct MarkdownCase {
    const char* markdown;
    const char* creole;
};

TEST(MarkdownToCreole, EachConstructBecomesItsCreole)
{
    const MarkdownCase cases[] = {
        {"# Title", "= Title =\r\n"},
        {"### Third", "=== Third ===\r\n"},
        {"plain text", "plain text\r\n"},
        {"one\ntwo", "one two\r\n"},
        {"a\n\nb", "a\r\n\r\nb\r\n"},
        {"*em* and **strong** and _em_", "//em// and **strong** and //em//\r\n"},
        {"`a ** b`", "{{{a ** b}}}\r\n"},
        {"- a\n- b", "* a\r\n* b\r\n"},
        {"1. a\n2. b", "# a\r\n# b\r\n"},
        {"- a\n  - b\n    1. c", "* a\r\n** b\r\n**# c\r\n"},
        {"- [ ] todo\n- [x] done", "* [ ] todo\r\n* [x] done\r\n"},
        {"[text](http://example.org)", "[[http://example.org|text]]\r\n"},
        {"<http://example.org>", "[[http://example.org]]\r\n"},
        {"[other](Other%20Note.md)", "[[Other Note|other]]\r\n"},
        {"[Other Note](sub/Other%20Note.md#part)", "[[Other Note]]\r\n"},
        {"[[Wiki Page]]", "[[Wiki Page]]\r\n"},
        {"[[Wiki Page|shown]]", "[[Wiki Page|shown]]\r\n"},
        {"[[Wiki Page#Section]]", "[[Wiki Page]]\r\n"},
        {"![[Other Note]]", "[[Other Note]]\r\n"},
        {"![alt text](pics/a.png)", "{{pics/a.png|alt text}}\r\n"},
        {"![](a.png)", "{{a.png}}\r\n"},
        {"![[photo.jpg]]", "{{photo.jpg}}\r\n"},
        {"```\ncode **x**\n}}} end\n```", "{{{\r\ncode **x**\r\n }}} end\r\n}}}\r\n"},
        {"| a | b |\n|---|---|\n| 1 | 2 |", "|=a|=b\r\n|1|2\r\n"},
        {"> quoted", ": quoted\r\n"},
        {"a\n\n---\n\nb", "a\r\n\r\n----\r\n\r\nb\r\n"},
        {"line  \nbreak", "line \\\\ break\r\n"},
        {"AT&amp;T &lt;tag&gt;", "AT&T <tag>\r\n"},
    };
    for (const MarkdownCase& c : cases)
        EXPECT_EQ(Creole(c.markdown), std::string(c.creole)) << c.markdown;
}

TEST(MarkdownToCreole, TextThatCreoleWouldReadAsMarkupIsEscaped)
{
    const MarkdownCase cases[] = {
        {"a // b", "a ~// b"},
        {"2 ** 3", "2 ~** 3"},
        {"see [[not a link]] here", "see [[not a link]] here"},  // a wiki link in Markdown too
        {"\\[\\[x\\]\\]", "~[[x~]]"},
        {"tilde ~ here", "tilde ~~ here"},
        {"\\# not a heading", "~# not a heading"},
        {"\\* not a list", "~* not a list"},
        {"a | b", "a | b"},
        {"http://example.org/a", "[[http://example.org/a]]"},
        {"x <<ext>> y", "x ~<<ext>> y"},
    };
    for (const MarkdownCase& c : cases)
        EXPECT_EQ(Creole(c.markdown), std::string(c.creole) + "\r\n") << c.markdown;
    // What the reader sees is the text as written in the note.
    EXPECT_EQ(Html(Creole("a // b and 2 ** 3 and \\# x")), "<p>a // b and 2 ** 3 and # x</p>");
    EXPECT_EQ(Html(Creole("| a ~ b |\n|---|\n| x \\| y |")),
              "<table>\n<tr><th>a ~ b</th>\n</tr>\n<tr><td>x | y</td>\n</tr>\n</table>");
}

TEST(MarkdownToCreole, ConvertedNotesShowAsTheirMarkdownWould)
{
    EXPECT_EQ(Html(Creole("# Notes\n\nSee [[Other]] and *this*.")),
              "<h1>Notes</h1>\n<p>See <a href=\"Other\">Other</a> and <i>this</i>.</p>");
    EXPECT_EQ(Html(Creole("- a\n  - b")), "\n<ul>\n  <li>a\n<ul>\n    <li>b</li>\n</ul>\n</li>\n</ul>");
}

TEST(MarkdownToCreole, FrontMatterIsLeftOut)
{
    EXPECT_EQ(WithoutFrontMatter("---\ntitle: x\ntags: [a]\n---\n# Body\n"), "# Body\n");
    EXPECT_EQ(WithoutFrontMatter("---\r\ntitle: x\r\n...\r\nBody"), "Body");
    EXPECT_EQ(WithoutFrontMatter("\xEF\xBB\xBF---\nk: v\n---\nBody"), "Body");
    // A rule at the top with no closing line is text, not front matter.
    EXPECT_EQ(WithoutFrontMatter("---\nNo end"), "---\nNo end");
    EXPECT_EQ(WithoutFrontMatter("Text\n---\nmore\n---\n"), "Text\n---\nmore\n---\n");
}

TEST(MarkdownToCreole, LinksNameNotesByTheirFileName)
{
    const struct {
        const char* href;
        const char* title;
    } cases[] = {
        {"Other%20Note.md", "Other Note"},
        {"folder/Deep Note.MD", "Deep Note"},
        {"Note.md#heading", "Note"},
        {"Bare Name", "Bare Name"},
        {"http://example.org/x.md", ""},
        {"mailto:a@b.c", ""},
        {"#local", ""},
        {"report.pdf", ""},
        {"www.example.org", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoteTitleOfLink(c.href), QString::fromUtf8(c.title)) << c.href;
}

}  // namespace
}  // namespace quorvel
