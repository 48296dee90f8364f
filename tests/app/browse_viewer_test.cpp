// The page viewer: raw link targets, hover, the form-control button, find,
// relative pictures, key release and in-page anchors.
#include "app/PageViewer.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Fixture with a shown 640×480 viewer that records every signal it emits in arrival order, so
// tests can assert both how many signals came and what they carried.
class ViewerTest : public ::testing::Test {
protected:
    // The lambdas use the viewer as their context object, so they disconnect when the viewer is
    // destroyed. The click handler writes markHandled back through the bool pointer; this is how a
    // test decides whether the viewer's own follow-up (such as scrolling to an in-page anchor)
    // runs.
    void SetUp() override
    {
        viewer.resize(640, 480);
        // Showing the widget gives the document a real layout, so cursorRect positions and the
        // button's visibility and geometry mean something.
        viewer.show();
        QObject::connect(&viewer, &PageViewer::HotSpotClick, &viewer,
                         [this](const QString& target, bool* handled) {
                             clicks.push_back(target);
                             *handled = markHandled;
                         });
        QObject::connect(&viewer, &PageViewer::HotSpotCovered, &viewer,
                         [this](const QString& target) { covered.push_back(target); });
        QObject::connect(&viewer, &PageViewer::ObjectClick, &viewer,
                         [this](QObject* control, const QString& value) {
                             objects.push_back(control);
                             objectValues.push_back(value);
                         });
        QObject::connect(&viewer, &PageViewer::KeyUp, &viewer,
                         [this](int key, Qt::KeyboardModifiers) { keys.push_back(key); });
    }

    // Loads the markup and then drains the event queue, so pending layout and placement of form
    // controls finish before a test measures positions.
    void Load(const QByteArray& html)
    {
        viewer.LoadFromBuffer(html);
        QApplication::processEvents();
    }

    // Viewport point in the middle of the first occurrence of `text`.
    QPoint PointOf(const QString& text)
    {
        // QTextDocument::find without flags matches case-insensitively from the start, so only the
        // first occurrence is used.
        const QTextCursor found = viewer.document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle(viewer.document());
        // Aims at the middle of the match rather than its edge. For "first" at positions 0–5 this
        // gives position 2, which lies inside the link and not on its border.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        // cursorRect is in viewport coordinates, which is where the mouse events below are
        // delivered.
        const QRect r = viewer.cursorRect(middle);
        return r.center();
    }

    // Builds a mouse event for the viewport. Only a press reports the button as held. A release
    // holds no button, and a move names no triggering button, as a real pointer would.
    void SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, pos, viewer.viewport()->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                          Qt::NoModifier);
        // Sent to the viewport, not the viewer, because the scroll area receives mouse input on
        // its viewport.
        QApplication::sendEvent(viewer.viewport(), &event);
    }

    // Press and release at the same point, so both land on the same anchor.
    void Click(QPoint pos)
    {
        SendMouse(QEvent::MouseButtonPress, pos);
        SendMouse(QEvent::MouseButtonRelease, pos);
    }

    PageViewer viewer;
    // Answer handed back to the viewer on each HotSpotClick.
    bool markHandled = false;
    std::vector<QString> clicks;
    std::vector<QString> covered;
    std::vector<QObject*> objects;
    std::vector<QString> objectValues;
    std::vector<int> keys;
};

// The href reaches the signal as written in the markup. Entities are decoded once (&amp; becomes
// &), but CR LF and indentation stay, percent sequences such as %20 are not decoded, and the
// upper-case extension is kept.
TEST_F(ViewerTest, LinkClickReportsTheHrefAsWritten)
{
    Load("<html><body><p><a href=\"a&amp;b c\">first</a></p>"
         "<p><a href=\"My Page\r\n  Name\">second</a></p>"
         "<p><a href=\"caf\xc3\xa9 %20 x\">third</a></p>"
         "<p><a href=\"Manual.PDF\">fourth</a></p></body></html>");
    Click(PointOf("first"));
    Click(PointOf("second"));
    Click(PointOf("third"));
    Click(PointOf("fourth"));
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0], "a&b c");
    EXPECT_EQ(clicks[1], "My Page\r\n  Name");
    EXPECT_EQ(clicks[2], QString::fromUtf8("caf\xc3\xa9 %20 x"));
    EXPECT_EQ(clicks[3], "Manual.PDF");
}

// Tab moves focus onto the only link and Return activates it. Keyboard activation reports the same
// entity-decoded href as a click.
TEST_F(ViewerTest, KeyboardActivationReportsTheHrefAsWritten)
{
    Load("<p>text <a href=\"Caf\xc3\xa9 &amp; Co\">the link</a></p>");
    viewer.setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &tab);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &enter);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], QString::fromUtf8("Caf\xc3\xa9 & Co"));
}

