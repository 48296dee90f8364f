// Every command of the main window, once. A command is one QAction: where
// it has both a tool-bar button and a menu item (Home, Edit, Help, What
// links here) the same
// action stands in both places, so its enabled state, picture and hint are
// set once. The menus and the tool bar are laid out from the tables in
// Commands.cpp; the mode-dependent look lives in ModeLook.h.
#pragma once

#include <QKeySequence>

#include <QKeyCombination>
#include <QList>
#include <array>
#include <cstddef>

namespace quorvel {

enum class Command : int {
    // On the tool bar (Home, Edit and Help also in a menu).
    Exit,          // btnExit: exit; editing tools while editing
    Home,          // btnHome, mnuGoHome
    GoUp,          // btnGoUp
    GoBack,        // btnGoBack
    GoFwd,         // btnGoFwd
    History,       // btnHistory: page history; save while editing
    Edit,          // btnEdit, mnuEdit
    Help,          // btnHelp, mnuWikiHelp
    Search,        // btnSearch, with the search options drop-down
    WhatLinksHere, // btnWhatLinksHere, mnuWhatLinksHere
    // File menu
    Backup,
    Vacuum,
    ExportSite,
    ExportText,
    ImportNotes,
    Print,
    ExitMenu,      // mnuExit: not the tool-bar button, which changes meaning
    // Edit menu
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    CopyPage,
    Find,
    FindNext,
    Replace,
    // Page menu
    Rename,
    Refresh,
    Delete,
    GoTo,
    Recent,
    WantedPages,
    OrphanedPages,
    // Help menu
    MarkupHelp,
    About,
    // Search options drop-down
    IncrementalSearch,
    NonincrementalSearch,
    TitlesAndContents,
    TitlesOnly,
    // Editing-tools drop-down
    ToolsUndo,
    ToolsRedo,
    ToolsCut,
    ToolsCopy,
    ToolsPaste,
};
constexpr std::size_t kCommandCount = std::size_t(Command::ToolsPaste) + 1;

constexpr int kNoImage = -1;

// What a command is at start.
struct CommandDefinition {
    Command command;
    const char* actionName;  // the action's object name (the menu item's name)
    const char* buttonName;  // the tool button's object name, or nullptr
    const char* caption;     // menu caption, or nullptr for a button only
    const char* hint;        // tool tip, or nullptr
    int image;               // ImageIndex, or kNoImage
    QKeyCombination shortcut;
    bool enabled;
};

const CommandDefinition& DefinitionOf(Command command);

// The command's key sequence; empty for a command without one (the table
// leaves its combination at the default, Qt::Key_unknown).
QKeySequence ShortcutOf(const CommandDefinition& definition);
// Every key of a command: its own (shown in the menu) first, then the
// common keys users bring from browsers (Alt+Left, Alt+Right, F5).
QList<QKeySequence> ShortcutsOf(Command command);

// A menu's entries in order: a command, or a separator with its name.
struct MenuEntry {
    Command command;
    const char* separatorName;  // non-null: a separator, `command` unused
};

enum class MenuId { File, Edit, Page, Help, SearchOptions, EditingTools };
constexpr std::size_t kMenuCount = std::size_t(MenuId::EditingTools) + 1;

struct MenuLayout {
    MenuId id;
    const char* objectName;
    const char* title;           // nullptr for the drop-downs
    const MenuEntry* entries;
    std::size_t entryCount;
};

const std::array<MenuLayout, kMenuCount>& MenuLayouts();

// The menu a command's menu item stands in, if any.
bool MenuOf(Command command, MenuId& menu);

}  // namespace quorvel
