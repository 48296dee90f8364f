// Editing in the main window on the template wiki in a temporary folder:
// the view and edit modes, saving, cancel and revert, the editor's find and
// replace dialogs and its clipboard commands. Boxes go to a scripted
// prompter.
#include "MainWindowFixture.h"
#include "MainWindowTestAccess.h"
#include "dialogs/FindDialogs.h"
#include "store/Dates.h"
#include "store/UserName.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/messages/EditMessages.h"
#include "wiki/messages/LinkMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace quorvel {
namespace {

using Access = TfrmMainTestAccess;

// Page 500 is seeded with a fixed id so the SQL checks below can name it in their WHERE clauses
// and compare it with the window's Id() as the string "500".
constexpr std::int32_t kPlainPageId = 500;
const QString kPlainTitle = QStringLiteral("Plain Page");
// The stored text uses CR LF. EditorText() and the database checks expect it back with CR LF,
// while the clipboard tests expect a single line feed in its place.
const QString kPlainText = QStringLiteral("Plain text here.\r\nSecond line.");

// Runs over the template wiki, whose pages 1, 2 and 3 the tests open as Home, Sandbox and What's
// New, plus the one plain page added here.
class EditWindowTest : public test::MainWindowFixture {
public:  // the mode table's steps reach the fixture from lambdas
    void SetUp() override
    {
        // The plain page is added before Start(), so it is already in the wiki when the window
        // comes up and any test can open it by id.
        wiki.add(test::PageSeed(kPlainTitle, kPlainText).withId(kPlainPageId));
        Start();
    }

