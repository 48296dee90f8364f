// The main window's editing: the edit modes, saving, cancel and revert,
// the editor's clipboard, undo, find and replace.
#include "app/frmMain.h"

#include "app/EditorCommands.h"
#include "app/EditorText.h"
#include "app/ErrorHandler.h"
#include "dialogs/FindDialogs.h"
#include "wiki/EditCommands.h"
#include "wiki/GeneratedPage.h"
#include "wiki/LinkListings.h"
#include "wiki/PageDocument.h"
#include "wiki/PageMode.h"
#include "wiki/SearchBox.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"
#include "wiki/messages/EditMessages.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <utility>

namespace quorvel {

namespace {

constexpr int kModePanel = 0;
constexpr int kCreatedPanel = 1;
constexpr int kUpdatedPanel = 3;

// Lets the window's menu shortcuts win over a text control's own keys:
// without it the editor would take Ctrl+C and Ctrl+A for its own copy and
// select-all, and the menu's Copy and Copy Page would never run there.
class MenuShortcutsFirst : public QObject {
public:
    MenuShortcutsFirst(QObject* parent, std::initializer_list<QAction*> actions)
        : QObject(parent), actions_(actions)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : actions_)
            if (action->isEnabled() && !action->shortcut().isEmpty()
                && action->shortcut() == pressed) {
                event->ignore();  // not the control's: the shortcut runs
                return true;
            }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QAction*> actions_;
};

// Shift+Enter breaks the line as Enter does: page text knows only one line
// end, and a line separator in the editor stands for itself (a page may
// hold one, and saving keeps it).
class ShiftEnterBreaksLine : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* editor = qobject_cast<QPlainTextEdit*>(watched);
        if (!enter || !(key->modifiers() & Qt::ShiftModifier) || !editor || editor->isReadOnly())
            return QObject::eventFilter(watched, event);
        QTextCursor cursor = editor->textCursor();
        cursor.insertBlock();
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
        return true;
    }
};

// A generated listing the page-id field names, built again: What's New,
// recent changes, the search results for the search box's text, or a link
// listing.
std::optional<GeneratedPage> RebuildListing(Database& db, const QString& wikiId,
                                            const QString& searchText, bool searchContents)
{
    if (wikiId == QString::number(kWhatsNewPageId))
        return WhatsNewPage(db);
    if (wikiId == kRecentChangesId)
        return RecentChangesPage(db);
    if (wikiId == kSearchResultsId)
        if (const std::optional<QString> text = SearchRequestText(searchText))
            return WikiSearch(db, *text, searchContents);
    return RebuildLinkListing(db, wikiId);
}

}  // namespace

void TfrmMain::ConnectEditing()
{
    ConnectGuarded(Action(Command::Edit), &QAction::triggered, this, &TfrmMain::btnEditClick);
    const std::pair<Command, void (TfrmMain::*)()> handlers[] = {
        {Command::Undo, &TfrmMain::mnuUndoClick},         {Command::ToolsUndo, &TfrmMain::mnuUndoClick},
        {Command::Redo, &TfrmMain::mnuRedoClick},         {Command::ToolsRedo, &TfrmMain::mnuRedoClick},
        {Command::Cut, &TfrmMain::mnuCutClick},           {Command::ToolsCut, &TfrmMain::mnuCutClick},
        {Command::Copy, &TfrmMain::mnuCopyClick},         {Command::ToolsCopy, &TfrmMain::mnuCopyClick},
        {Command::Paste, &TfrmMain::mnuPasteClick},       {Command::ToolsPaste, &TfrmMain::mnuPasteClick},
        {Command::CopyPage, &TfrmMain::mnuCopyPageClick}, {Command::Find, &TfrmMain::mnuFindClick},
        {Command::FindNext, &TfrmMain::mnuFindNextClick}, {Command::Replace, &TfrmMain::mnuReplaceClick},
    };
    for (const auto& [command, handler] : handlers)
        ConnectGuarded(Action(command), &QAction::triggered, this, handler);

    memoRichEdit->installEventFilter(new ShiftEnterBreaksLine(this));
    ConnectEditingKeys();

    auto* shortcutsFirst =
        new MenuShortcutsFirst(this, {Action(Command::Copy), Action(Command::CopyPage)});
    memoRichEdit->installEventFilter(shortcutsFirst);
    NewHtmlOutput->installEventFilter(shortcutsFirst);

    // The two dialogs live as long as the window and are only shown and
    // hidden; each search closes them.
    TntFindDialog1 = new TFindDialog(this);
    TntReplaceDialog1 = new TReplaceDialog(this);
    auto guarded = [](auto step) { return [step] { RunGuarded([&] { step(); }); }; };
    connect(TntFindDialog1, &TSearchDialog::findNextClicked, this, guarded([this] {
                TakeDialogSearch(*TntFindDialog1, FindText, FindOptions);
                SearchMemo();
            }));
    connect(TntReplaceDialog1, &TSearchDialog::findNextClicked, this, guarded([this] {
                FindPosition = 0;
                TakeDialogSearch(*TntReplaceDialog1, FindText, FindOptions);
                SearchMemo();
            }));
    connect(TntReplaceDialog1, &TReplaceDialog::replaceClicked, this, guarded([this] {
                ReplaceFromDialog(*memoRichEdit, *TntReplaceDialog1, false, FindOptions);
            }));
    connect(TntReplaceDialog1, &TReplaceDialog::replaceAllClicked, this, guarded([this] {
                ReplaceFromDialog(*memoRichEdit, *TntReplaceDialog1, true, FindOptions);
            }));
    for (TSearchDialog* dialog : {static_cast<TSearchDialog*>(TntFindDialog1),
                                  static_cast<TSearchDialog*>(TntReplaceDialog1)})
        connect(dialog, &TSearchDialog::closed, this, guarded([this] { FocusEditor(); }));
}

