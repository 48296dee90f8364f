// Page display and navigation in the main window, on the template wiki in a
// temporary folder. Every modal interaction goes to a scripted prompter.
#include "MainWindowFixture.h"
#include "dialogs/QtPrompter.h"
#include "wiki/messages/LinkMessages.h"
#include "markup/MarkupEngine.h"
#include "store/Dates.h"
#include "wiki/MarkupConversion.h"
#include "wiki/messages/ConversionMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

// Opens targets for real (no program starts for a missing file) and records
// everything else like the scripted prompter.
class RealOpenPrompter : public ScriptedPrompter {
public:
    OpenTargetResult openTarget(const QString& target) override
    {
        openedTargets.push_back(target);
        return QtPrompter().openTarget(target);
    }
};

class BrowseWindowTest : public test::MainWindowFixture {
protected:
    // A page of the fixture wiki with the given id.
    void AddPage(std::int32_t id, const QString& title, const QString& text)
    {
        wiki.add(test::PageSeed(title, text).withId(id).created("me", 2455578.5));
    }

    // Viewport point inside the first occurrence of `text` in the viewer.
    QPoint PointOf(const QString& text) const
    {
        PageViewer* viewer = window->NewHtmlOutput;
        const QTextCursor found = viewer->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(viewer->document());
        at.setPosition(found.selectionStart() + 1);
        return viewer->cursorRect(at).center() + QPoint(2, 0);
    }

    void ClickAt(QPoint pos)
    {
        PageViewer* viewer = window->NewHtmlOutput;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, pos, viewer->viewport()->mapToGlobal(pos), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewer->viewport(), &event);
        }
    }

    // The first line shown, without the logo's object character.
    QString FirstLine() const
    {
        QString line = Shown().section(u'\n', 0, 0);
        line.remove(QChar::ObjectReplacementCharacter);
        return line.trimmed();
    }
};

TEST_F(BrowseWindowTest, StartShowsHomeWithItsHeaderAndLogoAndNoHeadingOfItsOwn)
{
    Start();
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(Title(), "Home");
    EXPECT_EQ(HistoryIndex(), 1);
    EXPECT_EQ(window->BrowseHistoryState().Slot(1), "1");
    EXPECT_EQ(FirstLine(), "Home");
    EXPECT_EQ(Shown().count("Home"), 1);  // the header only, no title heading
    EXPECT_TRUE(Shown().contains("Welcome to Quorvel"));
    EXPECT_TRUE(Shown().contains("Getting Started"));
    const QImage logo = window->NewHtmlOutput->document()
                            ->resource(QTextDocument::ImageResource, QUrl("logo.jpg"))
                            .value<QImage>();
    EXPECT_EQ(logo.size(), QSize(64, 64));
    // The editor holds the page text with CR LF line breaks.
    EXPECT_TRUE(EditorText().startsWith("Welcome to **Quorvel**"));
    EXPECT_TRUE(EditorText().contains("\r\n* [[Getting Started]]\r\n"));
    EXPECT_TRUE(window->memoRichEdit->isHidden());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BrowseWindowTest, StatusBarShowsStampsInTheShortDateFormat)
{
    Start();
    EXPECT_EQ(Panel(1), "Created: " + ShortDateText(JulianToDate(2455564.5)));
    EXPECT_EQ(Panel(2), "by: quorvel");
    EXPECT_EQ(Panel(3), "Updated: " + ShortDateText(JulianToDate(2455578.5)));
    EXPECT_EQ(Panel(4), "by: quorvel");
    // A page never updated: no editor and no day (not "0/0/0000").
    Follow("Projects");
    EXPECT_EQ(Panel(3), "Updated: ");
    EXPECT_EQ(Panel(4), "by: ");
}

TEST_F(BrowseWindowTest, LinkInOtherCapitalsIsHeadedAsWritten)
{
    Start();
    Follow("getting STARTED");
    EXPECT_EQ(Id(), window->GetWikiId("Getting Started", true));
    EXPECT_NE(Id(), "0");
    EXPECT_EQ(Title(), "getting STARTED");
    EXPECT_EQ(FirstLine(), "getting STARTED");
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_EQ(window->BrowseHistoryState().Slot(2), Id());
    // The heading is a level-1 heading in blue.
    const QTextCursor heading = window->NewHtmlOutput->document()->find("getting STARTED");
    EXPECT_EQ(heading.blockFormat().headingLevel(), 1);
}