// A click on plain text in the same paragraph as a link must not emit HotSpotClick.
TEST_F(ViewerTest, ClickOutsideALinkReportsNothing)
{
    Load("<p>plain words <a href=\"Target\">link</a></p>");
    Click(PointOf("plain"));
    EXPECT_TRUE(clicks.empty());
}

// HotSpotCovered fires only when the link under the pointer changes. The second move stays on the
// same link and adds nothing, so only two entries arrive: the target, then an empty string on
// leaving.
TEST_F(ViewerTest, PointerOverALinkAndOffIt)
{
    Load("<p>before <a href=\"Some Page\">the link</a> after</p><p>more</p>");
    SendMouse(QEvent::MouseMove, PointOf("the link"));
    SendMouse(QEvent::MouseMove, PointOf("the link") + QPoint(1, 0));
    SendMouse(QEvent::MouseMove, PointOf("more"));
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_EQ(covered[0], "Some Page");
    EXPECT_EQ(covered[1], "");

    // Moving back over the link re-establishes the hover, so the highlight and the Leave handling
    // can be checked.
    SendMouse(QEvent::MouseMove, PointOf("the link"));
    EXPECT_EQ(viewer.HoveredLink(), "Some Page");
    // The link under the pointer turns teal.
    ASSERT_EQ(viewer.extraSelections().size(), 1);
    // The hover highlight is a single extra selection covering exactly the anchor text, with
    // foreground RGB (0,128,128).
    EXPECT_EQ(viewer.extraSelections()[0].format.foreground().color(), QColor(0, 128, 128));
    EXPECT_EQ(viewer.extraSelections()[0].cursor.selectedText(), "the link");
    // A Leave event sent to the viewer clears the hover: it reports an empty target and removes
    // the highlight.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&viewer, &leave);
    EXPECT_EQ(covered.back(), "");
    EXPECT_TRUE(viewer.extraSelections().isEmpty());
}

// An input of type button becomes a real QPushButton child of the viewport, laid out where the
// markup puts it. Its value keeps its surrounding spaces, and clicking it emits ObjectClick with
// the button and its OnClick value.
TEST_F(ViewerTest, ButtonInputIsAClickablePushButton)
{
    Load("<html><body><H1>What's New</H1><p>This is a log.</p><p align=\"center\"><input "
         "type=\"button\" value=\" Add New Entry \" OnClick=\"display\"></p><HR>"
         "<p>after the button</p></body></html>");
    const std::vector<QPushButton*> buttons = viewer.FormControls();
    ASSERT_EQ(buttons.size(), 1u);
    QPushButton* button = buttons[0];
    EXPECT_EQ(button->text(), " Add New Entry ");
    EXPECT_TRUE(button->isVisible());
    // Parenting to the viewport keeps the button in the same coordinates as the text it sits
    // among.
    EXPECT_EQ(button->parentWidget(), viewer.viewport());
    // Between the paragraph above and the text below, inside the viewport.
    EXPECT_GT(button->y(), PointOf("This is a log").y());
    EXPECT_LT(button->geometry().bottom(), PointOf("after the button").y());
    EXPECT_TRUE(viewer.viewport()->rect().contains(button->geometry()));
    // The markup of the input is not shown as text.
    EXPECT_FALSE(viewer.toPlainText().contains("input"));

    button->click();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], button);
    EXPECT_EQ(objectValues[0], "display");

    // A new document drops the old button.
    Load("<p>no controls</p>");
    EXPECT_TRUE(viewer.FormControls().empty());
}

// The ObjectClick slot replaces the document while the button's own click is still running, so the
// button cannot be destroyed at once.
TEST_F(ViewerTest, AButtonMayLoadTheNextDocument)
{
    Load("<p><input type=\"button\" value=\"Next\" OnClick=\"display\"></p>");
    QObject::connect(&viewer, &PageViewer::ObjectClick, &viewer,
                     [this] { viewer.LoadFromBuffer("<p>next page</p>"); });
    viewer.FormControls().at(0)->click();
    QApplication::processEvents();
    // Flushes pending deferred deletions, so a button removed with deleteLater is really gone
    // before the child list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer.toPlainText(), "next page");
    EXPECT_TRUE(viewer.FormControls().empty());
    EXPECT_TRUE(viewer.viewport()->findChildren<QPushButton*>().isEmpty());
}