// The keys editors everywhere have: Ctrl+S saves and Escape cancels while a
// page is edited (the tool buttons' save and cancel), and Ctrl+Y redoes in
// the editor as Ctrl+Shift+Z does. While viewing the first two do nothing.
void TfrmMain::ConnectEditingKeys()
{
    auto* save = new QAction(this);
    save->setObjectName(QStringLiteral("actSaveKey"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(save);
    ConnectGuarded(save, &QAction::triggered, this, &TfrmMain::SaveKeyPressed);

    auto* cancel = new QAction(this);
    cancel->setObjectName(QStringLiteral("actCancelKey"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(cancel);
    ConnectGuarded(cancel, &QAction::triggered, this, &TfrmMain::CancelKeyPressed);

    auto* redo = new QAction(memoRichEdit);
    redo->setObjectName(QStringLiteral("actRedoKey"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcutContext(Qt::WidgetShortcut);
    memoRichEdit->addAction(redo);
    connect(redo, &QAction::triggered, memoRichEdit, &QPlainTextEdit::redo);
}

void TfrmMain::SaveKeyPressed()
{
    if (IsEditing)
        SaveCurrentEdit();
}

void TfrmMain::CancelKeyPressed()
{
    if (!IsEditing)
        return;
    if (EditorText() != OriginalText
        && ShowMessage(DiscardChangesMessage(lblTargetURL->text())) != MessageButton::Yes)
        return;
    CancelCurrentEdit();
}

// --- the modes ----------------------------------------------------------------

void TfrmMain::ShowEditToolBar(bool editing)
{
    // The tool bar and the menus follow one mode table; both calls apply it
    // for the mode the window is in.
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

void TfrmMain::EnterEditMode(PageSnapshot page, PageMode mode)
{
    page.isEditing = true;
    ShowSnapshot(page);
    StatusBar1->setPanelText(kModePanel, PageModeText(mode));
    // Hidden, the viewer takes no room, no clicks and no focus; the editor
    // fills the client area in its place.
    NewHtmlOutput->hide();
    memoRichEdit->show();
}

void TfrmMain::LeaveEditMode(PageSnapshot page)
{
    page.isEditing = false;
    ShowSnapshot(page);
    StatusBar1->setPanelText(kModePanel, PageModeText(PageMode::Viewing));
    memoRichEdit->hide();
    OriginalText.clear();
    NewHtmlOutput->show();
}

void TfrmMain::btnEditClick()
{
    if (IsEditing) {
        CancelCurrentEdit();
        return;
    }
    // Generated pages are not edited; the refusal is silent.
    const PageSnapshot page = Snapshot();
    if (!CanStartEditing(page.wikiId) || !MayChangeWiki())
        return;
    EnterEditMode(page, PageMode::Editing);
    // The editor already holds the page's markup: nothing is read. The save
    // checks that the page still holds the text it was read with.
    OriginalText = page.text;
    EditBaseText = StoredText;
    memoRichEdit->setFocus();
}

void TfrmMain::CreateNewTopic(const QString& wikiWord)
{
    if (!MayChangeWiki())
        return;
    // A title no link can reach would make a page nobody finds again.
    if (!IsLinkableTitle(wikiWord)) {
        ShowMessage(CreateInvalidTitleMessage(wikiWord));
        return;
    }
    PageSnapshot page = Snapshot();
    ReturnPageId = page.wikiId;
    page.wikiId.clear();
    page.title = wikiWord;
    page.text.clear();
    // The viewer keeps the page the new one was started from, out of sight.
    EnterEditMode(page, PageMode::Adding);
    EditBaseText.reset();
    memoRichEdit->setFocus();
}

// --- save, cancel, revert -------------------------------------------------------

void TfrmMain::SaveCurrentEdit()
{
    PageSnapshot page = Snapshot();
    SaveRequest request;
    request.pageId = SavePageId(page.wikiId);
    request.text = page.text;
    request.originalText = OriginalText;
    request.title = page.title;
    request.baseText = EditBaseText;
    const SaveCommandResult result = SaveEditedPage(*Database, request);
    if (!result.save.saved)
        return;  // the box was shown; the edit goes on unchanged
    const int panel = result.save.pageWasNew ? kCreatedPanel : kUpdatedPanel;
    StatusBar1->setPanelText(panel, result.save.datePanelText());
    StatusBar1->setPanelText(panel + 1, result.save.userPanelText());
    DiscardDraft();
    ComposePage(page);
    // A new page shows the written row's own id (the inserted one, or the
    // page that took the title meanwhile), not a lookup by title.
    if (request.pageId == 0)
        page.wikiId = QString::number(result.save.pageId);
    LeaveEditMode(page);
    StoredText = request.text;
    if (request.pageId == 0)
        BrowseHistory.Record(page.wikiId);
    NewHtmlOutput->setFocus();
}

void TfrmMain::CancelCurrentEdit()
{
    PageSnapshot page = Snapshot();
    const CancelPlan plan = PlanCancel(page.wikiId, OriginalText, ReturnPageId);
    DiscardDraft();
    page.text = plan.editorText;
    if (plan.returnToPage)
        page.wikiId = plan.returnPageId;
    LeaveEditMode(page);
    if (plan.returnToPage) {
        if (plan.rebuildListing) {
            // The viewer shows the listing as it was built; build it again
            // so that the editor holds what the viewer shows.
            if (std::optional<GeneratedPage> listing =
                    RebuildListing(*Database, plan.returnPageId, txtSearch->text(), SearchContents)) {
                listing->recordLimit = 0;  // back where it was: nothing to record
                ShowGeneratedPage(*listing);
            }
        } else {
            GetWikiWord(plan.reloadPageId);
            ReloadSource(plan.reloadPageId);
        }
    }
    NewHtmlOutput->setFocus();
}

void TfrmMain::RevertCurrentEdit()
{
    // Every change since editing began is dropped; OriginalText stays for
    // the history row of a later save. Nothing while adding.
    if (const auto id = RevertPageId(txtWikiId->text()))
        ReloadSource(*id);
}

// --- clipboard and undo -------------------------------------------------------------

void TfrmMain::mnuUndoClick()
{
    memoRichEdit->undo();
}

void TfrmMain::mnuRedoClick()
{
    memoRichEdit->redo();
}

void TfrmMain::mnuCutClick()
{
    QTextCursor cursor = memoRichEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    SetClipboardText(cursor.selection().toPlainText());
    cursor.removeSelectedText();
    memoRichEdit->setTextCursor(cursor);
}

void TfrmMain::mnuCopyClick()
{
    if (!memoRichEdit->isHidden())
        SetClipboardText(memoRichEdit->textCursor().selection().toPlainText());
    else
        SetClipboardText(NewHtmlOutput->SelectedText());
}

void TfrmMain::mnuPasteClick()
{
    memoRichEdit->paste();
}

void TfrmMain::mnuCopyPageClick()
{
    // The hidden editor holds the markup of whatever is on screen, so this
    // copies a page's source, a listing or an earlier version alike.
    memoRichEdit->selectAll();
    SetClipboardText(memoRichEdit->toPlainText());
}

// --- find and replace ------------------------------------------------------------

void TfrmMain::mnuFindClick()
{
    if (memoRichEdit->isHidden()) {
        txtSearch->setFocus();
        return;
    }
    FindPosition = 0;
    TntFindDialog1->setFindText({});
    TntFindDialog1->showAtCentreOf(*this);
}

void TfrmMain::mnuFindNextClick()
{
    if (!memoRichEdit->isHidden()) {
        SearchMemo();
        return;
    }
    if (!txtSearch->text().isEmpty())
        FindInPage(PageViewer::FindFrom::AfterSelection);
}

void TfrmMain::mnuReplaceClick()
{
    TntReplaceDialog1->setFindText({});
    TntReplaceDialog1->setReplaceText({});
    TntReplaceDialog1->showAtCentreOf(*this);
}

void TfrmMain::SearchMemo()
{
    SearchEditor(*memoRichEdit, FindText, FindOptions, FindPosition, *TntFindDialog1,
                 *TntReplaceDialog1);
}

}  // namespace quorvel