    // Brings the window to the front so its shortcuts and focus work.
    void Activate()
    {
        // activateWindow only asks for activation; the wait below makes the test stop if the
        // window never becomes active, because shortcut key clicks would otherwise reach no
        // window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Loads the page through the window's own retrieval by id, the same call the tests use to move
    // between pages.
    void Open(std::int32_t id) { window->RetrieveById(id); }
    // Inserts at the editor's current cursor without sending key events, so no shortcut fires. The
    // insertion still counts as a change to the edit.
    void Type(const QString& text) { window->memoRichEdit->insertPlainText(text); }
    // setPlainText replaces the whole text and clears the editor's undo history, so an undo after
    // it cannot bring back the text it replaced.
    void SetEditorText(const QString& text) { window->memoRichEdit->setPlainText(text); }

    QToolButton* Button(Command c) const { return window->Button(c); }
    // Both counts come back as text, so the tests compare them with strings such as "0" and "1".
    QString HxCount() { return wiki.scalar("SELECT count(*) FROM WikiPagesHx"); }
    QString PageCount() { return wiki.scalar("SELECT count(*) FROM WikiPages"); }
    // Qualified so that it calls the free function and not this member. It is formatted the same
    // way as the dates in the status panels, for example "Updated: " + Today().
    QString Today() const { return ShortDateText(quorvel::Today()); }
};

// --- the modes ------------------------------------------------------------------

// The look of the window in one mode: the four buttons that change meaning,
// the navigation buttons, the menus that follow the mode, viewer or editor.
void ExpectLookOf(TfrmMain& w, bool editing, const std::string& where)
{
    // Each row gives one button's image index into ImageList1 and its hint for viewing and for
    // editing. The loop picks the pair that matches the mode.
    const struct {
        Command command;
        int viewImage;
        const char* viewHint;
        int editImage;
        const char* editHint;
    } buttons[] = {
        {Command::Edit, 2, "Edit current page", 5, "Cancel edits"},
        {Command::History, 7, "Show page history", 4, "Save edits"},
        {Command::Home, 1, "Go to Home page", 8, "Revert to original"},
        {Command::Exit, 0, "Exit program", 6, "Editing tools"},
    };
    for (const auto& b : buttons) {
        QToolButton* button = w.Button(b.command);
        // All hints are plain ASCII, so reading them as Latin-1 gives the exact expected text.
        const QString hint = QString::fromLatin1(editing ? b.editHint : b.viewHint);
        EXPECT_EQ(button->toolTip(), hint) << where;
        EXPECT_EQ(button->accessibleName(), hint) << where;
        // Icons are compared by cache key, so the button must carry the icon taken from ImageList1
        // itself, not just one that looks the same.
        EXPECT_EQ(button->icon().cacheKey(),
                  w.ImageList1[editing ? b.editImage : b.viewImage].cacheKey())
            << where << " " << hint.toStdString();
        EXPECT_TRUE(button->isEnabled()) << where;
    }
    // Search and the three navigation buttons are on only while viewing.
    for (Command c : {Command::Search, Command::GoFwd, Command::GoBack, Command::GoUp})
        EXPECT_EQ(w.Button(c)->isEnabled(), !editing) << where;
    // The editing actions are the reverse: on only while editing.
    for (Command c : {Command::Undo, Command::Redo, Command::Cut, Command::Replace, Command::Paste})
        EXPECT_EQ(w.Action(c)->isEnabled(), editing) << where;
    EXPECT_EQ(w.Action(Command::ExitMenu)->isEnabled(), !editing) << where;
    EXPECT_EQ(w.Menu(MenuId::Page)->menuAction()->isEnabled(), !editing) << where;
    // While editing, the Edit action loses its shortcut. The Ctrl+E check in the clipboard test
    // depends on this.
    EXPECT_EQ(w.Action(Command::Edit)->shortcut().isEmpty(), editing) << where;
    // Copy, Copy Page, Find and Find Next stay on in both modes. What they do differs by mode, as
    // the find and clipboard tests show.
    for (Command c : {Command::Copy, Command::CopyPage, Command::Find, Command::FindNext})
        EXPECT_TRUE(w.Action(c)->isEnabled()) << where;
    // One of viewer and editor fills the client area; the other is hidden.
    QWidget* shown = editing ? static_cast<QWidget*>(w.memoRichEdit) : w.NewHtmlOutput;
    QWidget* hidden = editing ? static_cast<QWidget*>(w.NewHtmlOutput) : w.memoRichEdit;
    EXPECT_TRUE(shown->isVisible()) << where;
    EXPECT_TRUE(hidden->isHidden()) << where;
    // The visible widget must be exactly the size of the central widget, so it fills the client
    // area alone.
    EXPECT_EQ(shown->size(), w.centralWidget()->size()) << where;
}

TEST_F(EditWindowTest, ModeTable)
{
    using Step = std::function<void(EditWindowTest&)>;
    // Page 1 is the Home page; viewing it is the starting state for the plain Edit and
    // CreateNewTopic cases.
    const Step onHome = [](EditWindowTest& t) { t.Open(1); };
    // Opens page 500, enters edit mode and types something, so Cancel and Revert both start from
    // an edit that has changes.
    const Step editing = [](EditWindowTest& t) {
        t.Open(kPlainPageId);
        t.window->btnEditClick();
        t.Type(QStringLiteral("typed "));
    };
    // Starts the new page from page 500, so cancelling it should show page 500 again, as the table
    // expects.
    const Step adding = [](EditWindowTest& t) {
        t.Open(kPlainPageId);
        t.window->CreateNewTopic(QStringLiteral("Brand New Page"));
        t.Type(QStringLiteral("fresh"));
    };
    // Builds a generated page by taking the current snapshot and giving it the negative id. The
    // case names read -1 as search results and -3 as recent changes; Edit on either must leave the
    // window viewing.
    auto generated = [](const char* id) {
        return Step([id](EditWindowTest& t) {
            PageSnapshot page = t.window->Snapshot();
            page.wikiId = QString::fromLatin1(id);
            t.window->ShowSnapshot(page);
        });
    };
    // The Edit button means "Cancel edits" while editing, so the same step both enters edit mode
    // and cancels it.
    const Step edit = [](EditWindowTest& t) { t.Button(Command::Edit)->click(); };
    // Calls the save directly, the same call that the History button makes in its save branch.
    const Step save = [](EditWindowTest& t) { t.window->SaveCurrentEdit(); };
    // While editing, the Home button is "Revert to original".
    const Step revert = [](EditWindowTest& t) { t.Button(Command::Home)->click(); };
    // While editing, the Exit button is "Editing tools" and drops down a menu instead of closing
    // the window.
    const Step tools = [](EditWindowTest& t) { t.Button(Command::Exit)->click(); };
    const Step create = [](EditWindowTest& t) {
        t.window->CreateNewTopic(QStringLiteral("Brand New Page"));
    };

    // panel0 is the expected text of status panel 0 after the event. wikiId is the expected Id(),
    // which is empty for a new page that has not been saved.
    const struct {
        const char* name;
        Step state;
        Step event;
        const char* panel0;
        const char* wikiId;  // after the event
    } cases[] = {
        {"viewing, Edit", onHome, edit, "EDITING", "1"},
        {"viewing Sandbox, Edit", [](EditWindowTest& t) { t.Open(2); }, edit, "EDITING", "2"},
        {"search results, Edit", generated("-1"), edit, "VIEWING", "-1"},
        {"recent changes, Edit", generated("-3"), edit, "VIEWING", "-3"},
        {"What's New, Edit", [](EditWindowTest& t) { t.Open(3); }, edit, "VIEWING", "3"},
        {"viewing, CreateNewTopic", onHome, create, "ADDING", ""},
        {"editing, Cancel", editing, edit, "VIEWING", "500"},
        {"adding, Cancel", adding, edit, "VIEWING", "500"},
        {"editing, Save", editing, save, "VIEWING", "500"},
        {"editing, Revert", editing, revert, "EDITING", "500"},
        {"adding, Revert", adding, revert, "ADDING", ""},
        {"editing, Editing tools", editing, tools, "EDITING", "500"},
        {"adding, Editing tools", adding, tools, "ADDING", ""},
    };
    // Every case builds a fresh window over the same wiki folder. Database writes carry over
    // between cases: the Save case changes page 500's text for the cases after it, which check
    // only mode, id and look.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window is destroyed before the new one is built, so only one window exists at a
        // time.
        window.reset();
        // Cleared per case so that the empty-messages check covers only this case. That check also
        // shows that cancelling with the Edit button asks nothing, even with typed changes.
        prompter.messages.clear();
        window = std::make_unique<TfrmMain>(wiki.folder());
        window->show();
        c.state(*this);
        c.event(*this);
        // Both "EDITING" and "ADDING" mean the editor is shown; only "VIEWING" means the viewer.
        const bool nowEditing = QString::fromLatin1(c.panel0) != QLatin1String("VIEWING");
        EXPECT_EQ(Panel(0), QString::fromLatin1(c.panel0));
        EXPECT_EQ(Editing(), nowEditing);
        EXPECT_EQ(Id(), QString::fromLatin1(c.wikiId));
        ExpectLookOf(*window, nowEditing, c.name);
        EXPECT_TRUE(prompter.messages.empty());
        // The two tools cases leave the Editing Tools menu open. Hiding it in every case keeps it
        // from carrying over into the next window; hiding a menu that is not shown does nothing.
        window->Menu(MenuId::EditingTools)->hide();
    }
}

TEST_F(EditWindowTest, EditingShowsTheLoadedMarkupWithoutReadingTheDatabase)
{
    Open(kPlainPageId);
    // The stored text changes after the page is loaded. The editor still showing kPlainText proves
    // that edit mode uses the markup already loaded and does not read the row again.
    wiki.exec("UPDATE WikiPages SET Content='changed behind its back' WHERE wiki_id=500");
    window->btnEditClick();
    EXPECT_EQ(EditorText(), kPlainText);  // no title heading, not read again
    // The text at the start of the edit is kept as the original. The save later writes it as the
    // history row.
    EXPECT_EQ(Access::OriginalText(*window), kPlainText);
}

TEST_F(EditWindowTest, CreateNewTopicKeepsTheStampsAndTheViewerOfThePageItStartedFrom)
{
    Open(kPlainPageId);
    const QString shown = Shown();
    // Panel 1 holds the created stamp of page 500. A new topic must leave it and the viewer's
    // content unchanged.
    const QString created = Panel(1);
    window->CreateNewTopic(QStringLiteral("Brand New Page"));
    // The page the new topic started from is remembered, so Cancel can return to it.
    EXPECT_EQ(Access::ReturnPageId(*window), "500");
    EXPECT_EQ(Id(), "");
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(Title(), "Brand New Page");
    EXPECT_EQ(Access::OriginalText(*window), "");
    EXPECT_EQ(Panel(1), created);
    EXPECT_EQ(Shown(), shown);
}

TEST_F(EditWindowTest, EditingToolsDropDownBelowTheExitButton)
{
    Open(1);
    window->btnEditClick();
    QToolButton* exit = Button(Command::Exit);
    exit->click();
    QMenu* menu = window->Menu(MenuId::EditingTools);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->objectName(), "PopupMenuEdit");
    // The menu opens in global coordinates one pixel right of the button's left edge and one pixel
    // below its bottom edge.
    EXPECT_EQ(menu->pos(), exit->mapToGlobal(QPoint(1, exit->height() + 1)));
    menu->hide();
}

