// The link listings as the main window runs them: What links here from the
// Page menu, the tool button and Ctrl+L; Wanted pages and Orphaned pages;
// Back, Forward and Refresh building them again; the status-bar count of
// the pages that link to the page in view. On the template wiki with a few
// pages of their own; every modal interaction goes to a scripted prompter.
#include "MainWindowTestAccess.h"
#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/LinkTable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr int kBeansId = 40, kGardenId = 41, kKitchenId = 42;
constexpr int kLinkedFromPanel = 6;

class LinksWindowTest : public ::testing::Test {
protected:
    LinksWindowTest()
    {
        // Garden is linked from Beans (other capitals) and Kitchen (piped);
        // the link in Attic's preformatted text is no link. Compost is wanted
        // by two pages.
        wiki.add(test::PageSeed("Beans", "grow in the [[garden]] with [[Compost]]").withId(kBeansId));
        wiki.add(test::PageSeed("Garden", "[[Beans]] and [[Compost]]").withId(kGardenId));
        wiki.add(test::PageSeed("Kitchen", "from the [[Garden|vegetable garden]]").withId(kKitchenId));
        wiki.add(test::PageSeed("Attic", "{{{[[Garden]]}}}").withId(43));
    }

    void Start()
    {
        window = std::make_unique<TfrmMain>(wiki.folder());
        window->show();
        QApplication::processEvents();
    }

    void Follow(const QString& target)
    {
        bool handled = false;
        window->NewHtmlOutputHotSpotClick(target, &handled);
    }

    QAction* Action(Command command) const { return window->Action(command); }
    QString Id() const { return window->Snapshot().wikiId; }
    QString Title() const { return window->Snapshot().title; }
    QString EditorText() const { return window->Snapshot().text; }
    QString Shown() const { return window->NewHtmlOutput->toPlainText(); }
    QString LinkedFrom() const { return window->StatusBar1->panelText(kLinkedFromPanel); }
    QString InView() const { return window->BrowseHistoryState().InView(); }

    test::WikiFile wiki{test::WikiFile::Start::Template};
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    std::unique_ptr<TfrmMain> window;
};

// The wiki file comes without a link table: Home, shown before the table is
// built, gets its count once it is.
TEST_F(LinksWindowTest, HomeGetsItsCountOnceTheFirstOpenBuiltTheTable)
{
    {
        Database before(wiki.path());
        ASSERT_FALSE(LinkTablePresent(before));
    }
    Start();
    Database& db = *TfrmMainTestAccess::Database(*window);
    ASSERT_TRUE(LinkTablePresent(db));
    const int home = CountPagesLinkingTo(db, "Home");
    EXPECT_GT(home, 0);
    EXPECT_EQ(LinkedFrom(), QStringLiteral("Linked from: %1").arg(home));
}

TEST_F(LinksWindowTest, WhatLinksHereListsTheLinkingPagesAndTheirLinksAreFollowed)
{
    Start();
    window->RetrieveById(kGardenId);
    EXPECT_EQ(LinkedFrom(), "Linked from: 2");

    Action(Command::WhatLinksHere)->trigger();
    EXPECT_EQ(Id(), "-4:41");
    EXPECT_EQ(Title(), "What links here: Garden");
    EXPECT_EQ(EditorText(), "2 pages link to [[Garden]]:\r\n: [[Beans]]\r\n: [[Kitchen]]\r\n");
    EXPECT_TRUE(Shown().startsWith("What links here: Garden")) << Shown().toStdString();
    EXPECT_TRUE(Shown().contains("Kitchen"));
    EXPECT_EQ(LinkedFrom(), "Linked from:");
    EXPECT_EQ(InView(), "-4:41");
    // Not a page to edit.
    window->btnEditClick();
    EXPECT_FALSE(window->Snapshot().isEditing);

    Follow("Kitchen");
    EXPECT_EQ(Id(), "42");
    EXPECT_EQ(LinkedFrom(), "Linked from: 0");
    EXPECT_TRUE(prompter.messages.empty());

    // A click on the count lists the pages it counts.
    window->RetrieveById(kGardenId);
    auto* count = window->StatusBar1->findChild<QWidget*>(QStringLiteral("StatusPanel%1").arg(kLinkedFromPanel));
    ASSERT_NE(count, nullptr);
    QTest::mouseClick(count, Qt::LeftButton);
    EXPECT_EQ(Id(), "-4:41");
}

