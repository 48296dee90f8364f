// The help window: page choice, placement beside the main window, switching
// an open window, its links, and the embedded pages it shows.
#include "dialogs/HelpPlacement.h"
#include "support/ScriptedPrompter.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmAbout.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HelpPageChoice, MarkupHelpWhileTheEditorIsVisible)
{
    // The Help button gives the markup help while the editor is visible and the program help
    // otherwise.
    EXPECT_EQ(HelpPageForHelpButton(true), HelpPage::Markup);
    EXPECT_EQ(HelpPageForHelpButton(false), HelpPage::Program);
    EXPECT_EQ(HelpResourceName(HelpPage::Markup), QStringLiteral("MARKUP_HTML"));
    EXPECT_EQ(HelpResourceName(HelpPage::Program), QStringLiteral("HELP_HTML"));
    EXPECT_EQ(static_cast<int>(HelpPage::Markup), 1);  // the main window's ShowMarkupHelp
}

TEST(HelpPlacementRule, MaximizedMainWindowRightEdgesMeet)
{
    // Maximized main window: the help keeps its width of 400 and takes the main window's top and
    // height. Its right edge meets the main window's, so x = 1280 - 400 = 880.
    const QRect main(0, 0, 1280, 900), help(500, 500, 400, 690);
    const QRect placed = PlaceHelpWindow(main, true, help);
    EXPECT_EQ(placed, QRect(880, 0, 400, 900));
    EXPECT_EQ(placed.right(), main.right());
}

TEST(HelpPlacementRule, NormalMainWindowHelpJustLeftOfIt)
{
    // Normal main window: the help frame ends just left of it, at 600 - 400 = 200, with the main
    // window's top and height. The help's own height of 690 is ignored.
    const QRect main(600, 120, 760, 680), help(0, 0, 400, 690);
    EXPECT_EQ(PlaceHelpWindow(main, false, help), QRect(200, 120, 400, 680));
    // Near the left screen edge the help window lies partly off screen.
    EXPECT_EQ(PlaceHelpWindow(QRect(100, 50, 760, 680), false, help), QRect(-300, 50, 400, 680));
}

TEST(HelpPlacementRule, KeptOnTheScreenByTheLeastMove)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        QRect placed;
        QRect kept;
    } cases[] = {
        {{200, 120, 400, 680}, {200, 120, 400, 680}},    // on screen: unchanged
        {{-130, 120, 400, 680}, {0, 120, 400, 680}},     // left of it: moved right only
        {{1000, 500, 400, 680}, {880, 344, 400, 680}},   // right and below: up and left
        {{-50, -20, 400, 1200}, {0, 0, 400, 1200}},      // taller than the screen: top on it
    };
    // Each rectangle moves the least that fits it on screen. In the third case the right overflow
    // is 1000 + 400 - 1280 = 120, so x becomes 880; the bottom overflow is 500 + 680 - 1024 = 156,
    // so y becomes 344. A rectangle taller than the screen keeps its top on screen.
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.placed, screen), c.kept) << c.placed.x() << "," << c.placed.y();
    // An empty screen rectangle leaves the placement unchanged.
    EXPECT_EQ(KeepOnScreen(QRect(-130, 0, 400, 600), QRect()), QRect(-130, 0, 400, 600));
}

// Fixture: a plain widget stands as the main window at a known position. The test waits until it
// is exposed so its frame geometry is real. The help window is built but not shown.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setGeometry(700, 100, 760, 620);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    QString ShownText() const { return help.wbHelp->toPlainText(); }

    QWidget main;
    TfrmHelp help;
};

TEST_F(HelpWindow, CreatedHiddenWithItsCaptionSizeAndIcon)
{
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Quorvel Help"));
    // The size is fixed at 394 by 655, and only a close button sits in the title bar.
    EXPECT_EQ(help.size(), QSize(394, 655));
    EXPECT_EQ(help.minimumWidth(), help.maximumWidth());  // fixed size
    EXPECT_FALSE(help.windowIcon().isNull());
    EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
    // No page is loaded before the first show.
    EXPECT_TRUE(help.LoadedResource().isEmpty());
}

TEST_F(HelpWindow, ShownBesideANormalMainWindowWithTheProgramHelp)
{
    ShowHelpPage(help, main, HelpPageForHelpButton(false));
    ASSERT_TRUE(help.isVisible());
    const QRect mainFrame = main.frameGeometry();
    // The help frame's right edge is one pixel left of the main frame, because QRect::right is
    // left + width - 1.
    EXPECT_EQ(help.frameGeometry().right() + 1, mainFrame.left());
    EXPECT_EQ(help.frameGeometry().top(), mainFrame.top());
    EXPECT_EQ(help.frameGeometry().height(), mainFrame.height());
    // The width is the fixed client width, while the height follows the main frame.
    EXPECT_EQ(help.width(), TfrmHelp::kClientWidth);
    EXPECT_EQ(help.LoadedResource(), QStringLiteral("HELP_HTML"));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Searching")));
}

TEST_F(HelpWindow, OverTheRightPartOfAMaximizedMainWindow)
{
    main.showMaximized();
    // Maximized once the window fills the screen, not merely flagged so.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return main.isMaximized() && main.frameGeometry() == main.screen()->availableGeometry();
    }));
    ShowHelpPage(help, main, HelpPageForHelpButton(true));
    const QRect mainFrame = main.frameGeometry();
    EXPECT_EQ(help.frameGeometry().right(), mainFrame.right());
    EXPECT_EQ(help.frameGeometry().top(), mainFrame.top());
    EXPECT_EQ(help.frameGeometry().height(), mainFrame.height());
    EXPECT_EQ(help.LoadedResource(), QStringLiteral("MARKUP_HTML"));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Character styles")));
}