TEST_F(EditWindowTest, EditorSettings)
{
    QPlainTextEdit* editor = window->memoRichEdit;
    // The editor uses a 13-pixel fixed-pitch font, wraps at the widget's width and always shows
    // the vertical scroll bar, never the horizontal one.
    EXPECT_EQ(editor->font().pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(editor->font()).fixedPitch());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QPalette palette = editor->palette();
    // The highlight colours are the same in the inactive and active palettes, so a selection made
    // by a search looks the same while another window, such as a find dialog, has focus.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(EditWindowTest, EveryControlHasAnAccessibleName)
{
    EXPECT_EQ(window->NewHtmlOutput->accessibleName(), "Page view");
    EXPECT_EQ(window->memoRichEdit->accessibleName(), "Page text");
    EXPECT_EQ(window->txtSearch->accessibleName(), "Search");
    EXPECT_EQ(window->lblTargetURL->accessibleDescription(), "Page title");
    // The label is left with no accessible name so that a screen reader reads its text. Its
    // description says what the text is.
    EXPECT_EQ(window->lblTargetURL->accessibleName(), "");  // read as its text
    EXPECT_FALSE(Button(Command::Search)->accessibleName().isEmpty());
    for (Command c : {Command::GoUp, Command::GoBack, Command::GoFwd, Command::Help})
        EXPECT_EQ(Button(c)->accessibleName(), Button(c)->toolTip());
    const char* panels[] = {"Page mode", "Created on", "Created by",
                            "Updated on", "Updated by", "Link target"};
    // The six status panels are found by the object names StatusPanel0 to StatusPanel5. Each has a
    // fixed accessible name and a description that equals its current text.
    for (int i = 0; i < 6; ++i) {
        auto* label = window->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->accessibleName(), QString::fromLatin1(panels[i]));
        EXPECT_EQ(label->accessibleDescription(), label->text());
    }
    window->btnEditClick();
    // After entering edit mode, panel 0's description follows its new text, so the description is
    // updated whenever the text changes.
    EXPECT_EQ(window->StatusBar1->findChild<QLabel*>("StatusPanel0")->accessibleDescription(),
              "EDITING");
}

