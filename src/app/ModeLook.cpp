/*
 * Holds one constant table of each command's picture, hint and enabled state per screen mode, and
 * one of each menu's enabled state per mode. ApplyScreenMode reads the given mode's column from
 * both. It sets each listed action's look, falling back to the command's start picture and hint.
 * It then enables or disables each listed menu, along with its items' shortcuts. ModeTable and
 * MenuModeTable hand the same tables out read-only.
 */
#include "app/ModeLook.h"

#include "wiki/HistoryMode.h"

#include <QAction>
#include <QMenu>

namespace quorvel {

namespace {

// The history row below uses these two constants, so they must name the same pictures the list
// numbers as page history and exit history.
static_assert(kShowHistoryPicture == imgPageHistory && kExitHistoryPicture == imgExitHistory);

// On and Off keep the start picture and hint. Switching to a mode where a command is On therefore
// undoes a picture another mode set.
constexpr CommandLook On{kNoImage, nullptr, true};
constexpr CommandLook Off{kNoImage, nullptr, false};
constexpr CommandLook Shown(int image, const char* hint, bool enabled = true)
{
    return {image, hint, enabled};
}

//                 viewing                                   editing                               page history
constexpr ModeRow kModeRows[] = {
    {Command::Exit, {Shown(imgExit, "Exit program"), Shown(imgEditingTools, "Editing tools"),
                     Shown(imgExit, "Exit program")}},
    {Command::Home, {Shown(imgHome, "Go to Home page"), Shown(imgRevert, "Revert to original"),
                     Shown(imgHome, "Go to Home page", false)}},
    {Command::GoUp, {On, Off, Off}},
    {Command::GoBack, {On, Off, Off}},
    {Command::GoFwd, {On, Off, Off}},
    // The history button's look in and out of page history is the one
    // ToggleHistoryMode hands out.
    {Command::History, {Shown(kShowHistoryPicture, kShowHistoryHint), Shown(imgSaveEdits, "Save edits"),
                        Shown(kExitHistoryPicture, kExitHistoryHint)}},
    {Command::Edit, {Shown(imgEdit, "Edit current page"), Shown(imgCancelEdits, "Cancel edits"),
                     Shown(imgEdit, "Edit current page", false)}},
    {Command::Search, {On, Off, Off}},
    {Command::WhatLinksHere, {On, Off, Off}},
    {Command::Undo, {Off, On, Off}},
    {Command::Redo, {Off, On, Off}},
    {Command::Cut, {Off, On, Off}},
    {Command::Paste, {Off, On, Off}},
    {Command::Replace, {Off, On, Off}},
    {Command::Find, {On, On, Off}},
    {Command::ExitMenu, {On, Off, On}},
    // An import may replace the page being edited.
    {Command::ImportNotes, {On, Off, On}},
};

// The Page menu is enabled only while viewing.
constexpr MenuModeRow kMenuRows[] = {
    {MenuId::Page, {true, false, false}},
};

}  // namespace

std::span<const ModeRow> ModeTable()
{
    return kModeRows;
}

std::span<const MenuModeRow> MenuModeTable()
{
    return kMenuRows;
}

void ApplyScreenMode(const CommandActions& commands, ScreenMode mode)
{
    // Viewing, Editing and PageHistory are 0, 1 and 2, the order of each row's look array.
    const auto column = std::size_t(mode);
    for (const ModeRow& row : kModeRows) {
        const CommandLook& look = row.look[column];
        const CommandDefinition& start = DefinitionOf(row.command);
        QAction* action = commands[row.command];
        const int image = look.image != kNoImage ? look.image : start.image;
        // Without an image list, the icons are left as they are.
        if (image != kNoImage && commands.images)
            action->setIcon((*commands.images)[image]);
        if (const char* hint = look.hint ? look.hint : start.hint)
            action->setToolTip(QString::fromUtf8(hint));
        action->setEnabled(look.enabled);
    }
    for (const MenuModeRow& row : kMenuRows) {
        QMenu* menu = commands.menu(row.menu);
        const bool enabled = row.enabled[column];
        menu->menuAction()->setEnabled(enabled);
        // An item's command is found by matching its action pointer against every command's
        // action. Items that belong to no command keep their shortcuts.
        for (QAction* item : menu->actions())
            if (!item->isSeparator())
                for (std::size_t i = 0; i < kCommandCount; ++i)
                    if (commands.actions[i] == item)
                        item->setShortcuts(enabled ? ShortcutsOf(Command(i))
                                                   : QList<QKeySequence>());
    }
}

}  // namespace quorvel