TEST_F(BrowseWindowTest, WhatsNewByLinkShowsItsHeaderAndButtonAndUpLeadsHome)
{
    Start();
    Follow("What's New");
    EXPECT_EQ(Id(), "3");
    EXPECT_TRUE(Shown().contains("This is an automatic log page"));
    const auto buttons = window->NewHtmlOutput->FormControls();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->text(), " Add New Entry ");
    EXPECT_TRUE(buttons[0]->isVisible());
    window->btnGoUpClick();
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(HistoryIndex(), 2);  // Up records nothing
}

TEST_F(BrowseWindowTest, WhatsNewInOtherCapitalsShowsRowThreesStamps)
{
    Start();
    // The log by its own title shows no stamps; the stored row reached in
    // other capitals shows its text and so its own creation stamp.
    Follow("What's New");
    EXPECT_EQ(Panel(1), "Created: ");
    Follow("what's new");
    EXPECT_EQ(Id(), "3");
    EXPECT_EQ(Panel(1), "Created: " + ShortDateText(JulianToDate(2455564.5)));
    EXPECT_EQ(Panel(2), "by: quorvel");
    EXPECT_EQ(Panel(3), "Updated: " + ShortDateText(JulianToDate(2455578.5)));
    EXPECT_EQ(Panel(4), "by: quorvel");
}

TEST_F(BrowseWindowTest, UpOnAPageNoOneLinksToChangesNothing)
{
    Create();
    AddPage(40, "Orphan", "alone");
    Show();
    window->RetrieveById(40);
    window->btnGoUpClick();
    EXPECT_EQ(Id(), "40");
    EXPECT_EQ(window->FindParent("Orphan"), "0");
    EXPECT_EQ(window->FindParent("Getting Started"), "1");
}

TEST_F(BrowseWindowTest, MissingPageAsksToCreateItAndChangesNothingOnNo)
{
    Start();
    prompter.messageAnswers.push_back(MessageButton::No);
    Follow("Nowhere Page");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], MissingPageQuestion("Nowhere Page"));
    EXPECT_EQ(prompter.messages[0].effectiveDefault(), MessageButton::No);
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(HistoryIndex(), 1);
}

// A page saved with empty text is still a page: its link, Go To, Back and
// Up reach it, and it shows its heading.
TEST_F(BrowseWindowTest, PageWithEmptyTextIsShownWithItsHeading)
{
    Create();
    AddPage(41, "Blank", "");
    AddPage(42, "Parent", "[[Blank]]");
    Show();
    Follow("blank");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Id(), "41");
    EXPECT_EQ(FirstLine(), "blank");  // headed as the link writes it
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(HistoryIndex(), 2);
    window->btnGoUpClick();
    EXPECT_EQ(Id(), "42");
    window->RetrieveById(41);
    EXPECT_EQ(Id(), "41");
    EXPECT_EQ(Title(), "Blank");
    EXPECT_EQ(FirstLine(), "Blank");
    window->RetrieveById(4711);  // no such row: nothing changes
    EXPECT_EQ(Id(), "41");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BrowseWindowTest, MissingFileGivesTheFileNotFoundBox)
{
    RealOpenPrompter opener;
    ScopedPrompter installedOpener(opener);
    Start();
    Follow("no-such-manual-4711.PDF");
    ASSERT_EQ(opener.openedTargets.size(), 1u);
    EXPECT_EQ(opener.openedTargets[0], "no-such-manual-4711.PDF");
    ASSERT_EQ(opener.messages.size(), 1u);
    EXPECT_EQ(opener.messages[0], OpenFailureMessage(2));  // file not found
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(HistoryIndex(), 1);
}

TEST_F(BrowseWindowTest, TargetsOutsideTheWikiGoToTheDesktop)
{
    Start();
    prompter.openAnswers = {kOpenSucceeded, kOpenNoAssociation, 4};
    Follow("http://www.sqlite.org");
    EXPECT_TRUE(prompter.messages.empty());
    Follow("Report.docx");
    Follow("welcome.company");
    EXPECT_EQ(prompter.openedTargets,
              (std::vector<QString>{"http://www.sqlite.org", "Report.docx", "welcome.company"}));
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0], OpenFailureMessage(kOpenNoAssociation));
    EXPECT_EQ(prompter.messages[1], OpenFailureMessage(4));
    // HTTP-guide is a WikiWord: looked up, and missing.
    prompter.messageAnswers.push_back(MessageButton::No);
    Follow("HTTP-guide");
    EXPECT_EQ(prompter.openedTargets.size(), 3u);
    EXPECT_EQ(prompter.messages.back(), MissingPageQuestion("HTTP-guide"));
}