// Two hundred filler paragraphs give the scroll bar enough range for a step of 40. The button must
// move by exactly the scrolled amount.
TEST_F(ViewerTest, ButtonFollowsScrolling)
{
    QByteArray html = "<p align=\"center\"><input type=\"button\" value=\"Go\" OnClick=\"x\"></p>";
    for (int i = 0; i < 200; ++i)
        html += "<p>filler line</p>";
    Load(html);
    QPushButton* button = viewer.FormControls().at(0);
    const int before = button->y();
    viewer.verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    EXPECT_EQ(button->y(), before - 40);
}

// Search ignores case by default and each call starts from the current selection. The third call
// finds nothing after the second match, returns false and leaves the selection where it was (no
// wrap to the top). An empty pattern always fails.
TEST_F(ViewerTest, FindsForwardIgnoringCaseWithoutWrapping)
{
    Load("<p>alpha beta</p><p>gamma ALPHA</p>");
    EXPECT_TRUE(viewer.FindForward("Alpha"));
    EXPECT_EQ(viewer.SelectedText(), "alpha");
    const int first = viewer.textCursor().selectionStart();
    EXPECT_TRUE(viewer.FindForward("Alpha"));
    EXPECT_EQ(viewer.SelectedText(), "ALPHA");
    EXPECT_GT(viewer.textCursor().selectionStart(), first);
    const int second = viewer.textCursor().selectionStart();
    EXPECT_FALSE(viewer.FindForward("Alpha"));
    EXPECT_EQ(viewer.textCursor().selectionStart(), second);
    EXPECT_FALSE(viewer.FindForward(""));
}

// With case matching on, "alpha" in the first paragraph is skipped for "ALPHA". "alpha beta" takes
// positions 0–9 and the block break takes 10, so the match must start past 6.
TEST_F(ViewerTest, MatchCaseSkipsOtherCapitals)
{
    Load("<p>alpha beta</p><p>gamma ALPHA</p>");
    // From the top: the lower-case word comes first but does not match.
    EXPECT_TRUE(viewer.FindForward("ALPHA", true));
    EXPECT_EQ(viewer.SelectedText(), "ALPHA");
    EXPECT_GT(viewer.textCursor().selectionStart(), 6);
    viewer.moveCursor(QTextCursor::Start);
    // A failed case-sensitive search from the start leaves no selection.
    EXPECT_FALSE(viewer.FindForward("Alpha", true));
    EXPECT_FALSE(viewer.textCursor().hasSelection());
    EXPECT_TRUE(viewer.FindForward("alpha", true));
    EXPECT_EQ(viewer.textCursor().selectionStart(), 0);
}

// Three hundred filler paragraphs push the match below the visible area. A successful find must
// scroll to it, and the upper-case pattern also checks case-insensitive matching.
TEST_F(ViewerTest, FindScrollsTheMatchIntoView)
{
    QByteArray html;
    for (int i = 0; i < 300; ++i)
        html += "<p>filler</p>";
    html += "<p>needle</p>";
    Load(html);
    EXPECT_EQ(viewer.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer.FindForward("NEEDLE"));
    EXPECT_GT(viewer.verticalScrollBar()->value(), 0);
}

// SelectedText joins paragraphs with CR LF, whereas QTextCursor::selectedText separates blocks
// with U+2029.
TEST_F(ViewerTest, SelectedTextUsesCrLf)
{
    Load("<p>one</p><p>two</p>");
    QTextCursor all(viewer.document());
    all.select(QTextCursor::Document);
    viewer.setTextCursor(all);
    EXPECT_EQ(viewer.SelectedText(), "one\r\ntwo");
}

// A relative SRC is read from the server root, which is given with a trailing slash. The loaded
// image is registered under the SRC exactly as written, so it can be looked up by "logo.jpg".
TEST_F(ViewerTest, RelativePicturesResolveAgainstTheServerRoot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.filePath("logo.jpg"), "JPG"));

    viewer.SetServerRoot(folder.path() + "/");
    Load("<H1>Home</H1><IMG SRC=\"logo.jpg\" BORDER=\"0\" ALIGN=\"right\"><p>x</p>");
    const QVariant picture = viewer.document()->resource(QTextDocument::ImageResource,
                                                         QUrl("logo.jpg"));
    const QImage image = picture.value<QImage>();
    EXPECT_EQ(image.size(), QSize(64, 64));

    // With the root pointing at a folder that does not exist, the same SRC yields no image. The
    // image is resolved again on each load, so a picture from the previous page does not linger.
    viewer.SetServerRoot(folder.filePath("elsewhere") + "/");
    Load("<IMG SRC=\"logo.jpg\"><p>y</p>");
    EXPECT_TRUE(viewer.document()->resource(QTextDocument::ImageResource, QUrl("logo.jpg"))
                    .value<QImage>()
                    .isNull());
}

