// Links to pages that do not exist are drawn red with a hover text saying
// that following them creates the page: the marking of the HTML, what the
// viewer draws from it, and the main window's pages.
#include "app/PageViewer.h"
#include "app/ViewerHtml.h"
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/MissingPages.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The character format of the first character of `text` in `document`.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text)
{
    // document.find searches from the start of the document, so the first occurrence of `text` is
    // used; if nothing is found, the failure message names the text.
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    // The QTextCursor constructor takes a non-const document, so the const is cast away; this
    // cursor only moves and reads a format.
    QTextCursor at(const_cast<QTextDocument*>(&document));
    // A cursor's charFormat is the format of the character just before its position, so stepping
    // one past the match start reads the first character of the match and not the one ahead of it.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

bool DrawnAsMissing(const QTextCharFormat& format)
{
    // Only the foreground colour is compared; the tests that care about the hover text check
    // toolTip() on their own.
    return format.foreground().color() == QColor(kMissingLinkColour);
}

TEST(MissingLinkHtmlTest, OnlyLinksToMissingPagesAreMarked)
{
    // Any href beginning with "No" counts as missing, and the hint puts the href in angle
    // brackets, so each expected title shows those brackets written as entities.
    const auto missing = [](const QString& href) { return href.startsWith(u"No"); };
    const auto hint = [](const QString& href) { return QStringLiteral("make <%1>").arg(href); };
    // The third case shows the href being decoded before the hint sees it and escaped again
    // afterwards: "No &amp; Yes" becomes "No & Yes", the hint gives "make <No & Yes>", and the
    // title holds "make &lt;No &amp; Yes&gt;". Were the raw value passed on, the title would read
    // "&amp;amp;".
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {R"(<a href="Home">Home</a>)", R"(<a href="Home">Home</a>)"},
        {R"(<a href="Nowhere">x</a>)",
         R"(<a href="Nowhere" style="color:#ba0000" title="make &lt;Nowhere&gt;">x</a>)"},
        {R"(<A HREF='No &amp; Yes'>x</A>)",
         R"(<A HREF='No &amp; Yes' style="color:#ba0000" title="make &lt;No &amp; Yes&gt;">x</A>)"},
        {R"(<a name="Nowhere"></a>)", R"(<a name="Nowhere"></a>)"},  // no link
        {R"(<abbr href="Nowhere">)", R"(<abbr href="Nowhere">)"},
    };
    // The added style and title are always double-quoted, while the tag and its existing
    // attributes keep their case and quoting; an anchor with only a name and a tag other than a
    // that has an href are left alone.
    for (const auto& c : cases)
        EXPECT_EQ(MarkMissingPageLinks(QString::fromUtf8(c.html), missing, hint),
                  QString::fromUtf8(c.expected))
            << c.html;
}

TEST(MissingLinkHtmlTest, EachTargetIsAskedOnce)
{
    QStringList asked;
    QString html;
    // There are fifty links but only five targets, Page0 to Page4, each of them appearing ten
    // times.
    for (int i = 0; i < 50; ++i)
        html += QStringLiteral(R"(<a href="Page%1">p</a> )").arg(i % 5);
    const QString marked = MarkMissingPageLinks(
        html,
        [&asked](const QString& href) {
            asked << href;
            return href == u"Page3";
        },
        [](const QString&) { return QStringLiteral("hint"); });
    // The check runs once for each distinct href and not once for each link.
    EXPECT_EQ(asked.size(), 5);
    // Page3 is the link for i = 3, 8, ..., 48, which makes ten links, and every one of them gets
    // the style even though its target was asked about only once.
    EXPECT_EQ(marked.count(QStringLiteral("color:#ba0000")), 10);
}

TEST(MissingLinkViewerTest, AMissingLinkIsRedWithItsHintAndStillReportsItsTarget)
{
    PageViewer viewer;
    viewer.resize(640, 480);
    viewer.show();
    QStringList clicks;
    QObject::connect(&viewer, &PageViewer::HotSpotClick, &viewer,
                     [&clicks](const QString& target, bool*) { clicks << target; });
    // The second argument is the missing-page check; the viewer marks links with it while it reads
    // the HTML.
    viewer.LoadFromBuffer(R"(<html><body><p><a href="Nowhere">gone</a> and <a href="Home">here</a></p></body></html>)",
                          [](const QString& href) { return href == u"Nowhere"; });

    const QTextCharFormat gone = FormatOf(*viewer.document(), QStringLiteral("gone"));
    EXPECT_TRUE(DrawnAsMissing(gone));
    EXPECT_EQ(gone.toolTip(), MissingPageLinkHint(QStringLiteral("Nowhere")));
    // Marking changes only the colour and the tooltip, and the anchor keeps its href.
    EXPECT_EQ(gone.anchorHref(), QStringLiteral("Nowhere"));
    const QTextCharFormat here = FormatOf(*viewer.document(), QStringLiteral("here"));
    EXPECT_FALSE(DrawnAsMissing(here));
    EXPECT_TRUE(here.toolTip().isEmpty());

    // Without a check nothing is marked.
    viewer.LoadFromBuffer(R"(<html><body><a href="Nowhere">gone</a></body></html>)");
    EXPECT_FALSE(DrawnAsMissing(FormatOf(*viewer.document(), QStringLiteral("gone"))));
}

TEST(MissingLinkViewerTest, PointerRestingOnAMissingLinkShowsItsHint)
{
    PageViewer viewer;
    viewer.resize(640, 480);
    viewer.show();
    viewer.LoadFromBuffer(R"(<html><body><p><a href="Nowhere">gone</a></p></body></html>)",
                          [](const QString&) { return true; });
    const QTextCursor found = viewer.document()->find(QStringLiteral("gone"));
    QTextCursor at(viewer.document());
    at.setPosition(found.selectionStart() + 1);
    // The centre of the cursor rectangle one character into "gone" lies on the link's glyphs, in
    // viewport coordinates.
    const QPoint pos = viewer.cursorRect(at).center();
    QHelpEvent event(QEvent::ToolTip, pos, viewer.viewport()->mapToGlobal(pos));
    // The help event goes to the viewport, because that is the widget the text is drawn on and the
    // one that gets pointer events; its global position is mapped from the same point.
    QApplication::sendEvent(viewer.viewport(), &event);
    EXPECT_EQ(QToolTip::text(), MissingPageLinkHint(QStringLiteral("Nowhere")));
    // The tooltip is hidden again so that it does not carry into later tests.
    QToolTip::hideText();
}

// Members are built in the order they are declared, so the prompter exists before `installed`
// installs it, and they are torn down in reverse.
class MissingLinkWindowTest : public ::testing::Test {
protected:
    test::WikiFile wiki{test::WikiFile::Start::Template};
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
};

TEST_F(MissingLinkWindowTest, APageShowsWhichOfItsWikiLinksLeadNowhere)
{
    // Only "No Such Page" names a missing wiki page. The links to home, to a web address and to a
    // file, and the text inside {{{ }}}, are not reported as missing.
    wiki.add(test::PageSeed(
                 QStringLiteral("Link Mix"),
                 QStringLiteral("[[home|Back home]] [[No Such Page|Dream]] [[http://example.org|Web]] "
                                "[[Missing.pdf|Paper]] {{{[[Not a link]]}}}"))
                 .withId(40));
    TfrmMain window(wiki.folder());
    window.show();
    // The pending events are processed so that the window is fully shown before a page is
    // retrieved into it.
    QApplication::processEvents();
    window.RetrieveById(40);
    const QTextDocument& shown = *window.NewHtmlOutput->document();
    EXPECT_TRUE(DrawnAsMissing(FormatOf(shown, QStringLiteral("Dream"))));
    EXPECT_EQ(FormatOf(shown, QStringLiteral("Dream")).toolTip(),
              MissingPageLinkHint(QStringLiteral("No Such Page")));
    for (const char* fine : {"Back home", "Web", "Paper", "Not a link"})
        EXPECT_FALSE(DrawnAsMissing(FormatOf(shown, QString::fromUtf8(fine)))) << fine;

    // Once the page exists, the link is drawn as any other.
    wiki.add(test::PageSeed(QStringLiteral("no such page"), QStringLiteral("now here")).withId(41));
    window.RetrieveById(40);
    EXPECT_FALSE(DrawnAsMissing(FormatOf(*window.NewHtmlOutput->document(), QStringLiteral("Dream"))));
}

TEST_F(MissingLinkWindowTest, ALongPagesLinksFarPastItsFirstScreenAreDrawnAsOnAShortPage)
{
    // Read in behind its first screen: the links further down are checked
    // on the reading thread, on a connection of the reader's own.
    QString text;
    // Three thousand paragraphs make the page long enough that only its start is shown at first,
    // and the rest is read in behind it.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("Line %1 of a long page, linking [[home|Home %1]].\r\n\r\n").arg(i);
    text += QStringLiteral("At the end: [[No Such Page|Dream]] and [[home|Back home]].");
    wiki.add(test::PageSeed(QStringLiteral("Long Page"), text).withId(40));
    TfrmMain window(wiki.folder());
    window.show();
    QApplication::processEvents();
    window.RetrieveById(40);
    // The page must still be loading here; otherwise the test would not exercise the reading
    // thread.
    ASSERT_TRUE(window.NewHtmlOutput->IsLoading());
    // The end of the page, and with it the missing link, is not in the shown document yet.
    EXPECT_FALSE(window.NewHtmlOutput->document()->toPlainText().contains(QStringLiteral("Dream")));
    window.NewHtmlOutput->FinishLoading();
    const QTextDocument& shown = *window.NewHtmlOutput->document();
    EXPECT_TRUE(DrawnAsMissing(FormatOf(shown, QStringLiteral("Dream"))));
    EXPECT_EQ(FormatOf(shown, QStringLiteral("Dream")).toolTip(),
              MissingPageLinkHint(QStringLiteral("No Such Page")));
    EXPECT_FALSE(DrawnAsMissing(FormatOf(shown, QStringLiteral("Back home"))));
    // The last of the home links, far down the page, must not be marked by mistake.
    EXPECT_FALSE(DrawnAsMissing(FormatOf(shown, QStringLiteral("Home 2999"))));
}

}  // namespace
}  // namespace quorvel