// --- saving ----------------------------------------------------------------------

TEST_F(EditWindowTest, SaveKeepsTheOldTextAsHistoryAndShowsTheNewOne)
{
    Open(kPlainPageId);
    // The created stamp is taken before saving; a save must change only the updated stamps.
    const QString created = Panel(1);
    window->btnEditClick();
    SetEditorText(QStringLiteral("New words\r\non two lines"));
    // "Save edits": btnHistoryClick's save branch calls this.
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(prompter.messages.empty());
    // The text is stored exactly as it was set, CR LF included.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=500"),
              "New words\r\non two lines");
    EXPECT_EQ(wiki.scalar("SELECT UpdatedBy FROM WikiPages WHERE wiki_id=500"), GetUserFromWindows());
    EXPECT_EQ(HxCount(), "1");
    // The only history row holds the page's text and title as they were before the save.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPagesHx WHERE wiki_id=500"), kPlainText);
    EXPECT_EQ(wiki.scalar("SELECT WikiWord FROM WikiPagesHx WHERE wiki_id=500"), kPlainTitle);
    EXPECT_TRUE(Shown().contains("on two lines"));
    EXPECT_TRUE(Shown().contains(kPlainTitle));  // composed under its title
    EXPECT_EQ(Panel(1), created);
    EXPECT_EQ(Panel(3), "Updated: " + Today());
    EXPECT_EQ(Panel(4), "by: " + GetUserFromWindows());
    // A finished save clears the kept original.
    EXPECT_EQ(Access::OriginalText(*window), "");
}

TEST_F(EditWindowTest, SavingKeepsNonBreakingSpacesAndTakesShiftEnterAsALineEnd)
{
    const QString nbsp(QChar::Nbsp);
    wiki.add(test::PageSeed(QStringLiteral("Spaced Page"), "10" + nbsp + "km\r\nnext").withId(501));
    Open(501);
    EXPECT_EQ(EditorText(), "10" + nbsp + "km\r\nnext");
    window->btnEditClick();
    // The cursor goes to the end first, so the soft break and the typed words come after the
    // existing text.
    QTextCursor end = window->memoRichEdit->textCursor();
    end.movePosition(QTextCursor::End);
    window->memoRichEdit->setTextCursor(end);
    // Shift+Enter in a QPlainTextEdit inserts a line separator, not a paragraph break. The save
    // must store it as CR LF, like any other line end.
    QTest::keyClick(window->memoRichEdit, Qt::Key_Return, Qt::ShiftModifier);
    Type("after a soft break");
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    // The non-breaking space is stored as it was, not turned into a plain space.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=501"),
              "10" + nbsp + "km\r\nnext\r\nafter a soft break");
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPagesHx WHERE wiki_id=501"),
              "10" + nbsp + "km\r\nnext");
}

// Characters the editor's document would turn into paragraph breaks or
// drop, and those Qt's decoding would drop, all come back from a save as
// they were stored, also next to text typed around them.
TEST_F(EditWindowTest, SavingWritesTheCharactersOfThePageUnchanged)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"byte-order mark first", QStringLiteral("\uFEFFstarts with a mark")},
        {"line separator", QStringLiteral("one\u2028two")},
        {"paragraph separator", QStringLiteral("one\u2029two\u2029\u2029three")},
        {"both separators next to each other", QStringLiteral("a\u2028\u2029\u2028b")},
        {"frame noncharacters", QStringLiteral("x\uFDD0y\uFDD1z")},
        {"other noncharacters", QStringLiteral("\uFFFEp\uFFFFq\uFDEF") + QString::fromUcs4(U"\U0010FFFE")},
        {"mixed with line ends", QStringLiteral("\uFEFF1\r\n\u20292\r\n\uFDD0\r\n3")},
    };
    // Each case adds its own page from id 600 upward, so every case has a fresh page with no
    // history rows from another case.
    std::int32_t id = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wiki.add(test::PageSeed(QStringLiteral("Odd %1").arg(id), c.text).withId(id));
        Open(id);
        // Each text must first load into the editor unchanged, before any edit.
        EXPECT_EQ(EditorText(), c.text);
        window->btnEditClick();
        QTextCursor cursor = window->memoRichEdit->textCursor();
        cursor.movePosition(QTextCursor::Start);
        // A marker at the start and one at the end make the save a real change. They also check
        // that the odd characters survive next to typed text, including a byte-order mark that
        // would otherwise be the first character.
        cursor.insertText(QStringLiteral("<"));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(">"));
        window->SaveCurrentEdit();
        EXPECT_FALSE(Editing());
        const std::string where = " FROM WikiPages WHERE wiki_id=" + std::to_string(id);
        EXPECT_EQ(wiki.scalar("SELECT Content" + where), "<" + c.text + ">");
        // The history row must hold the text exactly as it was first stored.
        EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPagesHx WHERE wiki_id=" + std::to_string(id)),
                  c.text);
        ++id;
    }
}

