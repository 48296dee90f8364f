#include "app/CommandActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace quorvel {

namespace {

QAction* CreateAction(QMainWindow& window, const TImageList& images,
                      const CommandDefinition& definition)
{
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(definition.actionName));
    if (definition.caption)
        action->setText(QString::fromUtf8(definition.caption));
    if (definition.hint)
        action->setToolTip(QString::fromUtf8(definition.hint));
    if (definition.image != kNoImage)
        action->setIcon(images[definition.image]);
    // Menus show captions only; the pictures belong to the tool bar.
    action->setIconVisibleInMenu(false);
    action->setShortcuts(ShortcutsOf(definition.command));
    action->setEnabled(definition.enabled);
    return action;
}

}  // namespace

CommandActions BuildCommandActions(QMainWindow& window, const TImageList& images)
{
    CommandActions commands;
    commands.images = &images;
    for (std::size_t i = 0; i < kCommandCount; ++i)
        commands.actions[i] = CreateAction(window, images, DefinitionOf(Command(i)));

    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuLayout& layout : MenuLayouts()) {
        QMenu* menu = layout.title ? bar->addMenu(QString::fromUtf8(layout.title))
                                   : new QMenu(&window);
        menu->setObjectName(QString::fromLatin1(layout.objectName));
        for (std::size_t i = 0; i < layout.entryCount; ++i) {
            const MenuEntry& entry = layout.entries[i];
            if (entry.separatorName)
                menu->addSeparator()->setObjectName(QString::fromLatin1(entry.separatorName));
            else
                menu->addAction(commands[entry.command]);
        }
        commands.menus[std::size_t(layout.id)] = menu;
    }

    // Each pair is a choice of one: the check mark moves between its items.
    for (auto [first, second] : {std::pair{Command::IncrementalSearch, Command::NonincrementalSearch},
                                 std::pair{Command::TitlesAndContents, Command::TitlesOnly}}) {
        auto* group = new QActionGroup(commands.menu(MenuId::SearchOptions));
        for (Command c : {first, second}) {
            commands[c]->setCheckable(true);
            group->addAction(commands[c]);
        }
        commands[first]->setChecked(true);
    }
    return commands;
}

QToolButton* AddToolButton(QToolBar& toolBar, const CommandActions& commands, Command command)
{
    QAction* action = commands[command];
    toolBar.addAction(action);
    auto* button = qobject_cast<QToolButton*>(toolBar.widgetForAction(action));
    button->setObjectName(QString::fromLatin1(DefinitionOf(command).buttonName));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // A picture-only button is known to screen readers by its hint, which
    // changes with the mode ("Save edits" while editing): the accessible
    // name follows it. A command without a hint keeps the name its window
    // gives it.
    if (DefinitionOf(command).hint) {
        auto nameAfterHint = [button, action] { button->setAccessibleName(action->toolTip()); };
        nameAfterHint();
        QObject::connect(action, &QAction::changed, button, nameAfterHint);
    }
    return button;
}

}  // namespace quorvel
