// Page management, maintenance, help and about through the main window's
// own commands, on the template wiki in a temporary folder with a scripted
// prompter.
#include "MainWindowTestAccess.h"
#include "app/frmMain.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmHelp.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/BackupDatabase.h"
#include "wiki/messages/MaintenanceMessages.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel {
namespace {

using Access = TfrmMainTestAccess;

// Each test gets a fresh template wiki holding page 100 "Old Name" and page 101 "Linker", which
// links to it twice (once with a label), plus a main window opened on Home and the scripted
// prompter. Members are destroyed in reverse order, so the window goes first, while the prompter
// is still installed and the wiki folder still exists.
class PagesWindowTest : public ::testing::Test {
protected:
    // The seed pages are added before the window is built, so the window opens a file that already
    // holds them; processEvents lets the show finish before a test starts.
    void SetUp() override
    {
        wiki.add(test::PageSeed("Old Name", "The page to rename and delete.").withId(100));
        wiki.add(test::PageSeed("Linker", "See [[Old Name]] and [[Old Name|there]].").withId(101));
        window = std::make_unique<TfrmMain>(wiki.folder());
        window->show();
        QApplication::processEvents();
    }

    // Calls the viewer's link handler directly, as a click on a link would. The handled flag is
    // not checked.
    void Follow(const QString& target)
    {
        bool handled = false;
        window->NewHtmlOutputHotSpotClick(target, &handled);
    }
    void Trigger(Command command) { window->Action(command)->trigger(); }
    // The shown page's wiki id as text: "1" is Home and "2" is Sandbox in the template.
    QString Shown() const { return window->Snapshot().wikiId; }
    QString Title() const { return window->Snapshot().title; }

    test::WikiFile wiki{test::WikiFile::Start::Template};
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    std::unique_ptr<TfrmMain> window;
};

TEST_F(PagesWindowTest, RenameShowsThePageAgainAndLinksElsewhereLeadToIt)
{
    // Reached by a link in other letter case: the label shows "old name",
    // the links to rewrite carry the stored name.
    Follow("old name");
    // Lookup ignores letter case: "old name" reaches page 100.
    ASSERT_EQ(Shown(), "100");
    prompter.inputAnswers.push_back(QStringLiteral("New Name"));
    Trigger(Command::Rename);
    ASSERT_EQ(prompter.inputs.size(), 1u);
    EXPECT_EQ(prompter.inputs[0].prompt, "Rename \"Old Name\" to");
    // Shown again before the confirmation: Linker's two links were rewritten.
    ASSERT_EQ(prompter.messages.size(), 1u);
    // By this point the page has been shown again under its new name, before the confirmation is
    // checked.
    EXPECT_EQ(prompter.messages[0], RenameDoneMessage("Old Name", "New Name", 2, 1));
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(Title(), "New Name");
    // The label now holds the stored new name, not the lower-case text of the link that was
    // followed.
    EXPECT_EQ(window->lblTargetURL->text(), "New Name");

    Follow("Linker");
    // Both the plain link and the labelled link in Linker now carry the new name; the label text
    // "there" is kept.
    EXPECT_EQ(window->Snapshot().text, "See [[New Name]] and [[New Name|there]].");
    Follow("New Name");
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(window->Snapshot().text, "The page to rename and delete.");
}

TEST_F(PagesWindowTest, RenameOfHomeIsRefusedWithoutAsking)
{
    Trigger(Command::Rename);
    EXPECT_TRUE(prompter.inputs.empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Protected page");
    EXPECT_EQ(Title(), "Home");
}

// History before the delete is Home(1), Linker(2), Old Name(3). Confirming goes back one step to
// Linker, so the index becomes 2 and the row for 100 is gone.
TEST_F(PagesWindowTest, DeleteGoesBackToThePageViewedBefore)
{
    Follow("Linker");
    Follow("Old Name");
    prompter.messageAnswers.push_back(MessageButton::Yes);
    Trigger(Command::Delete);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], DeleteConfirmation("Old Name", 1));  // Linker's link
    EXPECT_EQ(Shown(), "101");
    EXPECT_EQ(Access::HistoryIndex(*window), 2);
    EXPECT_EQ(wiki.count("SELECT COUNT(*) FROM WikiPages WHERE wiki_id=100"), 0);
}

// Answering No leaves both the view and the stored row as they were.
TEST_F(PagesWindowTest, DeleteAnsweredNoChangesNothing)
{
    Follow("Old Name");
    prompter.messageAnswers.push_back(MessageButton::No);
    Trigger(Command::Delete);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(wiki.count("SELECT COUNT(*) FROM WikiPages WHERE wiki_id=100"), 1);
}

TEST_F(PagesWindowTest, DeleteWithNothingEarlierShowsHome)
{
    window->RetrieveById(100);
    // Resets browsing history so page 100 is its only entry; with nothing earlier to go back to,
    // the delete falls back to Home.
    Access::BrowseHistory(*window).Start("100");  // the deleted page is the first entry
    prompter.messageAnswers.push_back(MessageButton::Yes);
    Trigger(Command::Delete);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(Title(), "Home");
}