TEST_F(EditWindowTest, TheSandboxKeepsNoHistory)
{
    // Page 2 of the template wiki is the Sandbox.
    Open(2);
    window->btnEditClick();
    Type(QStringLiteral("scribble "));
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(HxCount(), "0");
    // Only the start is checked, because Type inserts at the cursor, which sits at the start of
    // the text after entering edit mode.
    EXPECT_TRUE(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=2").startsWith("scribble "));
}

TEST_F(EditWindowTest, NewPageFromAMissingLinkIsInsertedUnderItsOwnId)
{
    // A page added after the one being written could be found by a lookup
    // instead of the row just inserted.
    const std::int32_t other = wiki.add(test::PageSeed("Missing Pages", "other"));
    Open(1);
    // The browse history index is taken before the link click; saving the new page must add one
    // entry after it.
    const int index = Access::HistoryIndex(*window);
    // Answers Yes to the question whether to create the missing page.
    prompter.messageAnswers = {MessageButton::Yes};
    bool handled = false;
    // Clicking a link to a title that has no page asks the question once and then opens an empty
    // editor titled with the link text, in adding mode.
    window->NewHtmlOutputHotSpotClick(QStringLiteral("Missing Page"), &handled);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], MissingPageQuestion("Missing Page"));
    EXPECT_EQ(Panel(0), "ADDING");
    EXPECT_EQ(Title(), "Missing Page");
    EXPECT_EQ(Access::ReturnPageId(*window), "1");
    // The editor gets focus, so the user can type straight away.
    EXPECT_EQ(window->focusWidget(), window->memoRichEdit);

    Type(QStringLiteral("Brand new text"));
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    const QString id = wiki.scalar("SELECT wiki_id FROM WikiPages WHERE WikiWord='Missing Page'");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_NE(id.toInt(), other);
    EXPECT_EQ(Id(), id);
    EXPECT_EQ(Access::HistoryIndex(*window), index + 1);
    // The history slot after the old index now holds the new page's id.
    EXPECT_EQ(window->BrowseHistoryState().Slot(index + 1), id);
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + id.toStdString()),
              "Brand new text");
    // A new page gets only the created stamps; both updated columns stay NULL until a later edit.
    EXPECT_EQ(wiki.scalar("SELECT UpdatedBy IS NULL AND UpdatedByDate IS NULL FROM WikiPages "
                          "WHERE wiki_id=" + id.toStdString()),
              "1");
    // A new page writes no history row.
    EXPECT_EQ(HxCount(), "0");
    EXPECT_EQ(Panel(1), "Created: " + Today());
    EXPECT_EQ(Panel(2), "by: " + GetUserFromWindows());
    EXPECT_TRUE(Shown().contains("Brand new text"));
}

TEST_F(EditWindowTest, NoToTheNewPageQuestionChangesNothing)
{
    Open(1);
    prompter.messageAnswers = {MessageButton::No};
    bool handled = false;
    window->NewHtmlOutputHotSpotClick(QStringLiteral("Missing Page"), &handled);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(Panel(0), "VIEWING");
}

TEST_F(EditWindowTest, RefusedSavesLeaveTheEditAsItWasAndWriteNothing)
{
    Open(kPlainPageId);
    window->btnEditClick();
    const QString updated = Panel(3);
    // The link has a space right after the opening brackets. The link format check rejects it, and
    // the save is refused with one message.
    SetEditorText(QStringLiteral("See [[ Spaced]] here"));
    window->SaveCurrentEdit();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], LinkFormatMessage());

    // A second connection holds the database locked through the save.
    SetEditorText(QStringLiteral("Good text"));
    // The second connection takes an exclusive lock, so the window's save cannot write while the
    // lock is held.
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open_v2(wiki.path().toUtf8().constData(), &lock, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    window->SaveCurrentEdit();
    // The lock is given up before the checks, so the final save in this test can succeed.
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1],
              SaveFailureMessage("The database is locked by another program.\r\n\r\n"
                                 "SQLite Error 5 - database is locked"));

    // Both labels run the same checks on the current state: the edit is still open with its id,
    // title and original, after both refused saves.
    for (const char* when : {"after the link check", "after the lock"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Editing());
        EXPECT_EQ(Panel(0), "EDITING");
        EXPECT_EQ(Id(), "500");
        EXPECT_EQ(Title(), kPlainTitle);
        EXPECT_EQ(Access::OriginalText(*window), kPlainText);
    }
    // The editor keeps the text of the refused save, so nothing typed is lost.
    EXPECT_EQ(EditorText(), "Good text");
    EXPECT_EQ(HxCount(), "0");
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=500"), kPlainText);
    // A refused save does not touch the updated stamp.
    EXPECT_EQ(Panel(3), updated);

    // Once the lock is gone the same edit saves with one history row.
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(HxCount(), "1");
}