// Each list in the browse history is built again for its own page, and
// shows links saved meanwhile.
TEST_F(LinksWindowTest, BackForwardAndRefreshBuildEachListAgain)
{
    Start();
    window->RetrieveById(kGardenId);
    Action(Command::WhatLinksHere)->trigger();
    Follow("Beans");
    Action(Command::WhatLinksHere)->trigger();
    EXPECT_EQ(Title(), "What links here: Beans");
    EXPECT_EQ(EditorText(), "1 page links to [[Beans]]:\r\n: [[Garden]]\r\n");

    window->btnGoBackClick();
    EXPECT_EQ(Id(), "40");
    window->btnGoBackClick();
    EXPECT_EQ(Id(), "-4:41");
    EXPECT_EQ(Title(), "What links here: Garden");

    // Another program adds a link; Forward twice shows it in Beans's list.
    wiki.exec("UPDATE WikiPages SET Content='[[BEANS]]' WHERE wiki_id=42");
    window->btnGoFwdClick();
    window->btnGoFwdClick();
    EXPECT_EQ(EditorText(), "2 pages link to [[Beans]]:\r\n: [[Garden]]\r\n: [[Kitchen]]\r\n");
    wiki.exec("UPDATE WikiPages SET Content='' WHERE wiki_id=41");
    Action(Command::Refresh)->trigger();
    EXPECT_EQ(EditorText(), "1 page links to [[Beans]]:\r\n: [[Kitchen]]\r\n");
}

TEST_F(LinksWindowTest, ToolButtonAndShortcutOpenTheListOnlyWhileViewing)
{
    Start();
    window->RetrieveById(kKitchenId);
    QToolButton* button = window->Button(Command::WhatLinksHere);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "btnWhatLinksHere");
    EXPECT_EQ(button->accessibleName(), "Pages that link to this page");
    EXPECT_EQ(Action(Command::WhatLinksHere)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    button->click();
    EXPECT_EQ(Title(), "What links here: Kitchen");
    EXPECT_EQ(EditorText(), "No page links to [[Kitchen]].\r\n");

    window->RetrieveById(kKitchenId);
    window->btnEditClick();
    ASSERT_TRUE(window->Snapshot().isEditing);
    EXPECT_FALSE(Action(Command::WhatLinksHere)->isEnabled());
    EXPECT_TRUE(Action(Command::WhatLinksHere)->shortcuts().isEmpty());
}

TEST_F(LinksWindowTest, WantedPagesListMissingTargetsAndAFollowedOneStartsThePage)
{
    Start();
    Action(Command::WantedPages)->trigger();
    EXPECT_EQ(Id(), "-5");
    EXPECT_EQ(Title(), "Wanted pages");
    EXPECT_TRUE(EditorText().contains(": [[Compost]] (wanted by 2 pages)\r\n"))
        << EditorText().toStdString();
    EXPECT_FALSE(EditorText().contains("[[Garden]]"));
    EXPECT_EQ(InView(), "-5");

    // A missing page: the usual question, then a new page; cancelling it
    // comes back to the list, built again.
    prompter.messageAnswers.push_back(MessageButton::Yes);
    Follow("Compost");
    ASSERT_EQ(prompter.messages.size(), 1u);
    ASSERT_TRUE(window->Snapshot().isEditing);
    EXPECT_EQ(Id(), "");
    window->btnEditClick();  // while editing: Cancel edits
    EXPECT_EQ(Id(), "-5");
    EXPECT_TRUE(EditorText().contains(": [[Compost]] (wanted by 2 pages)\r\n"));
}

TEST_F(LinksWindowTest, OrphanedPagesListThePagesNothingLinksTo)
{
    Start();
    Action(Command::OrphanedPages)->trigger();
    EXPECT_EQ(Id(), "-6");
    EXPECT_EQ(Title(), "Orphaned pages");
    // Attic's only "link" to it would be its own preformatted text; nothing
    // links to Kitchen or Attic at all.
    EXPECT_TRUE(EditorText().contains(": [[Attic]]\r\n")) << EditorText().toStdString();
    EXPECT_TRUE(EditorText().contains(": [[Kitchen]]\r\n"));
    EXPECT_FALSE(EditorText().contains("[[Garden]]"));
    EXPECT_FALSE(EditorText().contains("[[Beans]]"));
    EXPECT_FALSE(EditorText().contains("[[Home]]"));
}

}  // namespace
}  // namespace quorvel
