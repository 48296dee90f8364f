/*
 * Tests the main window's construction, first show, layout, menus and closing. Each test runs on a
 * fresh TfrmMain over its own QTemporaryDir, with every box captured by a ScriptedPrompter. The
 * tests expect construction alone to write the logo and database files and leave the connection
 * closed, and show() to open it and bring up the Home page. Private state is read through
 * TfrmMainTestAccess. The last tests feed in a bad, locked or unreachable database. They check
 * that the error box matches DatabaseOpenFailedMessage, that the window stays up, and that the
 * file keeps its exact bytes.
 */
#include "MainWindowTestAccess.h"
#include "app/TitleLabel.h"
#include "app/frmMain.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"
#include "store/Resources.h"
#include "wiki/messages/MainWindowMessages.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

using Access = TfrmMainTestAccess;

using test::ReadAll;
using test::WriteAll;

// A tool-bar button by its object name.
QToolButton* ToolButton(TfrmMain& w, const char* name)
{
    // Searches the tool bar's children by object name. A missing button is recorded as a failure,
    // with its name, and null is returned.
    auto* button = w.ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

void SetEditing(TfrmMain& w, bool editing)
{
    // Changes only isEditing. The rest of the page goes back unchanged through ShowSnapshot.
    PageSnapshot page = w.Snapshot();
    page.isEditing = editing;
    w.ShowSnapshot(page);
}

class MainWindow : public ::testing::Test {
protected:
    // Each call replaces the window, and the unique_ptr destroys the previous one first.
    TfrmMain& Create(const QString& folder)
    {
        window = std::make_unique<TfrmMain>(folder);
        return *window;
    }
    TfrmMain& Create() { return Create(dir.path()); }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Member order matters. The prompter is installed before any window exists, and the window is
    // destroyed first, while the prompter is still installed, because members are destroyed in
    // reverse order.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter useScript{prompter};
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindow, FirstStartWritesBothFilesAndMakesTheConnectionUnopened)
{
    TfrmMain& w = Create();
    // A first start writes both files, byte for byte, from the program's resources.
    EXPECT_EQ(ReadAll(File("logo.jpg")), ResourceBytes(kLogoResourceName, kLogoResourceType));
    EXPECT_EQ(ReadAll(File("quorvel.db3")),
              ResourceBytes(kDatabaseResourceName, kDatabaseResourceType));
    ASSERT_NE(Access::Database(w), nullptr);
    EXPECT_EQ(Access::Database(w)->fileName(), File("quorvel.db3"));
    // Constructing the window only names the database file; it does not open it.
    EXPECT_FALSE(Access::Database(w)->isOpen());
    // AppFolder ends with a slash, so a file name can be appended directly.
    EXPECT_EQ(w.AppFolder(), dir.path() + '/');
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindow, SecondStartLeavesReplacedFilesUntouched)
{
    // Files that already exist, whatever their content, must not be overwritten at start.
    WriteAll(File("logo.jpg"), "my picture");
    WriteAll(File("quorvel.db3"), "my wiki");
    Create();
    EXPECT_EQ(ReadAll(File("logo.jpg")), QByteArray("my picture"));
    EXPECT_EQ(ReadAll(File("quorvel.db3")), QByteArray("my wiki"));
}

TEST_F(MainWindow, StateStartsAtItsStartValues)
{
    TfrmMain& w = Create();
    EXPECT_FALSE(w.Snapshot().isEditing);
    EXPECT_FALSE(w.Snapshot().historyMode);
    EXPECT_TRUE(Access::IncrementalSearch(w));
    EXPECT_TRUE(Access::SearchContents(w));
    EXPECT_TRUE(Access::OriginalText(w).isEmpty());
    EXPECT_TRUE(Access::ReturnPageId(w).isEmpty());
    EXPECT_EQ(Access::HistoryIndex(w), 0);
    // Every history slot holds the text "0", not an empty string, before anything has been viewed.
    for (int slot = 1; slot <= kBrowseHistorySlots; ++slot)
        EXPECT_EQ(Access::BrowseHistory(w).Slot(slot), QStringLiteral("0")) << slot;
    for (const TextHook& hook : Access::MarkupContext(w)) {
        EXPECT_EQ(hook.function, nullptr);
        EXPECT_EQ(hook.data, nullptr);
    }
    EXPECT_EQ(Access::MarkupFlags(w), 0);
    EXPECT_EQ(Access::MarkupFontSize(w), 0);
    EXPECT_EQ(Access::FindPosition(w), 0);
    EXPECT_EQ(Access::FindOptions(w), 0);
    EXPECT_TRUE(Access::FindText(w).isEmpty());
    EXPECT_EQ(Access::ShowMarkupHelp(w), 0);
}

// The modes are set away from their start values first, so the test shows that show() resets them
// rather than merely keeping them.
TEST_F(MainWindow, ShowOpensTheConnectionAndResetsTheModes)
{
    TfrmMain& w = Create();
    Access::IncrementalSearch(w) = false;
    Access::SearchContents(w) = false;
    PageSnapshot page = w.Snapshot();
    page.historyMode = true;
    w.ShowSnapshot(page);
    w.memoRichEdit->show();
    w.show();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(Access::Database(w)->isOpen());
    EXPECT_TRUE(Access::IncrementalSearch(w));
    EXPECT_TRUE(Access::SearchContents(w));
    EXPECT_FALSE(w.Snapshot().historyMode);
    EXPECT_FALSE(w.Snapshot().isEditing);
    EXPECT_FALSE(w.memoRichEdit->isVisible());
    // After the first show, the history index is 1, slot 1 holds the Home page's id "1", and slot
    // 2 is still "0".
    EXPECT_EQ(Access::HistoryIndex(w), 1);
    EXPECT_EQ(w.Snapshot().wikiId, QStringLiteral("1"));  // the Home page is in view
    EXPECT_EQ(Access::BrowseHistory(w).Slot(1), QStringLiteral("1"));
    EXPECT_EQ(Access::BrowseHistory(w).Slot(2), QStringLiteral("0"));
}

TEST_F(MainWindow, WindowGeometryTitleAndFont)
{
    TfrmMain& w = Create();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvel"));
    EXPECT_EQ(w.width(), 752);
    // The height is checked without the menu bar, so that 634 is the area below it.
    EXPECT_EQ(w.height() - w.menuBar()->sizeHint().height(), 634);
    EXPECT_EQ(w.minimumSize(), QSize(752, 590));
    EXPECT_EQ(w.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(w.font().pointSize(), 8);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring is checked only when the screen can hold the window, with 2 pixels allowed for
    // rounding.
    if (screen.width() >= w.width() && screen.height() >= w.height()) {
        EXPECT_LE(std::abs(w.frameGeometry().center().x() - screen.center().x()), 2);
        EXPECT_LE(std::abs(w.frameGeometry().center().y() - screen.center().y()), 2);
    }
}

TEST_F(MainWindow, ToolBarItemsInOrderWithHintsAndPictures)
{
    TfrmMain& w = Create();
    EXPECT_EQ(w.ToolBar1->height(), 28);
    QStringList order;
    // Only widgets with an object name are collected, so separators and unnamed widgets drop out
    // of the order.
    for (QAction* a : w.ToolBar1->actions())
        if (QWidget* widget = w.ToolBar1->widgetForAction(a); widget && !widget->objectName().isEmpty())
            order << widget->objectName();
    EXPECT_EQ(order, QStringList({"btnExit", "btnHome", "btnGoUp", "btnGoBack", "btnGoFwd",
                                  "btnWhatLinksHere", "btnHistory", "btnEdit", "btnHelp",
                                  "txtSearch", "btnSearch", "lblTargetURL"}));
    struct Button {
        QToolButton* button;  // found by the object name tests and help pages use
        ImageIndex image;
        const char* hint;
    };
    for (const Button& b : {Button{ToolButton(w, "btnExit"), imgExit, "Exit program"},
                            Button{ToolButton(w, "btnHome"), imgHome, "Go to Home page"},
                            Button{ToolButton(w, "btnGoUp"), imgUp, "Up to parent page"},
                            Button{ToolButton(w, "btnGoBack"), imgBack, "Back to previously viewed page"},
                            Button{ToolButton(w, "btnGoFwd"), imgForward, "Forward to previously viewed page"},
                            Button{ToolButton(w, "btnWhatLinksHere"), imgWhatLinksHere, "Pages that link to this page"},
                            Button{ToolButton(w, "btnHistory"), imgPageHistory, "Show page history"},
                            Button{ToolButton(w, "btnEdit"), imgEdit, "Edit current page"},
                            Button{ToolButton(w, "btnHelp"), imgHelp, "View program help"}}) {
        EXPECT_EQ(b.button->toolTip(), QString::fromLatin1(b.hint));
        // Equal cache keys show that the button holds the same icon object as the image list
        // entry.
        EXPECT_EQ(b.button->icon().cacheKey(), w.ImageList1[b.image].cacheKey()) << b.hint;
        EXPECT_EQ(b.button->width(), 26);
    }
    // All 14 image list entries must render at 16 by 16.
    ASSERT_EQ(w.ImageList1.size(), 14u);
    for (const QIcon& icon : w.ImageList1) {
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
    }
    EXPECT_EQ(w.txtSearch->size(), QSize(165, 22));
    // Framed, with a placeholder, and the button explains itself.
    EXPECT_TRUE(w.txtSearch->hasFrame());
    EXPECT_EQ(w.txtSearch->placeholderText(), "Search");
    EXPECT_EQ(ToolButton(w, "btnSearch")->toolTip(), "Search the wiki");
    EXPECT_EQ(ToolButton(w, "btnSearch")->size(), QSize(42, 22));
    // The search button carries the search-options menu. In MenuButtonPopup mode, its arrow opens
    // the menu and its body acts as a button.
    EXPECT_EQ(ToolButton(w, "btnSearch")->menu(), w.Menu(MenuId::SearchOptions));
    EXPECT_EQ(ToolButton(w, "btnSearch")->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_FALSE(ToolButton(w, "btnSearch")->icon().isNull());
    EXPECT_EQ(w.lblTargetURL->size(), QSize(240, 22));
    EXPECT_EQ(w.lblTargetURL->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

// One menu item as "name|caption|shortcut|enabled", separators as "name|-".
QStringList Items(QMenu* menu)
{
    // Example item: "mnuPrint|&Print page|Ctrl+P|on". An item with no shortcut gives an empty
    // field, as in "mnuBackup|&Backup database||on".
    QStringList items;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            items << a->objectName() + "|-";
        else
            items << QStringList{a->objectName(), a->text(), a->shortcut().toString(),
                                 a->isEnabled() ? "on" : "off"}
                         .join('|');
    }
    return items;
}

TEST_F(MainWindow, MenusHoldTheirItemsShortcutsAndStartStates)
{
    TfrmMain& w = Create();
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Page", "&Help"}));
    EXPECT_EQ(Items(w.Menu(MenuId::File)), QStringList({"mnuBackup|&Backup database||on",
                                             "mnuVacuum|&Compact database||on", "N10|-",
                                             "mnuExportSite|Export as &web site...||on",
                                             "mnuExportText|Export as &text files...||on",
                                             "mnuImportNotes|&Import notes...||on", "N11|-",
                                             "mnuPrint|&Print page|Ctrl+P|on",
                                             "mnuExit|&Exit||on"}));
    // While viewing, Undo, Redo, Cut, Paste and Replace start disabled; Copy, Find and Find next
    // stay on.
    EXPECT_EQ(Items(w.Menu(MenuId::Edit)),
              QStringList({"mnuUndo|&Undo||off", "mnuRedo|&Redo||off", "N2|-", "mnuCut|Cu&t||off",
                           "mnuCopy|&Copy|Ctrl+C|on", "mnuPaste|&Paste||off", "N3|-",
                           "mnuCopyPage|Co&py Page|Ctrl+A|on", "N4|-", "mnuFind|&Find|Ctrl+F|on",
                           "mnuFindNext|Find &next|F3|on", "N9|-",
                           "mnuReplace|Find and rep&lace|Ctrl+H|off"}));
    EXPECT_EQ(Items(w.Menu(MenuId::Page)),
              QStringList({"mnuEdit|&Edit this page|Ctrl+E|on", "mnuRename|&Rename this page||on",
                           "mnuRefresh|Re&fresh page|F5|on", "mnuDelete|&Delete this page||on",
                           "N5|-", "mnuGoTo|&Go To page...||on", "mnuGoHome|Go To &Home||on",
                           "N1|-", "mnuRecent|&List recent changes||on", "N12|-",
                           "mnuWhatLinksHere|What lin&ks here|Ctrl+L|on",
                           "mnuWantedPages|&Wanted pages||on", "mnuOrphanedPages|&Orphaned pages||on"}));
    EXPECT_EQ(Items(w.Menu(MenuId::Help)), QStringList({"mnuWikiHelp|&Quorvel Help|F1|on",
                                           "mnuMarkupHelp|&Wiki markup help||on", "N6|-",
                                           "mnuAbout|&About||on"}));
    EXPECT_EQ(Items(w.Menu(MenuId::SearchOptions)),
              QStringList({"mnuIncrementalSearch|&Incremental Search||on",
                           "mnuNonincrementalSearch|&Nonincremental search||on", "N7|-",
                           "mnuTitlesandContents|&Titles and Contents||on",
                           "mnuTitlesOnly|Titles &Only||on"}));
    // The checked radio items match the start values of IncrementalSearch and SearchContents.
    EXPECT_TRUE(w.Action(Command::IncrementalSearch)->isChecked());
    EXPECT_FALSE(w.Action(Command::NonincrementalSearch)->isChecked());
    EXPECT_TRUE(w.Action(Command::TitlesAndContents)->isChecked());
    EXPECT_FALSE(w.Action(Command::TitlesOnly)->isChecked());
    EXPECT_EQ(Items(w.Menu(MenuId::EditingTools)),
              QStringList({"Undo1|&Undo||on", "Redo1|&Redo||on", "N8|-", "Cut1|Cu&t||on",
                           "Copy1|&Copy||on", "Paste1|&Paste||on"}));
    EXPECT_EQ(ToolButton(w, "btnExit")->menu(), nullptr);  // the editing menu is attached to nothing
}

TEST_F(MainWindow, LongTitleIsCutWithAnEllipsis)
{
    TfrmMain& w = Create();
    w.show();
    PageSnapshot page = w.Snapshot();
    // Repeated four times, the title is far wider than the 240-pixel label.
    page.title = QString("A very long page title that goes on ").repeated(4);
    w.ShowSnapshot(page);
    auto* label = qobject_cast<TitleLabel*>(w.lblTargetURL);
    ASSERT_NE(label, nullptr);
    // text() keeps the whole title; only shownText() is cut.
    EXPECT_EQ(label->text(), page.title);  // the whole title is kept
    const QString shown = label->shownText();
    // The cut text must end with U+2026, start with the title's first words and fit the label's
    // width.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("A very long")) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
    page.title = "Home";
    w.ShowSnapshot(page);
    // A title that fits is shown unchanged, with no ellipsis left over from the long title.
    EXPECT_EQ(label->shownText(), "Home");
}

TEST_F(MainWindow, OneFontForTheWindowItsMenusAndDialogs)
{
    TfrmMain& w = Create();
    // The window's font becomes the application font, so menus and a newly made widget inherit it.
    EXPECT_EQ(QApplication::font(), w.font());
    EXPECT_EQ(w.Menu(MenuId::File)->font(), w.font());
    QWidget dialog;
    EXPECT_EQ(dialog.font(), w.font());
}

TEST_F(MainWindow, StatusBarPanels)
{
    TfrmMain& w = Create();
    EXPECT_EQ(w.StatusBar1->height(), 19);
    ASSERT_EQ(w.StatusBar1->panelCount(), 7);
    // Expected width and start text of each of the seven panels, in order.
    const int widths[] = {60, 115, 90, 115, 90, 100, 95};
    const char* texts[] = {"VIEWING", "Created:", "by:", "Updated:", "by:", " ", "Linked from:"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w.StatusBar1->panelWidth(i), widths[i]) << i;
        EXPECT_EQ(w.StatusBar1->panelText(i), QString::fromLatin1(texts[i])) << i;
    }
    // Panel 5 holds a single space until something is written to it.
    w.StatusBar1->setPanelText(5, QStringLiteral("Home"));
    EXPECT_EQ(w.StatusBar1->panelText(5), QStringLiteral("Home"));
}

TEST_F(MainWindow, ViewerEditorAndHiddenPageId)
{
    TfrmMain& w = Create();
    w.show();
    // The viewer's server root ends with a slash, like AppFolder.
    EXPECT_EQ(w.NewHtmlOutput->ServerRoot(), dir.path() + '/');
    EXPECT_EQ(w.NewHtmlOutput->HistoryLimit(), 99);
    EXPECT_TRUE(w.NewHtmlOutput->isVisible());
    // The viewer fills the whole central widget while the page is being viewed.
    EXPECT_EQ(w.centralWidget()->geometry().size(), w.NewHtmlOutput->size());
    EXPECT_EQ(w.memoRichEdit->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(w.memoRichEdit->font().pixelSize(), 13);
    EXPECT_EQ(w.memoRichEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The id field is hidden, disabled and cannot take focus.
    EXPECT_FALSE(w.txtWikiId->isVisible());
    EXPECT_FALSE(w.txtWikiId->isEnabled());
    EXPECT_EQ(w.txtWikiId->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindow, CloseWhileEditingWarnsAndStaysOpen)
{
    TfrmMain& w = Create();
    w.show();
    SetEditing(w, true);
    // close() returns false and the edit, the window and the connection are kept.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Snapshot().isEditing);
    EXPECT_TRUE(Access::Database(w)->isOpen());
    ASSERT_EQ(prompter.messages.size(), 1u);  // no exit question after the warning
    EXPECT_EQ(prompter.messages[0], CloseWhileEditingMessage());
}

TEST_F(MainWindow, ExitConfirmationNoKeepsTheWindowOpen)
{
    TfrmMain& w = Create();
    w.show();
    // Only one answer is queued. The second close() gets the box's default, which must also keep
    // the window open.
    prompter.messageAnswers = {MessageButton::No};
    EXPECT_FALSE(w.close());
    // Unanswered, the box gives its default button: Enter answers No too.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Access::Database(w)->isOpen());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0], ExitConfirmationMessage());
}

TEST_F(MainWindow, ExitConfirmedClosesTheConnection)
{
    TfrmMain& w = Create();
    w.show();
    prompter.messageAnswers = {MessageButton::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    // A confirmed exit hides the window and closes the database connection.
    EXPECT_FALSE(Access::Database(w)->isOpen());
}

TEST_F(MainWindow, ExitButtonAndMenuAskToClose)
{
    TfrmMain& w = Create();
    w.show();
    // Answers are used in order: the button's question gets No and the menu's question gets Yes.
    prompter.messageAnswers = {MessageButton::No, MessageButton::Yes};
    ToolButton(w, "btnExit")->click();
    EXPECT_TRUE(w.isVisible());
    w.Action(Command::ExitMenu)->trigger();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1], ExitConfirmationMessage());
}

TEST_F(MainWindow, ExitButtonWhileEditingOpensTheEditingMenu)
{
    TfrmMain& w = Create();
    w.show();
    // While editing, the exit button opens the editing menu instead of asking to close. The menu
    // is hidden afterwards, so no popup outlives the test.
    SetEditing(w, true);
    ToolButton(w, "btnExit")->click();
    EXPECT_TRUE(w.Menu(MenuId::EditingTools)->isVisible());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(w.isVisible());
    w.Menu(MenuId::EditingTools)->hide();
}

// Bad database files: an error box with SQLite's message, the window stays
// up without a connection, and the file is left byte for byte as it was.
TEST_F(MainWindow, BadDatabaseFileIsReportedAndLeftAlone)
{
    // The copy keeps its length but has 900 bytes overwritten from offset 100.
    QByteArray damaged = ResourceBytes(kDatabaseResourceName, kDatabaseResourceType);
    damaged.replace(100, 900, QByteArray(900, '\xA5'));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"text file", "notes, not a database\n", "SQLite Error 26 - file is not a database"},
        {"damaged", damaged, "SQLite Error 11 - database disk image is malformed"},
    };
    for (const Case& c : cases) {
        // Boxes are cleared for each case. Create() then replaces the window left by the previous
        // case.
        prompter.messages.clear();
        WriteAll(File("quorvel.db3"), c.bytes);
        TfrmMain& w = Create();
        w.show();
        ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
        EXPECT_EQ(prompter.messages[0],
                  DatabaseOpenFailedMessage(File("quorvel.db3"), QString::fromLatin1(c.message)))
            << c.name;
        // The box's text starts with SQLite's message, so the cause is what the user reads first.
        EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromLatin1(c.message))) << c.name;
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(Access::Database(w)->isOpen());
        // A history index of 0 shows that the start stopped before loading the Home page.
        EXPECT_EQ(Access::HistoryIndex(w), 0);  // the rest of the start was skipped
        // Destroying the window releases the file before its bytes are compared.
        window.reset();
        EXPECT_EQ(ReadAll(File("quorvel.db3")), c.bytes) << c.name;
    }
}

TEST_F(MainWindow, LockedDatabaseIsReportedAndLeftAlone)
{
    const QByteArray original = ResourceBytes(kDatabaseResourceName, kDatabaseResourceType);
    WriteAll(File("quorvel.db3"), original);
    sqlite3* other = nullptr;
    // A second connection opens the same file for reading and writing. Its exclusive transaction
    // keeps the window from reading the file until it is rolled back.
    ASSERT_EQ(sqlite3_open_v2(File("quorvel.db3").toUtf8().constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    TfrmMain& w = Create();
    w.show();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0],
              DatabaseOpenFailedMessage(File("quorvel.db3"),
                                        QStringLiteral("SQLite Error 5 - database is locked")));
    EXPECT_TRUE(w.isVisible());
    // The lock is released before the window is destroyed and the bytes are read back.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    window.reset();
    EXPECT_EQ(ReadAll(File("quorvel.db3")), original);
}

TEST_F(MainWindow, FolderThatCannotBeWrittenIsReportedAndEveryActionFailsAlike)
{
    // The folder does not exist, so construction already fails to write logo.jpg and shows the
    // first box.
    const QString folder = dir.filePath("gone");
    TfrmMain& w = Create(folder);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Cannot create file \"" + folder +
                                                     "/logo.jpg\". "))
        << prompter.messages[0].text.toStdString();
    w.show();
    ASSERT_EQ(prompter.messages.size(), 2u);
    // show() then fails to open the database and adds a second box naming the same folder.
    EXPECT_EQ(prompter.messages[1],
              DatabaseOpenFailedMessage(folder + "/quorvel.db3",
                                        "SQLite Error 14 - unable to open database file \"" +
                                            folder + "/quorvel.db3\""));
    EXPECT_TRUE(w.isVisible());
    // Neither failure may create the missing folder.
    EXPECT_FALSE(QFile::exists(folder));
}

}  // namespace
}  // namespace quorvel
