/*
 * Pure geometry and lookup helpers for the help window: the help command picks a page from whether
 * the editor is visible, the page maps to its embedded resource name, and the help window's frame
 * is computed beside the main window and then pulled onto the screen's work area.
 */
#include "dialogs/HelpPlacement.h"

namespace quorvel {

HelpPage HelpPageForHelpButton(bool editorVisible)
{
    return editorVisible ? HelpPage::Markup : HelpPage::Program;
}

QString HelpResourceName(HelpPage page)
{
    return page == HelpPage::Markup ? QStringLiteral("MARKUP_HTML") : QStringLiteral("HELP_HTML");
}

QRect PlaceHelpWindow(const QRect& mainFrame, bool mainMaximized, const QRect& helpFrame)
{
    const int width = helpFrame.width();
    // Example: with a main frame at left 100 and width 800, and a help width of 300, a maximized
    // main window gives left 600, otherwise left -200.
    const int left = mainMaximized ? mainFrame.left() + mainFrame.width() - width
                                   : mainFrame.left() - width;
    return QRect(left, mainFrame.top(), width, mainFrame.height());
}

QRect KeepOnScreen(const QRect& placed, const QRect& screenArea)
{
    if (!screenArea.isValid())
        return placed;
    QRect moved = placed;
    if (moved.right() > screenArea.right())
        moved.moveRight(screenArea.right());
    if (moved.bottom() > screenArea.bottom())
        moved.moveBottom(screenArea.bottom());
    if (moved.left() < screenArea.left())
        moved.moveLeft(screenArea.left());
    if (moved.top() < screenArea.top())
        moved.moveTop(screenArea.top());
    return moved;
}

}  // namespace quorvel
