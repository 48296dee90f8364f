// Which help page a help command shows, and where the help window goes
// beside the main window. Plain functions, so tests need no window manager.
#pragma once

#include <QRect>
#include <QString>

namespace quorvel {

// The main window's ShowMarkupHelp values: 0 program help, 1 markup help.
enum class HelpPage { Program = 0, Markup = 1 };

// The help button and F1: the markup help while the editor is visible (a
// page is being edited), the program help otherwise.
HelpPage HelpPageForHelpButton(bool editorVisible);

// The embedded document of a page: "HELP_HTML" or "MARKUP_HTML".
QString HelpResourceName(HelpPage page);

// The help window's new frame rectangle. Maximized main window: the help
// window's right edge meets the main window's right edge. Otherwise it is
// put just left of the main window (possibly partly off screen). Either way
// its top and height are the main window's; its width does not change.
// Both rectangles are outer (frame) rectangles in screen coordinates.
QRect PlaceHelpWindow(const QRect& mainFrame, bool mainMaximized, const QRect& helpFrame);

// `placed` moved the least needed to lie within `screenArea` (the work area
// of the screen that holds the main window): the rule above can put the
// window off screen when the main window stands near the screen's left
// edge. A window larger than the area keeps its top-left corner on it.
QRect KeepOnScreen(const QRect& placed, const QRect& screenArea);

}  // namespace quorvel