TEST_F(HelpWindow, AnOpenWindowSwitchesToTheChosenPage)
{
    ShowHelpPage(help, main, HelpPage::Program);
    ASSERT_EQ(help.LoadedResource(), QStringLiteral("HELP_HTML"));
    // Showing another page while the window is open keeps it visible and replaces the loaded page.
    ShowHelpPage(help, main, HelpPage::Markup);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.LoadedResource(), QStringLiteral("MARKUP_HTML"));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Wiki markup help")));
}

TEST_F(HelpWindow, ClosingHidesItAndTheNextCommandPlacesItAnew)
{
    ShowHelpPage(help, main, HelpPage::Markup);
    help.close();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.LoadedResource(), QStringLiteral("MARKUP_HTML"));  // kept while hidden
    main.move(900, 60);
    // The test waits for the move to land, so the placement reads the new position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.pos() == QPoint(900, 60); }));
    ShowHelpPage(help, main, HelpPage::Program);
    EXPECT_TRUE(help.isVisible());
    // The help is placed anew against the moved main window.
    EXPECT_EQ(help.frameGeometry().right() + 1, main.frameGeometry().left());
    EXPECT_EQ(help.frameGeometry().top(), main.frameGeometry().top());
    EXPECT_EQ(help.LoadedResource(), QStringLiteral("HELP_HTML"));
}

TEST_F(HelpWindow, AMainWindowNearTheLeftEdgeStillShowsTheHelpOnScreen)
{
    // The main window starts 100 pixels from the available area's left edge. Placed just left of
    // it, the help would start off screen, so it is moved right to the area's edge and no further.
    const QRect area = main.screen()->availableGeometry();
    const QRect placed(area.left() + 100, area.top() + 10, 500, 400);
    main.setGeometry(placed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.geometry() == placed; }));
    ShowHelpPage(help, main, HelpPage::Program);
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.frameGeometry().left(), area.left());  // moved right, no further
    EXPECT_EQ(help.frameGeometry().top(), main.frameGeometry().top());
    EXPECT_TRUE(area.contains(help.frameGeometry().topLeft()));
}

TEST_F(HelpWindow, LinksScrollInsideThePageAndMailGoesToTheDesktop)
{
    // The prompter is installed so that open requests are recorded.
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    ShowHelpPage(help, main, HelpPage::Program);
    QScrollBar* bar = help.wbHelp->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // An in-page anchor scrolls the view down; a second anchor scrolls it back up from the bottom.
    help.wbHelp->FollowLink(QUrl(QStringLiteral("#feedback")));
    EXPECT_GT(bar->value(), 0);
    help.wbHelp->FollowLink(QUrl(QStringLiteral("#contents")));
    EXPECT_LT(bar->value(), bar->maximum());

    help.wbHelp->FollowLink(QUrl(QStringLiteral("Sandbox")));  // a markup example's page link
    // A bare page name opens nothing.
    EXPECT_TRUE(prompter.openedTargets.empty());
    // A mailto link goes to the prompter's openTarget with the address unchanged.
    help.wbHelp->FollowLink(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kAuthorMailAddress)));
    ASSERT_EQ(prompter.openedTargets.size(), 1u);
    EXPECT_EQ(prompter.openedTargets[0],
              QStringLiteral("mailto:") + QString::fromLatin1(kAuthorMailAddress));
}

TEST_F(HelpWindow, UnknownResourceAddressShowsANote)
{
    // The wrapper loads pages into the help's browser widget by module file and resource name.
    TWebBrowserWrapper wrapper(*help.wbHelp);
    // An unknown resource name shows a note in the view.
    wrapper.LoadResourcePage(QStringLiteral("/usr/bin/quorvel"), QStringLiteral("NO_SUCH_HTML"));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("cannot be shown")));
    // With the HTML type given, the same module loads the help page.
    wrapper.LoadResourcePage(QStringLiteral("/usr/bin/quorvel"), QStringLiteral("HELP_HTML"),
                             ResourceId(kHtmlResourceType));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Quorvel Help")));
}

TEST_F(HelpWindow, MarkupHelpPictureExampleShowsTheEmbeddedLogo)
{
    // The image is requested through the widget's loadResource, as the page's picture example
    // would request it.
    const QVariant logo =
        help.wbHelp->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.jpg")));
    ASSERT_TRUE(logo.canConvert<QPixmap>());
    EXPECT_EQ(logo.value<QPixmap>().size(), QSize(64, 64));
}

// Both pages: every in-page link has its anchor, nothing is fetched from
// the network, and the mail link is the author's address of the about box.
TEST(HelpPages, InPageLinksResolveAndNothingComesFromTheNetwork)
{
    // Reads each page from the Qt resource system and collects its a-name anchors. It then checks
    // that every href="#..." points at one of them.
    for (const char* name : {"HELP_HTML", "MARKUP_HTML"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(":/HTML/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QSet<QString> anchors;
        for (const auto& m : QRegularExpression(QStringLiteral("<a name=\"([^\"]+)\"")).globalMatch(page))
            anchors.insert(m.captured(1));
        int links = 0;
        for (const auto& m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(page)) {
            EXPECT_TRUE(anchors.contains(m.captured(1))) << m.captured(1).toStdString();
            ++links;
        }
        // Each page must have at least eight in-page links.
        EXPECT_GE(links, 8);
        // No src may use http, https or a protocol-relative address.
        EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("src=\"(https?:|//)"))));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>Quorvel Help</title>")));
    }
    QFile help(QStringLiteral(":/HTML/HELP_HTML"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    // The program help's mail link must be exactly the author's address that the about box uses.
    EXPECT_TRUE(help.readAll().contains(QByteArray("href=\"mailto:") + kAuthorMailAddress + '"'));
}

}  // namespace
}  // namespace quorvel
