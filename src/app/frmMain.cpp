#include "app/frmMain.h"

#include "app/ApplicationFont.h"
#include "app/EditorText.h"
#include "app/ErrorHandler.h"
#include "app/TitleLabel.h"
#include "store/Database.h"
#include "store/Resources.h"
#include "store/StoreError.h"
#include "wiki/IndexBuilding.h"
#include "wiki/LinkListings.h"
#include "wiki/PageDocument.h"
#include "store/WriteAccess.h"
#include "wiki/messages/MainWindowMessages.h"
#include "wiki/messages/WikiAccessMessages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace quorvel {

namespace {

// Window geometry. The client area excludes the menu bar; the minimum is
// the outer size, turned into a client minimum with 4-pixel frame borders
// and a 22-pixel caption.
constexpr int kClientWidth = 752;
constexpr int kClientHeight = 634;
constexpr int kMinWindowWidth = 760;
constexpr int kMinWindowHeight = 620;
constexpr int kAssumedFrameWidth = 8;
constexpr int kAssumedFrameHeight = 30;

constexpr int kToolBarHeight = 28;
constexpr int kButtonWidth = 26;
constexpr int kButtonHeight = 22;
constexpr int kSeparatorWidth = 8;
constexpr int kStatusBarHeight = 19;

// Plain text in a fixed-pitch font (Courier New, or its metric-compatible
// stand-in), long lines wrapped, the vertical scroll bar always there, and
// the selection drawn as strongly without the focus as with it, so a match
// found from the find dialog stays visible.
void SetUpEditor(QPlainTextEdit& editor)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    editor.setFont(font);
    editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = editor.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    editor.setPalette(palette);
}

QWidget* Separator(QWidget* parent)
{
    auto* gap = new QWidget(parent);
    gap->setFixedSize(kSeparatorWidth, kButtonHeight);
    return gap;
}

}  // namespace

TfrmMain::TfrmMain(const QString& appFolder, QWidget* parent)
    : QMainWindow(parent), appFolder_(appFolder)
{
    if (!appFolder_.isEmpty() && !appFolder_.endsWith(u'/'))
        appFolder_ += u'/';
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvel"));
    // One font for the window, its menus and every dialog.
    QApplication::setFont(ApplicationFont());
    setFont(ApplicationFont());
    setContextMenuPolicy(Qt::NoContextMenu);  // no tool-bar hiding menu
    CreateControls();
    ConnectHandlers();
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setMinimumSize(kMinWindowWidth - kAssumedFrameWidth,
                   kMinWindowHeight - kAssumedFrameHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormCreate();
}

TfrmMain::~TfrmMain() { FormDestroy(); }

void TfrmMain::CreateControls()
{
    ImageList1 = CreateToolBarImages();
    commands_ = BuildCommandActions(*this, ImageList1);
    CreateToolBar();
    CreateStatusBar();

    // The viewer fills the client area; the editor lies over it and is
    // shown only while editing.
    auto* client = new QWidget(this);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    NewHtmlOutput = new PageViewer(client);
    NewHtmlOutput->setObjectName(QStringLiteral("NewHtmlOutput"));
    NewHtmlOutput->setAccessibleName(QStringLiteral("Page view"));
    memoRichEdit = new QPlainTextEdit(client);
    memoRichEdit->setObjectName(QStringLiteral("memoRichEdit"));
    memoRichEdit->setAccessibleName(QStringLiteral("Page text"));
    SetUpEditor(*memoRichEdit);
    memoRichEdit->hide();
    // The page text is read back from the editor several times for each
    // page shown; it is read once per change of the editor's text.
    connect(memoRichEdit->document(), &QTextDocument::contentsChanged, this,
            [this] { editorText_.reset(); });
    layout->addWidget(NewHtmlOutput, 0, 0);
    layout->addWidget(memoRichEdit, 0, 0);
    setCentralWidget(client);

    txtWikiId = new QLineEdit(this);
    txtWikiId->setObjectName(QStringLiteral("txtWikiId"));
    txtWikiId->setAccessibleName(QStringLiteral("Page id"));
    txtWikiId->setVisible(false);
    txtWikiId->setEnabled(false);
    txtWikiId->setFocusPolicy(Qt::NoFocus);
}

void TfrmMain::CreateToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto button = [this](Command command) {
        AddToolButton(*ToolBar1, commands_, command)->setFixedSize(kButtonWidth, kButtonHeight);
    };
    button(Command::Exit);
    ToolBar1->addWidget(Separator(ToolBar1));
    for (Command c : {Command::Home, Command::GoUp, Command::GoBack, Command::GoFwd,
                      Command::WhatLinksHere})
        button(c);
    ToolBar1->addWidget(Separator(ToolBar1));
    for (Command c : {Command::History, Command::Edit, Command::Help})
        button(c);
    ToolBar1->addWidget(Separator(ToolBar1));

    txtSearch = new QLineEdit(ToolBar1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("Search"));
    txtSearch->setFixedSize(165, kButtonHeight);
    // A framed box with a grey "Search" in it reads as a place to type; a
    // bare white rectangle on the tool bar did not.
    txtSearch->setFrame(true);
    txtSearch->setPlaceholderText(QStringLiteral("Search"));
    ToolBar1->addWidget(txtSearch);

    Action(Command::Search)->setIcon(CreateSearchImage());
    QToolButton* search = AddToolButton(*ToolBar1, commands_, Command::Search);
    search->setFixedSize(42, kButtonHeight);
    search->setMenu(Menu(MenuId::SearchOptions));
    search->setPopupMode(QToolButton::MenuButtonPopup);
    search->setAccessibleName(QStringLiteral("Search the wiki"));
    ToolBar1->addWidget(Separator(ToolBar1));

    lblTargetURL = new TitleLabel(ToolBar1);
    lblTargetURL->setObjectName(QStringLiteral("lblTargetURL"));
    lblTargetURL->setAccessibleDescription(QStringLiteral("Page title"));
    lblTargetURL->setFixedSize(240, kButtonHeight);
    lblTargetURL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ToolBar1->addWidget(lblTargetURL);
}

