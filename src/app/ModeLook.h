// How the commands look in each screen mode: picture, hint and enabled
// state of every command that follows the mode, as one constant table that
// one function applies. Commands not in the table keep their look.
#pragma once

#include "app/CommandActions.h"

#include <array>
#include <span>

namespace quorvel {

enum class ScreenMode { Viewing, Editing, PageHistory };
constexpr std::size_t kScreenModeCount = 3;

// kNoImage and a null hint: the picture and hint the command starts with.
struct CommandLook {
    int image;
    const char* hint;
    bool enabled;
};

struct ModeRow {
    Command command;
    std::array<CommandLook, kScreenModeCount> look;  // by ScreenMode
};

struct MenuModeRow {
    MenuId menu;
    std::array<bool, kScreenModeCount> enabled;  // by ScreenMode
};

std::span<const ModeRow> ModeTable();
std::span<const MenuModeRow> MenuModeTable();

// Sets every command and menu of the tables to its look in `mode`. Items of
// a disabled menu also lose their shortcuts (a shared action such as Edit
// stays enabled on the tool bar, but its menu's Ctrl+E must not reach it).
void ApplyScreenMode(const CommandActions& commands, ScreenMode mode);

}  // namespace quorvel