// --- cancel and revert -------------------------------------------------------------

TEST_F(EditWindowTest, CancelPutsTheOldTextBackAndWritesNothing)
{
    Open(kPlainPageId);
    const QString shown = Shown();
    window->btnEditClick();
    Type(QStringLiteral("typed "));
    // A second click on the Edit button, now "Cancel edits", drops the typed text without asking.
    window->btnEditClick();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(EditorText(), kPlainText);
    EXPECT_EQ(Shown(), shown);
    // Cancel clears the kept original, as a save does.
    EXPECT_EQ(Access::OriginalText(*window), "");
    EXPECT_EQ(HxCount(), "0");
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=500"), kPlainText);
}

TEST_F(EditWindowTest, CtrlSSavesAndEscapeCancelsOnlyWhileEditing)
{
    Open(kPlainPageId);
    Activate();
    // While viewing both keys do nothing.
    QTest::keyClick(window->NewHtmlOutput, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window->NewHtmlOutput, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(HxCount(), "0");

    // Escape on an unchanged edit just leaves the editor.
    window->btnEditClick();
    // With no changes, Escape leaves edit mode without asking.
    QTest::keyClick(window->memoRichEdit, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(prompter.messages.empty());

    // With changes Escape asks first; No keeps the edit, Yes drops it.
    window->btnEditClick();
    QTest::keyClicks(window->memoRichEdit, "typed");
    // Each answer is used by the next question; No keeps the typed changes.
    prompter.messageAnswers = {MessageButton::No};
    QTest::keyClick(window->memoRichEdit, Qt::Key_Escape);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], DiscardChangesMessage(kPlainTitle));
    // The question's default button is No, so just pressing Enter keeps the edit.
    EXPECT_EQ(prompter.messages[0].effectiveDefault(), MessageButton::No);
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(EditorText().contains("typed"));
    prompter.messageAnswers = {MessageButton::Yes};
    // Yes drops the changes and restores the stored text.
    QTest::keyClick(window->memoRichEdit, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(EditorText(), kPlainText);

    // Ctrl+S saves like the "Save edits" button.
    window->btnEditClick();
    QTest::keyClicks(window->memoRichEdit, "saved ");
    // Ctrl+S saves as the "Save edits" button does, and asks nothing.
    QTest::keyClick(window->memoRichEdit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=500"), "saved " + kPlainText);
    EXPECT_EQ(HxCount(), "1");
    // Both messages are the earlier Escape questions; the save adds none.
    EXPECT_EQ(prompter.messages.size(), 2u);
}

TEST_F(EditWindowTest, CtrlYRedoesInTheEditor)
{
    Open(kPlainPageId);
    window->btnEditClick();
    Activate();
    QTest::keyClicks(window->memoRichEdit, "abc");
    // A single Ctrl+Z must undo all three typed characters for the assertion to hold.
    QTest::keyClick(window->memoRichEdit, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(EditorText(), kPlainText);
    QTest::keyClick(window->memoRichEdit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), "abc" + kPlainText);
    // Ctrl+Shift+Z keeps working beside it.
    QTest::keyClick(window->memoRichEdit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window->memoRichEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(EditorText(), "abc" + kPlainText);
}

TEST_F(EditWindowTest, CancelledNewPageReturnsToThePageItStartedFrom)
{
    Open(kPlainPageId);
    // The page count is taken before, to show that cancelling a new page inserts no row.
    const QString pages = PageCount();
    window->CreateNewTopic(QStringLiteral("Never Saved"));
    Type(QStringLiteral("lost words"));
    window->btnEditClick();
    EXPECT_EQ(Id(), "500");
    EXPECT_EQ(Title(), kPlainTitle);
    EXPECT_EQ(EditorText(), kPlainText);
    EXPECT_EQ(PageCount(), pages);
}

TEST_F(EditWindowTest, CancelledNewPageFromWhatsNewShowsTheListingAgain)
{
    // A News$_ entry dated today is added so that the What's New listing has something from today.
    wiki.add(test::PageSeed("News$_" + Today(), "Today's entry text"));
    Open(3);
    window->CreateNewTopic(QStringLiteral("News$_tomorrow"));
    window->btnEditClick();
    // The listing is built again from the window's database with the same function the window
    // uses, so the editor's title and text must match it exactly.
    const GeneratedPage listing = WhatsNewPage(*Access::Database(*window));
    EXPECT_EQ(Id(), "3");
    EXPECT_EQ(Title(), listing.title);
    EXPECT_EQ(EditorText(), listing.text);
    EXPECT_TRUE(EditorText().contains("Today's entry text"));
    EXPECT_TRUE(Shown().contains("Today's entry text"));
}

TEST_F(EditWindowTest, RevertReloadsTheStoredTextAndKeepsTheOriginalForTheHistoryRow)
{
    Open(kPlainPageId);
    window->btnEditClick();
    Type(QStringLiteral("typed "));
    // The stored text changed meanwhile: revert shows what is stored now.
    wiki.exec("UPDATE WikiPages SET Content='stored now' WHERE wiki_id=500");
    Button(Command::Home)->click();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Panel(0), "EDITING");
    // Revert reads the stored row again, so the editor shows the new stored text; the kept
    // original stays as it was.
    EXPECT_EQ(EditorText(), "stored now");
    EXPECT_EQ(Access::OriginalText(*window), kPlainText);
    // The page is no longer what the edit began with: the save asks first.
    prompter.messageAnswers = {MessageButton::Yes};
    window->SaveCurrentEdit();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], PageChangedQuestion(kPlainTitle, true));
    // The history row holds the original from when the edit began, not the text found by the
    // revert.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPagesHx WHERE wiki_id=500"), kPlainText);
}