QToolButton* TfrmMain::Button(Command command) const
{
    return qobject_cast<QToolButton*>(ToolBar1->widgetForAction(Action(command)));
}

void TfrmMain::CreateStatusBar()
{
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1->addPanel(60, QStringLiteral("VIEWING"), QStringLiteral("Page mode"), Qt::AlignCenter);
    StatusBar1->addPanel(115, QStringLiteral("Created:"), QStringLiteral("Created on"));
    StatusBar1->addPanel(90, QStringLiteral("by:"), QStringLiteral("Created by"));
    StatusBar1->addPanel(115, QStringLiteral("Updated:"), QStringLiteral("Updated on"));
    StatusBar1->addPanel(90, QStringLiteral("by:"), QStringLiteral("Updated by"));
    StatusBar1->addPanel(100, QStringLiteral(" "), QStringLiteral("Link target"));
    StatusBar1->addPanel(95, LinkedFromPanelText(std::nullopt), QStringLiteral("Pages linking here"));
    setStatusBar(StatusBar1);
}

void TfrmMain::ConnectHandlers()
{
    // Only the handlers of start and stop are wired here; the other
    // commands are wired by the handler files of their concern.
    ConnectGuarded(Action(Command::Exit), &QAction::triggered, this, &TfrmMain::btnExitClick);
    ConnectGuarded(Action(Command::ExitMenu), &QAction::triggered, this, &TfrmMain::mnuExitClick);
    ConnectBrowsing();
    ConnectEditing();
    ConnectSearch();
    ConnectHistory();
    ConnectPages();
    ConnectExchange();
    ConnectHelp();
    ConnectDrafts();
    ConnectLinks();
}

// --- the page on screen -------------------------------------------------------

const QString& TfrmMain::EditorText() const
{
    if (!editorText_) {
        // The raw text, not toPlainText(): that turns non-breaking spaces
        // and line separators into other characters, and saving would lose
        // them. Paragraph breaks (Enter, and Shift+Enter too) are line ends.
        editorText_ = ToCrLf(EditorRawText(*memoRichEdit->document()));
    }
    return *editorText_;
}

PageSnapshot TfrmMain::Snapshot() const
{
    PageSnapshot page;
    page.wikiId = txtWikiId->text();
    page.title = lblTargetURL->text();
    page.text = EditorText();
    page.isEditing = IsEditing;
    page.historyMode = HistoryMode;
    return page;
}

void TfrmMain::ShowSnapshot(const PageSnapshot& page)
{
    // The mode first: a text put into the editor while editing is a change
    // of the edit (a draft to keep), one put in for viewing is not.
    IsEditing = page.isEditing;
    HistoryMode = page.historyMode;
    txtWikiId->setText(page.wikiId);
    lblTargetURL->setText(page.title);
    if (EditorText() != page.text) {
        PutEditorText(*memoRichEdit, page.text);
        memoRichEdit->repaint();
        // The editor reads back what it was given, line ends as CR LF: kept
        // as that, so the text just put in is not read out of it again.
        editorText_ = ToCrLf(page.text);
    }
    ApplyScreenMode(commands_, CurrentScreenMode());
    ShowLinkedFromCount(page.wikiId);
}

