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
    const int left = mainMaximized ? mainFrame.left() + mainFrame.width() - width
                                   : mainFrame.left() - width;
    return QRect(left, mainFrame.top(), width, mainFrame.height());
}

}  // namespace quorvel
