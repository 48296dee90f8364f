// The view and edit modes of the main window, derived from its state: whether
// a page is being edited and what the page-id field holds. The window keeps
// no mode of its own; these functions say what it shows for each.
#pragma once

#include <QString>

namespace quorvel {

enum class PageMode { Viewing, Editing, Adding };

// Viewing when not editing; Adding when editing with an empty page id (a new
// page); Editing otherwise.
PageMode PageModeOf(bool isEditing, const QString& wikiId);

// The mode's name in capitals, as status-bar panel 0 shows it.
QString PageModeText(PageMode mode);

// Generated pages (search results "-1", recent changes "-3", What's New "3",
// the link listings)
// are not edited; pressing Edit on them does nothing.
bool CanStartEditing(const QString& wikiId);

// Picture index and hint of one tool-bar button.
struct ToolButtonLook {
    int imageIndex = 0;
    QString hint;
};

// The four buttons that change their meaning while editing, and whether the
// navigation and search buttons (Search, Forward, Back, Up) are enabled.
struct EditToolBarLook {
    ToolButtonLook edit;
    ToolButtonLook history;
    ToolButtonLook home;
    ToolButtonLook exit;
    bool navigationEnabled = true;
};
EditToolBarLook ToolBarLook(bool editing);

}  // namespace quorvel