ScreenMode TfrmMain::CurrentScreenMode() const
{
    if (IsEditing)
        return ScreenMode::Editing;
    return HistoryMode ? ScreenMode::PageHistory : ScreenMode::Viewing;
}

void TfrmMain::FormCreate()
{
    NewHtmlOutput->SetHistoryLimit(99);
    NewHtmlOutput->SetServerRoot(appFolder_);  // relative names such as logo.jpg
    BrowseHistory.Clear();
    // Writing a missing file may fail (a folder without write permission):
    // the error is shown and the files are left as they are. The connection
    // object is made all the same, so every later action reports why the
    // database cannot be opened instead of finding no connection at all.
    RunGuarded([this] { WriteMissingStartupFiles(appFolder_); });
    Database = std::make_unique<quorvel::Database>(DatabaseFilePath(appFolder_));
    CreateHelpWindows();
}

void TfrmMain::FormShow()
{
    memoRichEdit->hide();
    PageSnapshot page = Snapshot();
    page.isEditing = false;
    page.historyMode = false;
    ShowSnapshot(page);
    IncrementalSearch = true;
    SearchContents = true;
    // An error here skips the remaining steps; the box names the file and
    // what to do about it. A title index the file lacks is built here, with
    // the progress box; once that is cancelled, no other build is offered.
    bool titleIndexCancelled = false;
    try {
        titleIndexCancelled = OpenWithIndexProgress(*Database) == IndexBuild::Cancelled;
    } catch (const SqliteError& error) {
        ShowMessage(DatabaseOpenFailedMessage(Database->fileName(), QString::fromUtf8(error.what())));
        return;
    }
    if (readOnlyReason_.isEmpty()) {
        const WriteProblem problem = FindWriteProblem(Database->fileName());
        if (problem != WriteProblem::None)
            ShowReadOnly(ReadOnlyBecause(problem, Database->fileName()));
    }
    RetrieveById(kHomePageId);
    BrowseHistory.Start(Snapshot().wikiId);
    NewHtmlOutput->setFocus();
    // Asked once the window is on screen, so the question has the wiki
    // behind it.
    QTimer::singleShot(0, this, [this] { RunGuarded([this] { RestoreDraftAtStart(); }); });
    // A file from before gets its indexes once the first page is on screen;
    // without them (cancelled, read-only) every command still works, by
    // scanning. A wiki opened read-only is not written at all.
    QTimer::singleShot(0, this, [this, titleIndexCancelled] {
        if (Database && Database->isOpen() && readOnlyReason_.isEmpty() && !titleIndexCancelled) {
            BuildIndexesWithProgress(*Database);
            ShowLinkedFromCount(txtWikiId->text());  // the table may be new
        }
    });
}

void TfrmMain::OpenReadOnly(const QString& reason)
{
    Database->setReadOnly(true);
    ShowReadOnly(reason);
}

void TfrmMain::ShowReadOnly(const QString& reason)
{
    // One panel more, after the seven of every start, while read-only.
    if (readOnlyReason_.isEmpty())
        readOnlyPanel_ = StatusBar1->addPanel(90, ReadOnlyPanelText(), QStringLiteral("Write access"),
                                              Qt::AlignCenter);
    StatusBar1->setPanelToolTip(readOnlyPanel_, reason);
    readOnlyReason_ = reason;
}

bool TfrmMain::MayChangeWiki()
{
    if (readOnlyReason_.isEmpty())
        return true;
    ShowMessage(ReadOnlyWikiMessage(readOnlyReason_));
    return false;
}

void TfrmMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool TfrmMain::FormCloseQuery()
{
    if (IsEditing) {
        ShowMessage(CloseWhileEditingMessage());
        return false;
    }
    return ShowMessage(ExitConfirmationMessage()) == MessageButton::Yes;
}

void TfrmMain::FormClose()
{
    if (Database)
        Database->close();
}

void TfrmMain::FormDestroy()
{
    Database.reset();
}

void TfrmMain::btnExitClick()
{
    if (!IsEditing) {
        close();
        return;
    }
    // While editing the button is the editing-tools button.
    QToolButton* tools = Button(Command::Exit);
    Menu(MenuId::EditingTools)->popup(tools->mapToGlobal(QPoint(1, tools->height() + 1)));
}

void TfrmMain::mnuExitClick()
{
    close();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Another window takes the focus: what was typed goes into the draft
    // now rather than after the delay.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && draftPending_)
        WriteDraftNow();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    RunGuarded([this] { FormClose(); });
    event->accept();
}

}  // namespace quorvel