// A picture that cannot be shown is replaced by its alt text, with entities decoded. This holds
// both for a missing local file and for a remote http URL. A picture that loads shows no alt text.
TEST_F(ViewerTest, MissingPictureShowsItsAlternativeText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(folder.filePath("logo.jpg"), "JPG"));
    viewer.SetServerRoot(folder.path() + "/");
    Load("<p>A <img src=\"gone.png\" alt=\"the lost &amp; found map\"> and "
         "<img src=\"logo.jpg\" alt=\"our logo\"> and <img src=\"http://example.org/x.png\" "
         "alt=\"web picture\"> and <img src=\"nothing.png\"> end</p>");
    const QString text = viewer.toPlainText();
    EXPECT_TRUE(text.contains("the lost & found map")) << text.toStdString();
    EXPECT_TRUE(text.contains("web picture")) << text.toStdString();
    EXPECT_FALSE(text.contains("our logo"));  // shown as the picture itself
    EXPECT_FALSE(viewer.document()
                     ->resource(QTextDocument::ImageResource, QUrl("logo.jpg"))
                     .value<QImage>()
                     .isNull());
}

// An html/body pair nested inside the body adds no blocks of its own, and the head's style sheet
// still colours the H1.
TEST_F(ViewerTest, NestedDocumentShowsAsOnePage)
{
    Load("<html><head><title>=T=\r\n</title><style type=\"text/css\">h1{color: blue}</style>"
         "</head><body><H1>Home</H1><html>\r\n<body>\r\n<p>inner text</p>\r\n</body>\r\n"
         "</html></body></html>");
    // The inner html and body add no blocks of their own.
    QStringList lines;
    // Blank and whitespace-only lines are dropped, so only the text-bearing blocks are compared.
    for (const QString& line : viewer.toPlainText().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    EXPECT_EQ(lines, (QStringList{"Home", "inner text"}));
    const QTextCursor heading = viewer.document()->find("Home");
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(Qt::blue));
}

// The line break right after <pre> is dropped, so the block begins with the first real line. Runs
// of spaces are kept, and the preformatted block uses Courier New.
TEST_F(ViewerTest, PreformattedTextStartsWithItsFirstLine)
{
    Load("<p>before</p><pre>\r\nfirst   line\r\nsecond\r\n</pre>");
    const QTextBlock pre = viewer.document()->find("first").block();
    EXPECT_EQ(pre.text(), "first   line");
    EXPECT_EQ(pre.previous().text(), "before");
    EXPECT_EQ(pre.charFormat().fontFamilies().toStringList().value(0), "Courier New");
}

// A list nested in an item continues that item without vertical space: the outer item has no
// bottom margin and the inner one no top margin.
TEST_F(ViewerTest, NestedListFollowsItsItemWithoutAGap)
{
    Load("<ul>\r\n  <li>outer\r\n<ul>\r\n    <li>inner</li>\r\n</ul>\r\n</li>\r\n</ul>"
         "<p>after</p>");
    const QTextBlock outer = viewer.document()->find("outer").block();
    const QTextBlock inner = viewer.document()->find("inner").block();
    EXPECT_EQ(outer.blockFormat().bottomMargin(), 0);
    EXPECT_EQ(inner.blockFormat().topMargin(), 0);
    // The gap below the list stays, now below its nested list.
    EXPECT_GT(inner.blockFormat().bottomMargin(), 0);
}

// An auto-repeated Backspace release (the final argument true) is not reported. A genuine release
// is reported even with Shift held.
TEST_F(ViewerTest, BackspaceReleaseIsReported)
{
    Load("<p>x</p>");
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&viewer, &repeated);
    EXPECT_TRUE(keys.empty());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::ShiftModifier);
    QApplication::sendEvent(&viewer, &release);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], Qt::Key_Backspace);
}

// An in-page anchor is reported as "#far" on every click. Only when the handler leaves handled
// false does the viewer scroll to the element with that id itself.
TEST_F(ViewerTest, UnhandledInPageAnchorScrollsToIt)
{
    QByteArray html = "<p><a href=\"#far\">jump</a></p>";
    for (int i = 0; i < 300; ++i)
        html += "<p>filler</p>";
    html += "<h2 id=\"far\">Far heading</h2>";
    Load(html);
    markHandled = true;
    Click(PointOf("jump"));
    EXPECT_EQ(viewer.verticalScrollBar()->value(), 0);
    markHandled = false;
    Click(PointOf("jump"));
    EXPECT_GT(viewer.verticalScrollBar()->value(), 0);
    EXPECT_EQ(clicks, (std::vector<QString>{"#far", "#far"}));
}

}  // namespace
}  // namespace quorvel