TEST_F(PagesWindowTest, DeleteWhenTheEarlierPageIsGoneTooShowsHome)
{
    // Here the page deleted is Linker (101). The entry before it, page 100, is removed behind the
    // window's back, so going back cannot show it and Home is shown instead.
    Follow("Old Name");
    Follow("Linker");
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=100");  // gone meanwhile
    prompter.messageAnswers.push_back(MessageButton::Yes);
    Trigger(Command::Delete);
    EXPECT_EQ(wiki.count("SELECT COUNT(*) FROM WikiPages WHERE wiki_id=101"), 0);
    EXPECT_EQ(Shown(), "1");
}

TEST_F(PagesWindowTest, GoToALowerCaseNameShowsAndRecordsThePage)
{
    // Lower-case input still finds "Sandbox"; the jump is recorded as slot 2 after Home in slot 1.
    prompter.inputAnswers.push_back(QStringLiteral("sandbox"));
    Trigger(Command::GoTo);
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(Access::HistoryIndex(*window), 2);
    EXPECT_EQ(Access::BrowseHistory(*window).Slot(2), "2");
    EXPECT_TRUE(prompter.messages.empty());

    // Going back returns to Home, where the go to started.
    window->Action(Command::GoBack)->trigger();
    EXPECT_EQ(Shown(), "1");
}

TEST_F(PagesWindowTest, GoToAMissingNameSaysSoAndRecordsNothing)
{
    // A name with no page only brings the message: the view and the index stay on Home.
    prompter.inputAnswers.push_back(QStringLiteral("Nowhere"));
    Trigger(Command::GoTo);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], GoToNotFoundMessage("Nowhere"));
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(Access::HistoryIndex(*window), 1);
}

// A page saved with empty text is found by Go To and renamed like any
// other, and shown again afterwards; the new name may not be one a link
// would lead to another page by.
TEST_F(PagesWindowTest, AnEmptyPageIsFoundByGoToAndRenamed)
{
    wiki.add(test::PageSeed("Empty Page", "").withId(102));
    prompter.inputAnswers.push_back(QStringLiteral("empty page"));
    Trigger(Command::GoTo);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Shown(), "102");
    // Empty content counts as a page: Go To shows it and raises no message.
    EXPECT_EQ(window->Snapshot().text, "");

    // "OLD NAME" differs from the existing "Old Name" only in case, so the rename is refused.
    prompter.inputAnswers.push_back(QStringLiteral("OLD NAME"));
    Trigger(Command::Rename);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "The WikiWord \"OLD NAME\" is already being used.");

    prompter.inputAnswers.push_back(QStringLiteral("Still Empty"));
    Trigger(Command::Rename);
    // Prompter messages accumulate, so the confirmation is the second message; no page linked to
    // "Empty Page", so both counts are 0.
    ASSERT_EQ(prompter.messages.size(), 2u);  // the refusal, then the confirmation
    EXPECT_EQ(prompter.messages[1], RenameDoneMessage("Empty Page", "Still Empty", 0, 0));
    EXPECT_EQ(Shown(), "102");
    EXPECT_EQ(Title(), "Still Empty");
}

TEST_F(PagesWindowTest, RefreshShowsThePageAsItNowStandsInTheFile)
{
    // Refresh reads the row again from the file and shows the new content without adding a history
    // step.
    Follow("Old Name");
    wiki.exec("UPDATE WikiPages SET Content='Changed elsewhere.' WHERE wiki_id=100");
    Trigger(Command::Refresh);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(window->Snapshot().text, "Changed elsewhere.");
    EXPECT_EQ(Access::HistoryIndex(*window), 2);  // not recorded again
}

TEST_F(PagesWindowTest, BrowserKeysGoBackForwardAndRefresh)
{
    Follow("Old Name");
    window->activateWindow();
    // The window must be active before key presses sent to the viewer can reach the window's
    // actions.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* viewer = window->NewHtmlOutput;
    QTest::keyClick(viewer, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Shown(), "1");
    QTest::keyClick(viewer, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Shown(), "100");
    wiki.exec("UPDATE WikiPages SET Content='Changed elsewhere.' WHERE wiki_id=100");
    QTest::keyClick(viewer, Qt::Key_F5);
    EXPECT_EQ(window->Snapshot().text, "Changed elsewhere.");
    // F5 is listed beside the menu item's caption; the Part's keys stay.
    EXPECT_EQ(window->Action(Command::Refresh)->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(window->Action(Command::Copy)->shortcuts(),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C)});

    // While editing, Back, Forward and the Page menu are off: so are their keys.
    wiki.exec("UPDATE WikiPages SET Content='Changed again.' WHERE wiki_id=100");
    // In edit mode, F5 and Alt+Left are ignored. The shown text stays at the first change although
    // the file changed again, and the id stays 100.
    window->btnEditClick();
    QTest::keyClick(window->memoRichEdit, Qt::Key_F5);
    QTest::keyClick(window->memoRichEdit, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->Snapshot().text, "Changed elsewhere.");
    EXPECT_EQ(Shown(), "100");
}

