// The actions and menus built from the command tables, owned by the window
// they were built for.
#pragma once

#include "app/Commands.h"
#include "app/ImageList.h"

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace quorvel {

struct CommandActions {
    std::array<QAction*, kCommandCount> actions{};
    std::array<QMenu*, kMenuCount> menus{};
    const TImageList* images = nullptr;

    QAction* operator[](Command command) const { return actions[std::size_t(command)]; }
    QMenu* menu(MenuId id) const { return menus[std::size_t(id)]; }
};

// One action per command (parented to `window`), the four menus on its menu
// bar and the two drop-downs, every item in table order.
CommandActions BuildCommandActions(QMainWindow& window, const TImageList& images);

// Puts the command's action on `toolBar` as a button of the definition's
// button name and returns the button.
QToolButton* AddToolButton(QToolBar& toolBar, const CommandActions& commands, Command command);

}  // namespace quorvel
