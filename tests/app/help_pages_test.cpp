// The help pages against the program: every markup example of the markup
// help renders as the help says, and the program help names every menu
// shortcut the main window really has.
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "markup/MarkupEngine.h"
#include "wiki/MarkupConversion.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace quorvel
