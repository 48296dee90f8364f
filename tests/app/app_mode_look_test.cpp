// What a person sees of the commands in viewing, editing and page-history
// mode, as the window shows it after the mode flags of its snapshot change:
// which buttons and menu items answer, and the picture and hint of each
// tool-bar button.
#include "app/ImageList.h"
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "wiki/HistoryMode.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <initializer_list>

namespace quorvel {
namespace {

class ModeLookTest : public ::testing::Test {
protected:
    enum Mode { Viewing, Editing, History };

    void SetMode(Mode mode)
    {
        PageSnapshot page = window.Snapshot();
        page.isEditing = mode == Editing;
        page.historyMode = mode == History;
        window.ShowSnapshot(page);
    }
    bool Enabled(const char* name)
    {
        if (auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name)))
            return menu->menuAction()->isEnabled();
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->isEnabled();
    }

    // One tool-bar button as a person sees it: its picture, the hint under
    // the mouse, and whether it answers a click.
    void ExpectButton(const char* name, ImageIndex picture, const char* hint, bool answers)
    {
        auto* button = window.ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->icon().cacheKey(), window.ImageList1[picture].cacheKey()) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hint)) << name;
        EXPECT_EQ(button->isEnabled(), answers) << name;
    }
    void ExpectSearchButton(bool answers)
    {
        auto* search = window.ToolBar1->findChild<QToolButton*>("btnSearch");
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->isEnabled(), answers);
    }
    // Menu items, or whole menus, by object name.
    void ExpectMenuItems(std::initializer_list<const char*> names, bool enabled)
    {
        for (const char* name : names)
            EXPECT_EQ(Enabled(name), enabled) << name;
    }

    // Reading pages: every button offers its browsing command, the menus
    // offer everything but the commands that change text.
    void ExpectViewingLook()
    {
        SCOPED_TRACE("viewing");
        ExpectButton("btnExit", imgExit, "Exit program", true);
        ExpectButton("btnHome", imgHome, "Go to Home page", true);
        ExpectButton("btnGoUp", imgUp, "Up to parent page", true);
        ExpectButton("btnGoBack", imgBack, "Back to previously viewed page", true);
        ExpectButton("btnGoFwd", imgForward, "Forward to previously viewed page", true);
        ExpectButton("btnHistory", imgPageHistory, "Show page history", true);
        ExpectButton("btnEdit", imgEdit, "Edit current page", true);
        ExpectButton("btnHelp", imgHelp, "View program help", true);
        ExpectSearchButton(true);
        ExpectMenuItems({"mnuUndo", "mnuRedo", "mnuCut", "mnuPaste", "mnuReplace"}, false);
        ExpectMenuItems({"mnuFind", "mnuCopy", "mnuCopyPage", "mnuFindNext", "mnuExit", "mnuPrint",
                         "mnuPage", "Help1"},
                        true);
    }

    // Editing: four buttons turn into the editor's commands (tools, revert,
    // save, cancel); nothing leads away from the page until the edit is
    // saved or cancelled, so navigation, search, the Page menu and Exit are
    // off; every editing command is on.
    void ExpectEditingLook()
    {
        SCOPED_TRACE("editing");
        ExpectButton("btnExit", imgEditingTools, "Editing tools", true);
        ExpectButton("btnHome", imgRevert, "Revert to original", true);
        ExpectButton("btnHistory", imgSaveEdits, "Save edits", true);
        ExpectButton("btnEdit", imgCancelEdits, "Cancel edits", true);
        ExpectButton("btnGoUp", imgUp, "Up to parent page", false);
        ExpectButton("btnGoBack", imgBack, "Back to previously viewed page", false);
        ExpectButton("btnGoFwd", imgForward, "Forward to previously viewed page", false);
        ExpectButton("btnHelp", imgHelp, "View program help", true);
        ExpectSearchButton(false);
        ExpectMenuItems({"mnuUndo", "mnuRedo", "mnuCut", "mnuPaste", "mnuReplace", "mnuFind",
                         "mnuCopy", "mnuCopyPage", "mnuFindNext", "mnuPrint", "Help1"},
                        true);
        ExpectMenuItems({"mnuExit", "mnuPage"}, false);
    }

    // Page history: the history button becomes its way out; the reader can
    // read, copy, print and leave the program, but neither edit, go home,
    // navigate, search nor manage pages.
    void ExpectHistoryLook()
    {
        SCOPED_TRACE("history");
        ExpectButton("btnHistory", imgExitHistory, "Exit page history", true);
        ExpectButton("btnExit", imgExit, "Exit program", true);
        ExpectButton("btnHelp", imgHelp, "View program help", true);
        ExpectButton("btnHome", imgHome, "Go to Home page", false);
        ExpectButton("btnEdit", imgEdit, "Edit current page", false);
        ExpectButton("btnGoUp", imgUp, "Up to parent page", false);
        ExpectButton("btnGoBack", imgBack, "Back to previously viewed page", false);
        ExpectButton("btnGoFwd", imgForward, "Forward to previously viewed page", false);
        ExpectSearchButton(false);
        ExpectMenuItems({"mnuCopy", "mnuCopyPage", "mnuFindNext", "mnuExit", "mnuPrint", "Help1"},
                        true);
        ExpectMenuItems({"mnuUndo", "mnuRedo", "mnuCut", "mnuPaste", "mnuReplace", "mnuFind",
                         "mnuPage"},
                        false);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    TfrmMain window{dir.path()};
};