TEST_F(BrowseWindowTest, BackForwardAndBackspace)
{
    Start();
    Follow("Projects");
    const QString projects = Id();
    Follow("Project Ideas");
    const QString ideas = Id();
    EXPECT_EQ(HistoryIndex(), 3);

    window->btnGoBackClick();
    EXPECT_EQ(Id(), projects);
    QKeyEvent backspace(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(window->NewHtmlOutput, &backspace);
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(HistoryIndex(), 1);
    window->btnGoBackClick();
    EXPECT_EQ(HistoryIndex(), 1);

    window->btnGoFwdClick();
    EXPECT_EQ(Id(), projects);
    window->btnGoFwdClick();
    EXPECT_EQ(Id(), ideas);
    window->btnGoFwdClick();  // onto a never-used slot
    EXPECT_EQ(Id(), ideas);
    EXPECT_EQ(HistoryIndex(), 3);

    // Back twice, then a link: it takes slot 2, Forward still leads to slot 3.
    window->btnGoBackClick();
    window->btnGoBackClick();
    Follow("Reference");
    EXPECT_EQ(HistoryIndex(), 2);
    window->btnGoFwdClick();
    EXPECT_EQ(Id(), ideas);
}

TEST_F(BrowseWindowTest, HomeShowsPageOneWithoutRecordingIt)
{
    Start();
    Follow("Projects");
    window->btnHomeClick();
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(HistoryIndex(), 2);
    window->Action(Command::Home)->trigger();
    EXPECT_EQ(Id(), "1");
    window->Button(Command::GoBack)->click();
    EXPECT_EQ(Id(), "1");  // slot 1
    window->Button(Command::GoFwd)->click();
    EXPECT_NE(Id(), "1");
    window->Button(Command::Home)->click();
    EXPECT_EQ(Id(), "1");
}

TEST_F(BrowseWindowTest, SearchTextIsSelectedInAPageOpenedByLink)
{
    Start();
    window->txtSearch->setText("LOOKING");
    Follow("Reference");
    EXPECT_EQ(window->NewHtmlOutput->SelectedText(), "looking");
    window->txtSearch->clear();
    Follow("People");
    EXPECT_TRUE(window->NewHtmlOutput->SelectedText().isEmpty());
}

TEST_F(BrowseWindowTest, PointerOverALinkShowsItInPanelFive)
{
    Start();
    emit window->NewHtmlOutput->HotSpotCovered("Getting Started");
    EXPECT_EQ(Panel(5), "Getting Started");
    emit window->NewHtmlOutput->HotSpotCovered("");
    EXPECT_EQ(Panel(5), "");
}

// The markup of a paragraph whose link to `title` the engine wraps inside
// the href: filler words grow until the converted href holds a line end.
QByteArray WrappedLinkMarkup(const QString& title)
{
    for (int words = 1; words < 40; ++words) {
        QByteArray markup;
        for (int i = 0; i < words; ++i)
            markup += "word ";
        markup += "[[" + title.toUtf8() + "]]";
        QByteArray html;
        if (ConvertMarkup(markup, HtmlOutputFormat(), html) != 0)
            continue;
        const qsizetype href = html.indexOf("href=\"");
        const qsizetype end = html.indexOf('"', href + 6);
        if (href >= 0 && html.mid(href, end - href).contains('\n'))
            return markup;
    }
    return {};
}

TEST_F(BrowseWindowTest, LinkWrappedInsideItsHrefIsFollowed)
{
    const QString title = "Alpha Beta Gamma Delta Epsilon";
    const QByteArray markup = WrappedLinkMarkup(title);
    ASSERT_FALSE(markup.isEmpty()) << "the engine never wrapped the href";
    Create();
    AddPage(42, title, "Greek letters");
    AddPage(43, "Wrapper", QString::fromUtf8(markup));
    Show();
    window->RetrieveById(43);
    ASSERT_TRUE(window->NewHtmlOutput->anchorAt(PointOf("Alpha")).contains('\n'));
    ClickAt(PointOf("Alpha"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Id(), "42");
    EXPECT_EQ(Title(), title);
}

TEST_F(BrowseWindowTest, LinksWithCharactersTheHtmlEscapesAreFollowed)
{
    Create();
    AddPage(44, "Tom & Jerry", "cat and mouse");
    AddPage(45, "Say \"hi\" <now>", "greeting");
    AddPage(46, "Links", "[[Tom & Jerry|first]] and [[Say \"hi\" <now>|second]]");
    Show();
    window->RetrieveById(46);
    ClickAt(PointOf("first"));
    EXPECT_EQ(Id(), "44");
    EXPECT_EQ(Title(), "Tom & Jerry");
    window->RetrieveById(46);
    ClickAt(PointOf("second"));
    EXPECT_EQ(Id(), "45");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BrowseWindowTest, DailyLogPagesAreHeadedWhatsNewFor)
{
    Create();
    AddPage(47, "News$_1/17/2011", "a log entry");
    Show();
    Follow("News$_1/17/2011");
    EXPECT_EQ(Id(), "47");
    EXPECT_EQ(FirstLine(), "What's New for 1/17/2011");
    EXPECT_EQ(Title(), "News$_1/17/2011");
}

TEST_F(BrowseWindowTest, LoneLineFeedsReachTheEditorAsCrLf)
{
    Start();
    // By id 3 the page shows the log; in other capitals its stored text,
    // the template's single line feed.
    EXPECT_TRUE(window->RetrieveByWord("what's new"));
    EXPECT_EQ(Id(), "3");
    EXPECT_EQ(EditorText(), "\r\n");
    EXPECT_EQ(FirstLine(), "What's New");
}

TEST_F(BrowseWindowTest, ReloadSourceAndGetWikiWordTouchOnlyTheirControl)
{
    Start();
    window->ReloadSource(8);
    EXPECT_TRUE(EditorText().startsWith("Things worth looking up:\r\n"));
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(Title(), "Home");
    window->GetWikiWord(8);
    EXPECT_EQ(Title(), "Reference");
    EXPECT_EQ(Id(), "1");
    window->ReloadSource(99);
    EXPECT_EQ(EditorText(), "");
    window->GetWikiWord(99);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(window->GetWikiId("reference", false), "8");
    EXPECT_EQ(window->GetWikiId("reference", true), "0");
}

TEST_F(BrowseWindowTest, SandboxShowsEveryConstruct)
{
    Start();
    Follow("Sandbox");
    EXPECT_EQ(Id(), "2");
    QTextDocument* doc = window->NewHtmlOutput->document();
    EXPECT_EQ(FirstLine(), "Sandbox");
    EXPECT_TRUE(Shown().contains("This Sandbox is a place"));
    int tables = 0, lists = 0, pre = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            ++lists;
        if (QTextCursor(block).currentTable())
            ++tables;
        if (block.blockFormat().nonBreakableLines() && block.text().contains("keeps its"))
            ++pre;
    }
    EXPECT_GT(tables, 0);
    EXPECT_GT(lists, 4);
    EXPECT_EQ(pre, 1);
    EXPECT_TRUE(Shown().contains("Preformatted text keeps its    spaces"));
}

TEST_F(BrowseWindowTest, PrintsTheViewerOrTheEditorThroughThePrintDialog)
{
    Start();
    prompter.printAnswers = {true, true, false};
    window->mnuPrintClick();
    ASSERT_EQ(prompter.prints.size(), 1u);
    EXPECT_TRUE(prompter.prints[0].documentText.contains("Welcome to Quorvel"));
    EXPECT_EQ(prompter.prints[0].title, "Home");

    window->memoRichEdit->show();  // as while editing
    window->Action(Command::Print)->trigger();
    ASSERT_EQ(prompter.prints.size(), 2u);
    EXPECT_TRUE(prompter.prints[1].documentText.startsWith("Welcome to **Quorvel**"));
    EXPECT_EQ(prompter.prints[1].title, "Home");
    ASSERT_TRUE(prompter.prints[1].range.has_value());
    EXPECT_EQ(prompter.prints[1].range->maxPage, 9999);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A paragraph of unclosed links: its HTML grows with the square of its
// length, so the window refuses it instead of exhausting memory, and the
// text stays in the editor for mending.
TEST_F(BrowseWindowTest, APageTooLargeToDisplayIsReportedAndKeptInTheEditor)
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("**[[Page** a ");
    wiki.exec("UPDATE WikiPages SET Content='" + text.toStdString() + "' WHERE wiki_id=1");
    Start();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], PageTooLargeMessage(QStringLiteral("Home")));
    EXPECT_EQ(Title(), "Home");
    EXPECT_EQ(EditorText(), text);
    EXPECT_FALSE(Shown().contains("Welcome to Quorvel"));  // nothing of the page before
    EXPECT_FALSE(Shown().contains("[[Page"));
}

}  // namespace
}  // namespace quorvel
