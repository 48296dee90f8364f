// The look of the commands in viewing, editing and page-history mode, as
// the window shows it after the mode flags of its snapshot change.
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

namespace quorvel {
namespace {

struct Look {
    int image;  // -1: the command shows no picture of its own
    const char* hint;
    bool enabled;
};

// What each tool-bar button looks like, by mode: viewing, editing, history.
struct ButtonCase {
    const char* button;
    Look look[3];
};
const ButtonCase kButtons[] = {
    {"btnExit", {{0, "Exit program", true}, {6, "Editing tools", true}, {0, "Exit program", true}}},
    {"btnHome",
     {{1, "Go to Home page", true}, {8, "Revert to original", true}, {1, "Go to Home page", false}}},
    {"btnGoUp",
     {{12, "Up to parent page", true}, {12, "Up to parent page", false},
      {12, "Up to parent page", false}}},
    {"btnGoBack",
     {{10, "Back to previously viewed page", true}, {10, "Back to previously viewed page", false},
      {10, "Back to previously viewed page", false}}},
    {"btnGoFwd",
     {{11, "Forward to previously viewed page", true},
      {11, "Forward to previously viewed page", false},
      {11, "Forward to previously viewed page", false}}},
    {"btnHistory",
     {{7, "Show page history", true}, {4, "Save edits", true}, {9, "Exit page history", true}}},
    {"btnEdit",
     {{2, "Edit current page", true}, {5, "Cancel edits", true}, {2, "Edit current page", false}}},
    {"btnHelp",
     {{3, "View program help", true}, {3, "View program help", true},
      {3, "View program help", true}}},
};

// Enabled state of menu items (and whole menus) by mode.
struct MenuCase {
    const char* name;  // an action's or a menu's object name
    bool enabled[3];
};
const MenuCase kMenuItems[] = {
    {"mnuUndo", {false, true, false}},   {"mnuRedo", {false, true, false}},
    {"mnuCut", {false, true, false}},    {"mnuPaste", {false, true, false}},
    {"mnuReplace", {false, true, false}}, {"mnuFind", {true, true, false}},
    {"mnuCopy", {true, true, true}},     {"mnuCopyPage", {true, true, true}},
    {"mnuFindNext", {true, true, true}}, {"mnuExit", {true, false, true}},
    {"mnuPrint", {true, true, true}},    {"mnuPage", {true, false, false}},
    {"Help1", {true, true, true}},
};

class ModeLookTest : public ::testing::Test {
protected:
    void SetMode(bool editing, bool history)
    {
        PageSnapshot page = window.Snapshot();
        page.isEditing = editing;
        page.historyMode = history;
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

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    TfrmMain window{dir.path()};
};

TEST_F(ModeLookTest, EveryCommandTakesTheLookOfTheMode)
{
    const struct {
        const char* name;
        bool editing, history;
    } modes[] = {{"viewing", false, false}, {"editing", true, false}, {"history", false, true}};
    // Viewing last again: leaving a mode restores everything.
    for (int m : {0, 1, 0, 2, 0}) {
        SetMode(modes[m].editing, modes[m].history);
        for (const ButtonCase& c : kButtons) {
            auto* button = window.ToolBar1->findChild<QToolButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr) << c.button;
            const Look& look = c.look[m];
            EXPECT_EQ(button->icon().cacheKey(), window.ImageList1[look.image].cacheKey())
                << c.button << " " << modes[m].name;
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(look.hint)) << modes[m].name;
            EXPECT_EQ(button->isEnabled(), look.enabled) << c.button << " " << modes[m].name;
        }
        auto* search = window.ToolBar1->findChild<QToolButton*>("btnSearch");
        EXPECT_EQ(search->isEnabled(), m == 0) << modes[m].name;
        for (const MenuCase& c : kMenuItems)
            EXPECT_EQ(Enabled(c.name), c.enabled[m]) << c.name << " " << modes[m].name;
    }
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
    SetMode(true, false);
    // The button still cancels the edit; Ctrl+E from the disabled menu does not.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->shortcut().isEmpty());
    SetMode(false, false);
    EXPECT_EQ(edit->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(window.Action(Command::Find)->shortcut(), QKeySequence("Ctrl+F"));
}

TEST_F(ModeLookTest, HistoryToggleAndTheModeTableAgree)
{
    // The window's ToggleHistoryMode applies the mode table; what it shows
    // must be what the window-free ToggleHistoryMode describes.
    for (bool before : {false, true}) {
        SetMode(false, before);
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
