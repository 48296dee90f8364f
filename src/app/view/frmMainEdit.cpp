// The main window's editing: the edit modes, saving, cancel and revert,
// the editor's clipboard, undo, find and replace.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/PageMode.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quorvel {

namespace {

constexpr int kModePanel = 0;

}  // namespace

void TfrmMain::ConnectEditing()
{
}

void TfrmMain::ShowEditToolBar(bool editing)
{
    // The tool bar and the menus follow one mode table; both calls apply it.
    (void)editing;
    ApplyScreenMode(commands_, CurrentScreenMode());
}

void TfrmMain::EnableEditMenu(bool editing)
{
    (void)editing;
    ApplyScreenMode(commands_, CurrentScreenMode());
}

void TfrmMain::FocusEditor()
{
    if (memoRichEdit->isVisible() && memoRichEdit->isEnabled())
        memoRichEdit->setFocus();
}

void TfrmMain::CreateNewTopic(const QString& wikiWord)
{
    ReturnPageId = txtWikiId->text();
    txtWikiId->clear();
    IsEditing = true;
    ShowEditToolBar(true);
    EnableEditMenu(true);
    StatusBar1->setPanelText(kModePanel, PageModeText(PageMode::Adding));
    // The viewer keeps the page the new one was started from, out of sight.
    NewHtmlOutput->hide();
    memoRichEdit->clear();
    memoRichEdit->show();
    memoRichEdit->setFocus();
    lblTargetURL->setText(wikiWord);
}

// Placeholders until saving and reverting are wired: both leave the edit as
// it is.
void TfrmMain::SaveCurrentEdit()
{
}

void TfrmMain::RevertCurrentEdit()
{
}

}  // namespace quorvel
