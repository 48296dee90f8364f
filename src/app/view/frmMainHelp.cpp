// The main window's help and about commands.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "dialogs/HelpPlacement.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmHelp.h"

#include <QAction>
#include <QPlainTextEdit>

namespace quorvel {

void TfrmMain::ConnectHelp()
{
    // btnHelp and mnuWikiHelp (F1) are one action.
    ConnectGuarded(Action(Command::Help), &QAction::triggered, this, &TfrmMain::btnHelpClick);
    ConnectGuarded(Action(Command::MarkupHelp), &QAction::triggered, this,
                   &TfrmMain::mnuMarkupHelpClick);
    ConnectGuarded(Action(Command::About), &QAction::triggered, this, &TfrmMain::mnuAboutClick);
}

// Must run before any help command fires, since the handlers below dereference frmAbout and
// frmHelp without checking them.
void TfrmMain::CreateHelpWindows()
{
    frmAbout = new TfrmAbout(this);
    frmHelp = new TfrmHelp(this);
}

void TfrmMain::btnHelpClick()
{
    // The page chosen depends on whether the editor is visible, so editing can change it;
    // ShowMarkupHelp keeps the choice as an integer, turned back into a HelpPage for the call.
    ShowMarkupHelp = std::int32_t(HelpPageForHelpButton(memoRichEdit->isVisible()));
    ShowHelpPage(*frmHelp, *this, HelpPage(ShowMarkupHelp));
}

void TfrmMain::mnuMarkupHelpClick()
{
    // Stored as the Help button stores its choice, so ShowMarkupHelp names the page either command
    // last opened.
    ShowMarkupHelp = std::int32_t(HelpPage::Markup);
    ShowHelpPage(*frmHelp, *this, HelpPage::Markup);
}

void TfrmMain::mnuAboutClick()
{
    ShowAboutBox(*frmAbout, *this);
}

}  // namespace quorvel
