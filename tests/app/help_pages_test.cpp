// The help pages against the program: every markup example of the markup
// help renders as the help says, and the program help names every menu
// shortcut the main window really has.
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "markup/MarkupEngine.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace quorvel::markup;

namespace quorvel {
namespace {

QString EmbeddedPage(const char* name)
{
    QFile file(QStringLiteral(":/HTML/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString UnescapeHtml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The fragment the engine writes for `markup` as the editor holds it (CR LF
// line ends), without the document's own begin and end, with LF line ends.
QString RenderAsTheWikiDoes(const QString& markup)
{
    QString crlf = markup;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray html;
    const std::int32_t code = ConvertMarkup(crlf.toUtf8(), HtmlOutputFormat(), html);
    EXPECT_EQ(code, 0);
    QString fragment = QString::fromUtf8(html);
    fragment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString begin = QString::fromLatin1(HtmlOutputFormat()->DocumentBegin);
    const QString end = QString::fromLatin1(HtmlOutputFormat()->DocumentEnd).trimmed();
    EXPECT_TRUE(fragment.startsWith(begin)) << fragment.toStdString();
    EXPECT_TRUE(fragment.endsWith(end)) << fragment.toStdString();
    return fragment.mid(begin.size(), fragment.size() - begin.size() - end.size()).trimmed();
}

struct Example {
    QString markup;
    QString shown;  // the HTML the help shows as the result
};

std::vector<Example> MarkupHelpExamples(const QString& page)
{
    const QRegularExpression example(
        QStringLiteral("<pre class=\"markup\">(.*?)</pre></td><td class=\"renders\"[^>]*>(.*?)<!--end-->"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<Example> examples;
    for (const QRegularExpressionMatch& m : example.globalMatch(page))
        examples.push_back({UnescapeHtml(m.captured(1)), m.captured(2).trimmed()});
    return examples;
}

TEST(MarkupHelp, EveryExampleRendersAsTheHelpSays)
{
    const QString page = EmbeddedPage("MARKUP_HTML");
    ASSERT_FALSE(page.isEmpty());
    const std::vector<Example> examples = MarkupHelpExamples(page);
    for (const Example& e : examples) {
        SCOPED_TRACE(e.markup.toStdString());
        EXPECT_EQ(RenderAsTheWikiDoes(e.markup).toStdString(), e.shown.toStdString());
    }
    // Every example block is one the pattern above reads.
    EXPECT_EQ(static_cast<qsizetype>(examples.size()),
              page.count(QStringLiteral("<pre class=\"markup\">")));
    EXPECT_GE(examples.size(), 25u);
}

// The "At a glance" table: each mark it lists, run through the engine,
// makes what the row names (a forced line break is one break, not two).
TEST(MarkupHelp, AtAGlanceMarksMakeWhatTheyName)
{
    const QString page = EmbeddedPage("MARKUP_HTML");
    const qsizetype from = page.indexOf(QStringLiteral("name=\"cheatsheet\""));
    const qsizetype to = page.indexOf(QStringLiteral("</table>"), from);
    ASSERT_GT(from, 0);
    const QString glance = page.mid(from, to - from);
    const struct {
        const char* row;
        const char* made;  // a pattern the rendering of each mark holds once
    } rows[] = {
        {"character styles", "<(b|i)>"}, {"headings", "<h[1-4]>"}, {"lists", "<li>"},
        {"links", "<a href="}, {"pictures", "<img "}, {"tables", "<tr>"},
        {"a horizontal rule", "<hr />"}, {"a forced line break", "<br />"},
        {"text shown as typed", "<p> \\.\\.\\. </p>"}, {"the escape character", "<p>~</p>"},
    };
    const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    const QRegularExpression mark(QStringLiteral("<tt>(.*?)</tt>"));
    int checked = 0;
    for (const QRegularExpressionMatch& r : row.globalMatch(glance)) {
        const auto* known = std::find_if(std::begin(rows), std::end(rows), [&](const auto& k) {
            return r.captured(2) == QLatin1String(k.row);
        });
        ASSERT_NE(known, std::end(rows)) << "a row without an expectation: " << r.captured(2).toStdString();
        const QRegularExpression made(QString::fromLatin1(known->made));
        for (const QRegularExpressionMatch& m : mark.globalMatch(r.captured(1))) {
            const QString typed = UnescapeHtml(m.captured(1));
            const QString html = RenderAsTheWikiDoes(typed);
            EXPECT_EQ(html.count(made), 1) << typed.toStdString() << " gives " << html.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
}

// The results of the examples follow the page style sheet, each rule kept
// to the result cells, so that they look as they do on a page.
TEST(MarkupHelp, ExamplesFollowThePageStyleSheet)
{
    const QString document = QString::fromUtf8(
        BuildPageDocument(HeadingLine(QStringLiteral("Page")), QStringLiteral("9"), QByteArray()));
    const qsizetype open = document.indexOf(QStringLiteral("<style type=\"text/css\">"));
    const qsizetype close = document.indexOf(QStringLiteral("</style>"));
    ASSERT_GT(open, 0);
    const QString pageStyle = document.mid(open, close - open).section(u'>', 1);
    QString helpStyle = EmbeddedPage("MARKUP_HTML").section(QStringLiteral("</style>"), 0, 0);
    helpStyle.remove(QRegularExpression(QStringLiteral("\\s")));
    int rules = 0;
    for (const QString& rule : pageStyle.split(u'}', Qt::SkipEmptyParts)) {
        QStringList selectors = rule.section(u'{', 0, 0).split(u',');
        for (QString& selector : selectors)
            selector = QStringLiteral("td.renders ") + selector.trimmed();
        QString scoped = selectors.join(u',') + u'{' + rule.section(u'{', 1) + u'}';
        scoped.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(helpStyle.contains(scoped)) << scoped.toStdString();
        ++rules;
    }
    EXPECT_GE(rules, 5);
}

// What the reader sees: a nested numbered list counts a., b. as on a page,
// and the example table has one collapsed border and headings on the left.
// The block of the help that holds just `text`: a result, not the markup
// typed for it (which holds more on its line).
QTextCursor ResultBlock(const QTextDocument& help, const QString& text)
{
    for (QTextCursor at = help.find(text); !at.isNull(); at = help.find(text, at))
        if (at.block().text().trimmed() == text)
            return at;
    ADD_FAILURE() << "no result block " << text.toStdString();
    return QTextCursor();
}

TEST(MarkupHelp, ExamplesLookAsOnAPage)
{
    QTextDocument help;
    help.setHtml(EmbeddedPage("MARKUP_HTML"));
    const QTextCursor nested = ResultBlock(help, QStringLiteral("change the text"));
    ASSERT_NE(nested.block().textList(), nullptr);
    EXPECT_EQ(nested.block().textList()->format().style(), QTextListFormat::ListLowerAlpha);
    const QTextCursor outer = ResultBlock(help, QStringLiteral("Open the page"));
    ASSERT_NE(outer.block().textList(), nullptr);
    EXPECT_EQ(outer.block().textList()->format().style(), QTextListFormat::ListDecimal);

    const QTextCursor heading = ResultBlock(help, QStringLiteral("Holds"));
    ASSERT_NE(heading.currentTable(), nullptr);
    EXPECT_TRUE(heading.currentTable()->format().borderCollapse());
    EXPECT_EQ(heading.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(MarkupHelp, HasAnExampleOfEveryConstructTheEngineReads)
{
    const std::vector<Example> examples = MarkupHelpExamples(EmbeddedPage("MARKUP_HTML"));
    const struct {
        const char* construct;
        const char* typed;
    } constructs[] = {
        {"paragraph break", "\n\n"},  {"indent", "\n:: "},       {"heading", "== "},
        {"bullet list", "\n** "},      {"numbered list", "\n## "}, {"term", "; "},
        {"definition", "\n: "},        {"mixed nesting", "*# "},    {"table header", "|="},
        {"table cell", "\n|"},         {"preformatted", "{{{\n"},  {"rule", "\n----\n"},
        {"extension", "<<"},           {"block extension", "<<\n"}, {"bold", "**"},
        {"italic", "//"},              {"monospace", "##"},         {"subscript", ",,"},
        {"superscript", "^^"},         {"underline", "__"},         {"escape", "~*"},
        {"verbatim", "{{{**"},         {"line break", "\\\\"},    {"link", "[["},
        {"link text", "[[Home|"},      {"image", "{{logo.jpg|"},    {"image in link", "|{{"},
    };
    for (const auto& c : constructs) {
        const QString typed = QString::fromLatin1(c.typed);
        const bool shown = std::any_of(examples.begin(), examples.end(),
                                       [&](const Example& e) { return e.markup.contains(typed); });
        EXPECT_TRUE(shown) << c.construct;
    }
}

// Menu items with a shortcut appear in the program help as "Caption
// (Shortcut)", so the help and the window cannot drift apart.
TEST(ProgramHelp, NamesEveryMenuShortcutOfTheMainWindow)
{
    QTextDocument help;
    help.setHtml(EmbeddedPage("HELP_HTML"));
    const QString text = help.toPlainText();
    ASSERT_FALSE(text.isEmpty());

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    TfrmMain window(dir.path() + u'/');
    int shortcuts = 0;
    for (QAction* menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->shortcut().isEmpty())
                continue;
            const QString entry = QStringLiteral("%1 (%2)").arg(
                item->text().remove(u'&'), item->shortcut().toString(QKeySequence::PortableText));
            EXPECT_TRUE(text.contains(entry)) << entry.toStdString();
            ++shortcuts;
        }
    }
    EXPECT_GE(shortcuts, 8);
}

// The keys beside the menus' own, which no menu item shows, are told in
// the help where their buttons are described.
TEST(ProgramHelp, NamesTheKeysThatNoMenuShows)
{
    QTextDocument help;
    help.setHtml(EmbeddedPage("HELP_HTML"));
    const QString text = help.toPlainText();
    for (const char* key : {"Ctrl+S", "Escape", "Alt+Left", "Alt+Right", "Ctrl+Y", "Backspace"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
}

}  // namespace
}  // namespace quorvel
