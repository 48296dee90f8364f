/*
 * Holds the static tables behind every command and menu, and the lookups over them. The
 * definitions table is indexed by the Command value, which a compile-time check keeps true; the
 * menu tables list commands and named separators, and kMenus ties each to its MenuId. DefinitionOf
 * and MenuLayouts hand the tables out as they are, MenuOf searches them, and ShortcutsOf joins a
 * command's own key with the extra browser-style keys.
 */
#include "app/Commands.h"

#include "app/ImageList.h"

#include <Qt>

namespace quorvel {

namespace {

// A default combination holds Qt::Key_unknown, which ShortcutOf reads as no key.
constexpr QKeyCombination kNone{};
// Qt::CTRL is the platform's command modifier, so Ctrl(Qt::Key_E) reads as Ctrl+E.
constexpr QKeyCombination Ctrl(Qt::Key key) { return QKeyCombination(Qt::CTRL, key); }

// In the order of the Command enumeration.
constexpr std::array<CommandDefinition, kCommandCount> kDefinitions = {{
    {Command::Exit, "btnExit", "btnExit", nullptr, "Exit program", imgExit, kNone, true},
    {Command::Home, "mnuGoHome", "btnHome", "Go To &Home", "Go to Home page", imgHome, kNone, true},
    {Command::GoUp, "btnGoUp", "btnGoUp", nullptr, "Up to parent page", imgUp, kNone, true},
    {Command::GoBack, "btnGoBack", "btnGoBack", nullptr, "Back to previously viewed page",
     imgBack, kNone, true},
    {Command::GoFwd, "btnGoFwd", "btnGoFwd", nullptr, "Forward to previously viewed page",
     imgForward, kNone, true},
    {Command::History, "btnHistory", "btnHistory", nullptr, "Show page history", imgPageHistory,
     kNone, true},
    {Command::Edit, "mnuEdit", "btnEdit", "&Edit this page", "Edit current page", imgEdit,
     Ctrl(Qt::Key_E), true},
    {Command::Help, "mnuWikiHelp", "btnHelp", "&Quorvel Help", "View program help", imgHelp,
     QKeyCombination(Qt::Key_F1), true},
    {Command::Search, "btnSearch", "btnSearch", nullptr, "Search the wiki", kNoImage, kNone, true},
    {Command::WhatLinksHere, "mnuWhatLinksHere", "btnWhatLinksHere", "What lin&ks here",
     "Pages that link to this page", imgWhatLinksHere, Ctrl(Qt::Key_L), true},
    {Command::Backup, "mnuBackup", nullptr, "&Backup database", nullptr, kNoImage, kNone, true},
    {Command::Vacuum, "mnuVacuum", nullptr, "&Compact database", nullptr, kNoImage, kNone, true},
    {Command::ExportSite, "mnuExportSite", nullptr, "Export as &web site...", nullptr, kNoImage,
     kNone, true},
    {Command::ExportText, "mnuExportText", nullptr, "Export as &text files...", nullptr, kNoImage,
     kNone, true},
    {Command::ImportNotes, "mnuImportNotes", nullptr, "&Import notes...", nullptr, kNoImage, kNone,
     true},
    {Command::Print, "mnuPrint", nullptr, "&Print page", nullptr, kNoImage, Ctrl(Qt::Key_P), true},
    {Command::ExitMenu, "mnuExit", nullptr, "&Exit", nullptr, kNoImage, kNone, true},
    {Command::Undo, "mnuUndo", nullptr, "&Undo", nullptr, kNoImage, kNone, false},
    {Command::Redo, "mnuRedo", nullptr, "&Redo", nullptr, kNoImage, kNone, false},
    {Command::Cut, "mnuCut", nullptr, "Cu&t", nullptr, kNoImage, kNone, false},
    {Command::Copy, "mnuCopy", nullptr, "&Copy", nullptr, kNoImage, Ctrl(Qt::Key_C), true},
    {Command::Paste, "mnuPaste", nullptr, "&Paste", nullptr, kNoImage, kNone, false},
    {Command::CopyPage, "mnuCopyPage", nullptr, "Co&py Page", nullptr, kNoImage, Ctrl(Qt::Key_A),
     true},
    {Command::Find, "mnuFind", nullptr, "&Find", nullptr, kNoImage, Ctrl(Qt::Key_F), true},
    {Command::FindNext, "mnuFindNext", nullptr, "Find &next", nullptr, kNoImage,
     QKeyCombination(Qt::Key_F3), true},
    {Command::Replace, "mnuReplace", nullptr, "Find and rep&lace", nullptr, kNoImage,
     Ctrl(Qt::Key_H), false},
    {Command::Rename, "mnuRename", nullptr, "&Rename this page", nullptr, kNoImage, kNone, true},
    {Command::Refresh, "mnuRefresh", nullptr, "Re&fresh page", nullptr, kNoImage, kNone, true},
    {Command::Delete, "mnuDelete", nullptr, "&Delete this page", nullptr, kNoImage, kNone, true},
    {Command::GoTo, "mnuGoTo", nullptr, "&Go To page...", nullptr, kNoImage, kNone, true},
    {Command::Recent, "mnuRecent", nullptr, "&List recent changes", nullptr, kNoImage, kNone,
     true},
    {Command::WantedPages, "mnuWantedPages", nullptr, "&Wanted pages", nullptr, kNoImage, kNone,
     true},
    {Command::OrphanedPages, "mnuOrphanedPages", nullptr, "&Orphaned pages", nullptr, kNoImage,
     kNone, true},
    {Command::MarkupHelp, "mnuMarkupHelp", nullptr, "&Wiki markup help", nullptr, kNoImage, kNone,
     true},
    {Command::About, "mnuAbout", nullptr, "&About", nullptr, kNoImage, kNone, true},
    {Command::IncrementalSearch, "mnuIncrementalSearch", nullptr, "&Incremental Search", nullptr,
     kNoImage, kNone, true},
    {Command::NonincrementalSearch, "mnuNonincrementalSearch", nullptr, "&Nonincremental search",
     nullptr, kNoImage, kNone, true},
    {Command::TitlesAndContents, "mnuTitlesandContents", nullptr, "&Titles and Contents", nullptr,
     kNoImage, kNone, true},
    {Command::TitlesOnly, "mnuTitlesOnly", nullptr, "Titles &Only", nullptr, kNoImage, kNone,
     true},
    {Command::ToolsUndo, "Undo1", nullptr, "&Undo", nullptr, kNoImage, kNone, true},
    {Command::ToolsRedo, "Redo1", nullptr, "&Redo", nullptr, kNoImage, kNone, true},
    {Command::ToolsCut, "Cut1", nullptr, "Cu&t", nullptr, kNoImage, kNone, true},
    {Command::ToolsCopy, "Copy1", nullptr, "&Copy", nullptr, kNoImage, kNone, true},
    {Command::ToolsPaste, "Paste1", nullptr, "&Paste", nullptr, kNoImage, kNone, true},
}};

// Entry i must hold the command whose value is i, so DefinitionOf can index directly; a shuffled
// table, or a short one whose missing entries default to the first command, stops the build.
constexpr bool DefinitionsInEnumOrder()
{
    for (std::size_t i = 0; i < kDefinitions.size(); ++i)
        if (std::size_t(kDefinitions[i].command) != i)
            return false;
    return true;
}
static_assert(DefinitionsInEnumOrder(), "command definitions out of order");

// A null separator name marks a command entry.
constexpr MenuEntry Item(Command command) { return {command, nullptr}; }
// The command is filler: readers test separatorName first, as MenuOf and BuildCommandActions do,
// so the filler Exit never becomes a menu item.
constexpr MenuEntry Separator(const char* name) { return {Command::Exit, name}; }

// Separator names become the separators' object names, each name used once across all menus.
constexpr MenuEntry kFileMenu[] = {Item(Command::Backup),     Item(Command::Vacuum),
                                   Separator("N10"),          Item(Command::ExportSite),
                                   Item(Command::ExportText), Item(Command::ImportNotes),
                                   Separator("N11"),          Item(Command::Print),
                                   Item(Command::ExitMenu)};
// Undo, Redo, Cut, Paste and Replace start disabled in the definitions table; Copy, Copy Page,
// Find and Find Next start enabled.
constexpr MenuEntry kEditMenu[] = {
    Item(Command::Undo),     Item(Command::Redo),     Separator("N2"),
    Item(Command::Cut),      Item(Command::Copy),     Item(Command::Paste),
    Separator("N3"),         Item(Command::CopyPage), Separator("N4"),
    Item(Command::Find),     Item(Command::FindNext), Separator("N9"),
    Item(Command::Replace)};
// Edit, Home and What links here also stand on the tool bar; the same actions appear in both
// places.
constexpr MenuEntry kPageMenu[] = {
    Item(Command::Edit), Item(Command::Rename), Item(Command::Refresh),
    Item(Command::Delete), Separator("N5"),    Item(Command::GoTo),
    Item(Command::Home), Separator("N1"),      Item(Command::Recent),
    Separator("N12"),    Item(Command::WhatLinksHere), Item(Command::WantedPages),
    Item(Command::OrphanedPages)};
// Help here is the same action as the tool bar's help button, with F1.
constexpr MenuEntry kHelpMenu[] = {Item(Command::Help), Item(Command::MarkupHelp),
                                   Separator("N6"), Item(Command::About)};
// BuildCommandActions makes each pair exclusive and checks the first of each, Incremental Search
// and Titles and Contents.
constexpr MenuEntry kSearchOptions[] = {
    Item(Command::IncrementalSearch), Item(Command::NonincrementalSearch), Separator("N7"),
    Item(Command::TitlesAndContents), Item(Command::TitlesOnly)};
// Commands of their own, apart from the Edit menu's Undo to Paste, and all start enabled.
constexpr MenuEntry kEditingTools[] = {Item(Command::ToolsUndo), Item(Command::ToolsRedo),
                                       Separator("N8"),         Item(Command::ToolsCut),
                                       Item(Command::ToolsCopy), Item(Command::ToolsPaste)};

// N is deduced from the array, so entryCount always equals its length; a bare pointer would not
// compile.
template <std::size_t N>
constexpr MenuLayout Menu(MenuId id, const char* name, const char* title,
                          const MenuEntry (&entries)[N])
{
    return {id, name, title, entries, N};
}

// In the order of MenuId; the first four stand on the menu bar.
constexpr std::array<MenuLayout, kMenuCount> kMenus = {{
    Menu(MenuId::File, "mnuFile", "&File", kFileMenu),
    Menu(MenuId::Edit, "mnuEditMain", "&Edit", kEditMenu),
    Menu(MenuId::Page, "mnuPage", "&Page", kPageMenu),
    Menu(MenuId::Help, "Help1", "&Help", kHelpMenu),
    Menu(MenuId::SearchOptions, "PopupMenuSearch", nullptr, kSearchOptions),
    Menu(MenuId::EditingTools, "PopupMenuEdit", nullptr, kEditingTools),
}};

}  // namespace

// Direct index, made valid by the order check above; the command must be one of the enumerators.
const CommandDefinition& DefinitionOf(Command command)
{
    return kDefinitions[std::size_t(command)];
}

const std::array<MenuLayout, kMenuCount>& MenuLayouts()
{
    return kMenus;
}

// Linear search over all entries, menus in kMenus order, first match wins; separators are skipped.
// Home gives Page; Exit, GoUp, GoBack, GoFwd, History and Search are in no menu, so false is
// returned and menu is left as it was.
bool MenuOf(Command command, MenuId& menu)
{
    for (const MenuLayout& layout : kMenus)
        for (std::size_t i = 0; i < layout.entryCount; ++i)
            if (!layout.entries[i].separatorName && layout.entries[i].command == command) {
                menu = layout.id;
                return true;
            }
    return false;
}

QKeySequence ShortcutOf(const CommandDefinition& definition)
{
    // Ctrl(Qt::Key_E) becomes the one-key sequence Ctrl+E; kNone gives an empty sequence.
    if (definition.shortcut.key() == Qt::Key_unknown)
        return {};
    return QKeySequence(definition.shortcut);
}

namespace {

// Keys every browser and desktop wiki has, beside the table's own ones.
struct ExtraKey {
    Command command;
    QKeyCombination key;
};
// A command may appear more than once; its keys follow in this order after its own. Refresh has no
// key of its own, so F5 is its only one.
constexpr ExtraKey kExtraKeys[] = {
    {Command::GoBack, QKeyCombination(Qt::ALT, Qt::Key_Left)},
    {Command::GoFwd, QKeyCombination(Qt::ALT, Qt::Key_Right)},
    {Command::Refresh, QKeyCombination(Qt::Key_F5)},
};

}  // namespace

// The own key comes first because a QAction's first shortcut is its primary one, the one menus
// show. Edit gives [Ctrl+E], GoBack [Alt+Left], Exit an empty list.
QList<QKeySequence> ShortcutsOf(Command command)
{
    QList<QKeySequence> keys;
    // An empty own key (kNone) adds nothing, so commands without one get only their extras.
    if (const QKeySequence own = ShortcutOf(DefinitionOf(command)); !own.isEmpty())
        keys.append(own);
    for (const ExtraKey& extra : kExtraKeys)
        if (extra.command == command)
            keys.append(QKeySequence(extra.key));
    return keys;
}

}  // namespace quorvel