// --- find and replace ----------------------------------------------------------------

TEST_F(EditWindowTest, FindThenF3UntilNotFound)
{
    Open(kPlainPageId);
    window->btnEditClick();
    // No line breaks this time, so the editor positions equal the string indexes 10, 50 and 90.
    QString text(120, u'.');
    for (int at : {10, 50, 90})
        text.replace(at, 4, QStringLiteral("word"));
    SetEditorText(text);
    Activate();

    QTest::keyClick(window->memoRichEdit, Qt::Key_F, Qt::ControlModifier);
    TFindDialog* find = window->TntFindDialog1;
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->findText(), "");
    // The dialog opens centred on the window's frame, with an empty find text and the search
    // position reset to the top.
    EXPECT_EQ(find->pos(), DialogTopLeftAtCentre(window->frameGeometry()));
    EXPECT_EQ(Access::FindPosition(*window), 0);
    find->setFindText(QStringLiteral("word"));
    find->findChild<QPushButton*>("btnFindNext")->click();
    // Find Next closes the dialog and selects the first match.
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(window->memoRichEdit->textCursor().selectionStart(), 10);
    EXPECT_EQ(window->memoRichEdit->textCursor().selectedText(), "word");
    for (int at : {50, 90}) {
        QTest::keyClick(window->memoRichEdit, Qt::Key_F3);
        EXPECT_EQ(window->memoRichEdit->textCursor().selectionStart(), at);
    }
    EXPECT_TRUE(prompter.messages.empty());
    // Past the last match, every F3 reports "not found" again and leaves the selection on the last
    // match.
    for (int again = 0; again < 2; ++again) {
        window->Action(Command::FindNext)->trigger();
        ASSERT_EQ(prompter.messages.size(), std::size_t(again + 1));
        EXPECT_EQ(prompter.messages.back(), SearchNotFoundMessage("word"));
        EXPECT_EQ(window->memoRichEdit->textCursor().selectionStart(), 90);
    }
    // Focus goes back to the editor after the dialog closes and after each F3.
    EXPECT_EQ(QApplication::focusWidget(), window->memoRichEdit);
}