TEST_F(PagesWindowTest, BackupIntoANewFolderThenAlreadyBackedUpTheSecondTime)
{
    QTemporaryDir target;
    // The target folder does not exist yet, so the first backup must create it.
    const QString folder = target.filePath("new/backups");
    prompter.folderAnswers = {FolderChoice::Chosen(folder), FolderChoice::Chosen(folder)};
    Trigger(Command::Backup);
    ASSERT_EQ(prompter.folders.size(), 1u);
    // The folder prompt starts at the "backup" subfolder of the wiki's folder. Only one prompt is
    // recorded at this point, before the second backup runs.
    EXPECT_EQ(prompter.folders[0].startFolder, QDir(wiki.folder()).filePath("backup"));
    const QString file = QDir(folder).filePath(BackupFileName(QDate::currentDate()));
    EXPECT_TRUE(QFileInfo(file).isFile());
    // A second backup into the same folder on the same day finds the file named for today already
    // there and reports a duplicate.
    Trigger(Command::Backup);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0], BackupDoneMessage());
    EXPECT_EQ(prompter.messages[1], BackupDuplicateMessage());
}

TEST_F(PagesWindowTest, CompactReportsTheSizesAndKeepsThePages)
{
    const int pages = wiki.count("SELECT COUNT(*) FROM WikiPages");
    // Compacting reports through a single information box with a 10-second countdown, and the page
    // count stays the same.
    Trigger(Command::Vacuum);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Compact database");
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompter.messages[0].countdownSeconds, 10);
    EXPECT_EQ(wiki.count("SELECT COUNT(*) FROM WikiPages"), pages);
}

TEST_F(PagesWindowTest, HelpButtonShowsProgramHelpWhileViewingAndMarkupHelpWhileEditing)
{
    ASSERT_NE(window->frmHelp, nullptr);
    // The help window is created at startup but kept hidden until asked for.
    EXPECT_FALSE(window->frmHelp->isVisible());  // made hidden at start
    Trigger(Command::Help);
    EXPECT_TRUE(window->frmHelp->isVisible());
    EXPECT_EQ(window->frmHelp->LoadedResource(), "HELP_HTML");
    EXPECT_EQ(Access::ShowMarkupHelp(*window), 0);
    // Left of the main window, as tall as it, moved right no further than
    // needed to stay on the screen.
    const QRect help = window->frmHelp->frameGeometry();
    const QRect area = window->screen()->availableGeometry();
    // The help window's left edge is the main window's left edge minus the help width, clamped to
    // the screen's left edge. For example, main left 100 and help width 300 gives -200, which is
    // clamped to 0 on a screen starting at 0.
    EXPECT_EQ(help.left(), std::max(area.left(), window->frameGeometry().left() - help.width()));
    EXPECT_EQ(help.top(), window->frameGeometry().top());

    // Creating a topic puts the window in edit mode, so the Help command switches to markup help.
    window->CreateNewTopic("Brand New");  // the editor comes into view
    ASSERT_TRUE(window->memoRichEdit->isVisible());
    Trigger(Command::Help);
    EXPECT_EQ(window->frmHelp->LoadedResource(), "MARKUP_HTML");
    EXPECT_EQ(Access::ShowMarkupHelp(*window), 1);
}

TEST_F(PagesWindowTest, F1ShowsTheProgramHelp)
{
    // The viewer needs focus so that F1 reaches the window's help shortcut.
    window->activateWindow();
    window->NewHtmlOutput->setFocus();
    QTest::keyClick(window->NewHtmlOutput, Qt::Key_F1);
    EXPECT_TRUE(window->frmHelp->isVisible());
    EXPECT_EQ(window->frmHelp->LoadedResource(), "HELP_HTML");
}

TEST_F(PagesWindowTest, MarkupHelpSwitchesTheOpenHelpWindow)
{
    // Markup help reloads the help window that is already open instead of opening another.
    Trigger(Command::Help);
    Trigger(Command::MarkupHelp);
    EXPECT_TRUE(window->frmHelp->isVisible());
    EXPECT_EQ(window->frmHelp->LoadedResource(), "MARKUP_HTML");
    EXPECT_EQ(Access::ShowMarkupHelp(*window), 1);
}

TEST_F(PagesWindowTest, AboutBoxShowsTheVersion)
{
    QString version;
    bool centred = false;
    // Runs once the modal About box appears: it records the version label and whether the box is
    // centred on the main window (within 2 pixels between frame centres), then clicks OK so the
    // modal call returns.
    test::WhenModalShown([&](QWidget* w) {
        auto* about = qobject_cast<TfrmAbout*>(w);
        ASSERT_NE(about, nullptr);
        version = about->Version->text();
        centred = about->geometry().center() == window->geometry().center() ||
                  (about->frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <= 2;
        about->OKButton->click();
    });
    Trigger(Command::About);
    // The expected label keeps its trailing space.
    EXPECT_EQ(version, "Version: 1.1.6 ");
    EXPECT_TRUE(centred);
}

}  // namespace
}  // namespace quorvel
