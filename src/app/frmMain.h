// The main window. It owns what the wiki operations share: the connection,
// the viewer, the editor, the title label, the hidden page-id field, the
// status bar, the commands and the window state below. Its handlers stay a
// few lines each: gather the page on screen (Snapshot), call a window-free
// operation in src/wiki, show the result (ShowSnapshot and friends).
// Handlers of one concern live in one file under src/app/view/.
#pragma once

#include "app/CommandActions.h"
#include "app/ImageList.h"
#include "app/ModeLook.h"
#include "app/PageViewer.h"
#include "app/StatusBar.h"
#include "interaction/Prompter.h"
#include "markup/OutputFormat.h"
#include "wiki/BrowseHistory.h"
#include "wiki/GeneratedPage.h"
#include "wiki/PageMode.h"
#include "wiki/PageSnapshot.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QTimer;

namespace quorvel {

class Database;
class TFindDialog;
class TReplaceDialog;
struct GeneratedPage;
struct PageRow;
struct TfrmMainTestAccess;
class TfrmAbout;
class TfrmHelp;

constexpr int kBrowseHistorySlots = TBrowseHistory::kSlotCount;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `appFolder` is the folder the program files live in ("logo.jpg",
    // "quorvel.db3"); the program passes the executable's folder, tests a
    // temporary one. Runs FormCreate.
    explicit TfrmMain(const QString& appFolder, QWidget* parent = nullptr);
    ~TfrmMain() override;  // FormDestroy

    // --- controls -------------------------------------------------------
    QToolBar* ToolBar1 = nullptr;
    TImageList ImageList1;
    QLineEdit* txtSearch = nullptr;
    QLabel* lblTargetURL = nullptr;
    QLineEdit* txtWikiId = nullptr;      // never visible, enabled or focused
    PageViewer* NewHtmlOutput = nullptr;
    QPlainTextEdit* memoRichEdit = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    PrintRange PrintDialog;              // the print dialog's kept range

    // --- commands: one action each, on the tool bar and/or in a menu -----
    QAction* Action(Command command) const { return commands_[command]; }
    QToolButton* Button(Command command) const;  // null for menu-only commands
    QMenu* Menu(MenuId menu) const { return commands_.menu(menu); }
    const CommandActions& Commands() const { return commands_; }

    // The folder of the program files, ending with the path separator.
    const QString& AppFolder() const { return appFolder_; }

    // --- the page on screen ----------------------------------------------
    // Id field, title label, editor text (CR LF) and mode flags.
    PageSnapshot Snapshot() const;
    // The editor's text with CR LF line ends, as the page text is kept.
    const QString& EditorText() const;
    // Writes all of them back and gives the commands the look of the mode:
    // the one place that changes the page on screen. Handlers read the
    // snapshot once, change it and show it.
    void ShowSnapshot(const PageSnapshot& page);

    // --- write access -----------------------------------------------------
    // Opens the wiki read-only for `reason` (another program holds it);
    // called before the window is first shown.
    void OpenReadOnly(const QString& reason);
    // Empty while the wiki may be changed; else why it may not.
    const QString& ReadOnlyReason() const { return readOnlyReason_; }
    // False, after telling the user why, when the wiki is read-only. Every
    // command that would change the wiki asks first.
    bool MayChangeWiki();
    // Another start on this wiki asked for this window.
    void BringToFront();

    // --- handlers -------------------------------------------------------
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();               // true: the window may close
    void FormClose();
    void FormDestroy();
    void btnExitClick();
    void mnuExitClick();

    // --- page display ---------------------------------------------------
    void RetrieveById(std::int32_t id);
    bool RetrieveByWord(const QString& word);
    void ReloadSource(std::int32_t id);
    QString GetWikiId(const QString& word, bool exact);
    void GetWikiWord(std::int32_t id);
    // Composes the page on screen; the overload composes `page`, the page
    // a handler has just shown, without reading the window again.
    void ComposePage();
    void ComposePage(const PageSnapshot& page);
    std::int32_t ConvertMarkup(const QByteArray& text, const markup::OutputFormat* format,
                               QByteArray& result);

    // --- links and navigation --------------------------------------------
    void NewHtmlOutputHotSpotClick(const QString& target, bool* handled);
    void NewHtmlOutputHotSpotCovered(const QString& target);
    void NewHtmlOutputKeyUp(int key, Qt::KeyboardModifiers shift);
    QString FindParent(const QString& title);
    void btnGoBackClick();
    void btnGoFwdClick();
    void btnGoUpClick();
    void btnHomeClick();
    void mnuPrintClick();
    const TBrowseHistory& BrowseHistoryState() const { return BrowseHistory; }

    // --- editing (view/frmMainEdit.cpp) -----------------------------------
    void btnEditClick();
    void CreateNewTopic(const QString& wikiWord);
    void ShowEditToolBar(bool editing);
    void EnableEditMenu(bool editing);
    void FocusEditor();
    // The save branch of btnHistoryClick and the revert branch of
    // btnHomeClick, taken while editing.
    void SaveCurrentEdit();
    void RevertCurrentEdit();
    // Ctrl+S and Escape: save or cancel while editing, nothing otherwise.
    // Escape asks first when the text was changed.
    void SaveKeyPressed();
    void CancelKeyPressed();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuCutClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void mnuCopyPageClick();
    // Drafts (view/frmMainDrafts.cpp): the editor's text written into the
    // wiki a few seconds after the last change and when the window loses
    // the focus; offered again at the next start.
    void WriteDraftNow();
    void RestoreDraftAtStart();
    static constexpr int kDraftDelayMilliseconds = 2000;
    void mnuFindClick();
    void mnuFindNextClick();
    void mnuReplaceClick();
    void SearchMemo();
    // The editor's find and replace dialogs, created once with the window.
    TFindDialog* TntFindDialog1 = nullptr;
    TReplaceDialog* TntReplaceDialog1 = nullptr;

    // --- search and listings (view/frmMainSearch.cpp) -----------------------
    void btnSearchClick();
    void txtSearchChange();
    void SearchAndHighlightText();
    // The search box's text found in the shown page, going round from the
    // top once (the status bar says so).
    void FindInPage(PageViewer::FindFrom from);
    void mnuRecentClick();
    // A click on a form control of the page ("display": Add New Entry).
    void NewHtmlOutputObjectClick(const QString& name);
    void txtSearchKeyPress(QChar key);
    void mnuSearchOptionClick(Command option);

    // --- the link listings (view/frmMainLinks.cpp) ----------------------------
    void mnuWhatLinksHereClick();
    void mnuWantedPagesClick();
    void mnuOrphanedPagesClick();
    // A link listing met again in the browse history or by Refresh.
    void ShowLinkListingAgain(const QString& wikiId);
    // Status-bar panel 6: how many pages link to the page in view.
    void ShowLinkedFromCount(const QString& wikiId);
private:
    // A generated page (search results, a listing, a history list or
    // version) into the id field, title, editor and status bar, composed
    // and recorded in the browse history as the page asks; returns it.
    PageSnapshot ShowGeneratedPage(const GeneratedPage& page);
public:

    // --- page history (view/frmMainHistory.cpp) -----------------------------
    void btnHistoryClick();
    bool ShowWikiPagesHx();
    void RetrieveHxByID(const QString& historyId);
    void ToggleHistoryMode();
private:
    // A link clicked while the history list or a version is in view.
    void HistoryHotSpotClick(const PageSnapshot& page, const QString& target);
    void LeaveHistoryMode();
public:

    // --- page management and maintenance (view/frmMainPages.cpp) ----------
    void mnuRenameClick();
    void mnuDeleteClick();
    void mnuGoToClick();
    void mnuBackupClick();
    void mnuVacuumClick();
    void mnuExportSiteClick();
    void mnuExportTextClick();
    void mnuImportNotesClick();
    // Shows the page on screen again as it now stands in the file; a
    // generated list is built again.
    void mnuRefreshClick();

    // --- help and about (view/frmMainHelp.cpp) ------------------------------
    void btnHelpClick();
    void mnuMarkupHelpClick();
    void mnuAboutClick();
    // Made at the end of FormCreate, about box then help window, both
    // hidden and owned by this window (closing it ends the program even
    // while the help window is open).
    void CreateHelpWindows();
    TfrmAbout* frmAbout = nullptr;
    TfrmHelp* frmHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend struct TfrmMainTestAccess;

    void CreateControls();
    void CreateToolBar();
    void CreateStatusBar();
    void ConnectHandlers();
    void ConnectBrowsing();
    void ConnectEditing();
    void ConnectEditingKeys();
    void ConnectSearch();
    void ConnectHistory();
    void ConnectPages();
    void ConnectExchange();
    void ConnectHelp();
    void ConnectDrafts();
    void ConnectLinks();
    // The draft of the edit in progress is no longer needed (saved or
    // cancelled).
    void DiscardDraft();
    // Text, id, title and stamps of a page row on screen, in place of
    // `current`; returns the page now shown.
    PageSnapshot ShowPageRow(const PageSnapshot& current, const PageRow& row, const QString& title);
    // RetrieveByWord from the page `current`: the page shown, or nothing
    // when no page has the title.
    std::optional<PageSnapshot> ShowPageByWord(const PageSnapshot& current, const QString& word);
    // A browse-history entry shown by Back or Forward.
    void ShowBrowsedEntry(const QString& value);
    ScreenMode CurrentScreenMode() const;
    // Editing (view/frmMainEdit.cpp): switching between viewer and editor,
    // the cancel branch of btnEditClick.
    void EnterEditMode(PageSnapshot page, PageMode mode);
    void LeaveEditMode(PageSnapshot page);
    void CancelCurrentEdit();

    // --- window state shared by the wiki operations ----------------------
    bool IsEditing = false;
    bool HistoryMode = false;
    bool IncrementalSearch = true;
    bool SearchContents = true;
    QString OriginalText;
    QString ReturnPageId;
    // The stored text of the page in view as it was read (not line
    // converted); unset for listings. Editing takes it as the text a save
    // checks is still there.
    std::optional<QString> StoredText;
    std::optional<QString> EditBaseText;
    // Visited pages and lists; its HistoryIndex() is the slot in view.
    TBrowseHistory BrowseHistory;
    // The text-hook list of every conversion: empty for the whole run.
    std::array<markup::TextHook, 3> MarkupContext{};
    std::int32_t MarkupFlags = 0;
    std::int32_t MarkupFontSize = 0;
    std::unique_ptr<quorvel::Database> Database;
    std::int32_t FindPosition = 0;
    std::uint8_t FindOptions = 0;
    QString FindText;
    std::int32_t ShowMarkupHelp = 0;

    CommandActions commands_;
    QString appFolder_;
    QString readOnlyReason_;
    int readOnlyPanel_ = -1;
    // Shows the read-only panel and its reason in the status bar.
    void ShowReadOnly(const QString& reason);
    bool shownOnce_ = false;
    QTimer* draftTimer_ = nullptr;
    bool draftPending_ = false;  // the editor changed since the last draft
    // EditorText() until the editor's text changes.
    mutable std::optional<QString> editorText_;
};

}  // namespace quorvel