TEST_F(EditWindowTest, FindAndF3WhileViewingGoToTheSearchBoxAndThePage)
{
    Open(kPlainPageId);
    Activate();
    // While viewing, Ctrl+F opens no dialog and moves focus to the search box.
    QTest::keyClick(window->NewHtmlOutput, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(window->TntFindDialog1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->txtSearch);

    window->Action(Command::FindNext)->trigger();  // empty search box: nothing
    EXPECT_FALSE(window->NewHtmlOutput->textCursor().hasSelection());
    window->txtSearch->setText(QStringLiteral("second"));
    window->Action(Command::FindNext)->trigger();
    // Compared in lowercase because the search box text "second" matches "Second" in the page.
    EXPECT_EQ(window->NewHtmlOutput->textCursor().selectedText().toLower(), "second");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(EditWindowTest, ReplaceAndReplaceAllThroughTheWindow)
{
    Open(kPlainPageId);
    window->btnEditClick();
    SetEditorText(QStringLiteral("a-b-a"));
    Activate();
    // Ctrl+H opens the replace dialog, centred like the find dialog.
    QTest::keyClick(window->memoRichEdit, Qt::Key_H, Qt::ControlModifier);
    TReplaceDialog* replace = window->TntReplaceDialog1;
    ASSERT_TRUE(replace->isVisible());
    EXPECT_EQ(replace->pos(), DialogTopLeftAtCentre(window->frameGeometry()));
    replace->setFindText(QStringLiteral("a"));
    replace->setReplaceText(QStringLiteral("x"));
    auto* once = replace->findChild<QPushButton*>("btnReplace");
    once->click();
    EXPECT_EQ(EditorText(), "x-b-a");
    once->click();
    EXPECT_EQ(EditorText(), "x-b-x");
    EXPECT_TRUE(replace->isVisible());  // stays open
    // A third Replace finds no more "a", reports once and leaves the dialog open.
    once->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], ReplaceNotFoundMessage("a"));

    // Replace All works across the CR LF line end and keeps it.
    SetEditorText(QStringLiteral("cat cat\r\ncat"));
    replace->setFindText(QStringLiteral("cat"));
    replace->setReplaceText(QStringLiteral("cats"));
    replace->findChild<QPushButton*>("btnReplaceAll")->click();
    EXPECT_EQ(EditorText(), "cats cats\r\ncats");
    // The whole Replace All is one undo step.
    window->Action(Command::Undo)->trigger();  // one undo step
    EXPECT_EQ(EditorText(), "cat cat\r\ncat");
    EXPECT_EQ(prompter.messages.size(), 1u);

    // Find Next of the replace dialog starts at the top and closes it.
    Access::FindPosition(*window) = 8;
    ASSERT_TRUE(replace->isVisible());
    replace->findChild<QPushButton*>("btnFindNext")->click();
    EXPECT_FALSE(replace->isVisible());
    EXPECT_EQ(window->memoRichEdit->textCursor().selectionStart(), 0);

    // With "whole word" ticked, Replace All leaves a word inside a longer
    // one alone.
    QTest::keyClick(window->memoRichEdit, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(replace->isVisible());
    SetEditorText(QStringLiteral("word swordfish\r\nword"));
    replace->setFindText(QStringLiteral("word"));
    replace->setReplaceText(QStringLiteral("term"));
    replace->findChild<QCheckBox*>("chkWholeWord")->setChecked(true);
    // "swordfish" contains "word" but not as a whole word, so only the two standalone words
    // change.
    replace->findChild<QPushButton*>("btnReplaceAll")->click();
    EXPECT_EQ(EditorText(), "term swordfish\r\nterm");
}

// --- clipboard ----------------------------------------------------------------------

TEST_F(EditWindowTest, CopyAndCopyPageShortcutsWinOverTheEditorsOwnKeys)
{
    Open(kPlainPageId);
    window->btnEditClick();
    Activate();
    QPlainTextEdit* editor = window->memoRichEdit;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared first, so the next check proves Ctrl+A wrote to it.
    clipboard->clear();

    // Ctrl+A copies the page (the editor's own select-all would not).
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The copied page text uses line feeds where the page has CR LF.
    EXPECT_EQ(clipboard->text(), "Plain text here.\nSecond line.");
    // Ctrl+A also leaves the whole editor text selected.
    EXPECT_EQ(editor->textCursor().selectedText().size(), editor->toPlainText().size());

    // Ctrl+C runs the menu's copy: plain text only, no formatted copy.
    QTextCursor cursor = editor->textCursor();
    // Selects the first five characters, "Plain".
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "Plain");
    // Only plain text is put on the clipboard, with no HTML copy.
    EXPECT_FALSE(clipboard->mimeData()->hasHtml());

    // Ctrl+X, Ctrl+V and Ctrl+Z stay the editor's own.
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(EditorText().startsWith(" text here."));
    // Ctrl+Z puts the cut text back.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), kPlainText);
    // Ctrl+E is off while editing: the edit goes on.
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(Editing());
}

TEST_F(EditWindowTest, CutCopyAndPasteFromTheEditingMenu)
{
    Open(kPlainPageId);
    window->btnEditClick();
    QPlainTextEdit* editor = window->memoRichEdit;
    QTextCursor cursor = editor->textCursor();
    // Selects "Plain " with its trailing space, for the cut below.
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    window->Action(Command::ToolsCut)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Plain ");
    EXPECT_TRUE(EditorText().startsWith("text here."));
    cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    // The cut text is pasted at the end of the text.
    window->Action(Command::ToolsPaste)->trigger();
    EXPECT_TRUE(EditorText().endsWith("Second line.Plain "));
    // Undo and Redo from the Editing Tools menu take back the paste and then restore it.
    window->Action(Command::ToolsUndo)->trigger();
    EXPECT_TRUE(EditorText().endsWith("Second line."));
    window->Action(Command::ToolsRedo)->trigger();
    EXPECT_TRUE(EditorText().endsWith("Plain "));
}

TEST_F(EditWindowTest, CopyWhileViewingTakesTheViewersSelection)
{
    Open(kPlainPageId);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // With nothing selected in the viewer, Copy replaces the clipboard with empty text.
    window->Action(Command::Copy)->trigger();  // nothing selected: empty text
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    window->txtSearch->setText(QStringLiteral("Second line"));
    // Find Next while viewing selects "Second line" in the viewer, and Copy then takes that
    // selection.
    window->Action(Command::FindNext)->trigger();
    window->Action(Command::Copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Second line");
    // Copy Page puts the whole page text on the clipboard, with line feeds.
    window->Action(Command::CopyPage)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Plain text here.\nSecond line.");
}

}  // namespace
}  // namespace quorvel