TEST_F(ModeLookTest, ViewingOffersEveryBrowsingCommandAndNoneThatChangesText)
{
    SetMode(Viewing);
    ExpectViewingLook();
}

TEST_F(ModeLookTest, EditingTurnsTheModeButtonsIntoEditorCommandsAndKeepsTheReaderOnThePage)
{
    SetMode(Editing);
    ExpectEditingLook();
}

TEST_F(ModeLookTest, PageHistoryLeavesReadingAndItsOwnWayOut)
{
    SetMode(History);
    ExpectHistoryLook();
}

TEST_F(ModeLookTest, LeavingEditingOrHistoryRestoresTheViewingLook)
{
    SetMode(Viewing);
    ExpectViewingLook();
    SetMode(Editing);
    ExpectEditingLook();
    SetMode(Viewing);
    ExpectViewingLook();
    SetMode(History);
    ExpectHistoryLook();
    SetMode(Viewing);
    ExpectViewingLook();
}

TEST_F(ModeLookTest, SharedCommandsAreOneActionOnButtonAndMenu)
{
    for (auto [button, item] : {std::pair{"btnHome", "mnuGoHome"}, std::pair{"btnEdit", "mnuEdit"},
                                std::pair{"btnHelp", "mnuWikiHelp"}}) {
        auto* b = window.ToolBar1->findChild<QToolButton*>(QString::fromLatin1(button));
        auto* a = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(b && a) << button;
        EXPECT_EQ(b->defaultAction(), a) << button;
        a->setEnabled(false);
        EXPECT_FALSE(b->isEnabled()) << button;
        a->setEnabled(true);
        EXPECT_FALSE(a->isIconVisibleInMenu()) << item;  // menus show captions only
    }
}

TEST_F(ModeLookTest, ItemsOfADisabledMenuLoseTheirShortcutsUntilItIsEnabledAgain)
{
    QAction* edit = window.Action(Command::Edit);
    EXPECT_EQ(edit->shortcut(), QKeySequence("Ctrl+E"));
    SetMode(Editing);
    // The button still cancels the edit; Ctrl+E from the disabled menu does not.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->shortcut().isEmpty());
    SetMode(Viewing);
    EXPECT_EQ(edit->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(window.Action(Command::Find)->shortcut(), QKeySequence("Ctrl+F"));
}

TEST_F(ModeLookTest, HistoryToggleAndTheModeTableAgree)
{
    // The window's ToggleHistoryMode applies the mode table; what it shows
    // must be what the window-free ToggleHistoryMode describes.
    for (bool before : {false, true}) {
        SetMode(before ? History : Viewing);
        window.ToggleHistoryMode();
        const HistoryModeControls expected = ToggleHistoryMode(before);
        for (const char* name : kHistoryModeDisabledControls) {
            auto* button = window.ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
            EXPECT_EQ(button ? button->isEnabled() : Enabled(name), expected.controlsEnabled)
                << name << (before ? " leaving" : " entering");
        }
        auto* history = window.ToolBar1->findChild<QToolButton*>("btnHistory");
        EXPECT_EQ(history->toolTip(), expected.buttonHint);
        EXPECT_EQ(history->icon().cacheKey(), window.ImageList1[expected.buttonPicture].cacheKey());
    }
}

}  // namespace
}  // namespace quorvel
