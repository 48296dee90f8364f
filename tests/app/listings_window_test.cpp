// The wiki search, recent changes, the What's New log and page history as
// the main window runs them, on the template wiki in a temporary folder.
// Every modal interaction goes to a scripted prompter.
#include "MainWindowFixture.h"
#include "MainWindowTestAccess.h"
#include "store/Dates.h"
#include "wiki/PageMode.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/messages/HistoryMessages.h"
#include "wiki/messages/LinkMessages.h"
#include "wiki/messages/SearchMessages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace quorvel {
namespace {

constexpr double kDay = 2455600.5;
constexpr int kTopicId = 40;

class ListingsWindowTest : public test::MainWindowFixture {
protected:
    // Types into the search box as a user does, then presses Enter.
    void TypeSearch(const QString& text)
    {
        window->txtSearch->clear();
        QTest::keyClicks(window->txtSearch, text);
        QTest::keyClick(window->txtSearch, Qt::Key_Return);
    }

    // A page "Topic" with two earlier versions (history rows), the later
    // save with the higher id; returns the row ids, newest first.
    std::pair<int, int> AddTopicWithHistory()
    {
        wiki.add(test::PageSeed("Topic", "current text [[Sandbox]]").withId(kTopicId)
                     .updated("me", kDay + 2));
        const int older = wiki.add(test::HistorySeed(kTopicId, "Topic", "first words")
                                       .on(" ann ", kDay));
        const int newer = wiki.add(test::HistorySeed(kTopicId, "Topic", "second words [[Sandbox]]")
                                       .on("bob", kDay + 1));
        return {newer, older};
    }

    bool InHistoryMode() const { return window->Snapshot().historyMode; }
    QString Selected() const { return window->NewHtmlOutput->textCursor().selectedText(); }
    QString Slot(int n) const { return window->BrowseHistoryState().Slot(n); }
    QString InView() const { return window->BrowseHistoryState().InView(); }
    bool SearchButtonEnabled() const { return window->Action(Command::Search)->isEnabled(); }
    static QString Day(double julian) { return ShortDateText(JulianToDate(julian)); }
};

// --- the wiki search -------------------------------------------------------

TEST_F(ListingsWindowTest, TypedSearchWithEnterShowsResultsRecordedOnceAndAResultOpensSelected)
{
    Start();
    TypeSearch("sandbox");
    EXPECT_EQ(Id(), "-1");
    EXPECT_EQ(Title(), "Search Results");
    EXPECT_TRUE(EditorText().startsWith(": [[")) << EditorText().toStdString();
    EXPECT_TRUE(EditorText().contains(": [[Sandbox]]\r\n"));
    EXPECT_TRUE(Shown().startsWith("Search Results"));
    for (int panel = 1; panel <= 4; ++panel)
        EXPECT_EQ(Panel(panel), "") << panel;
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_EQ(Slot(2), "-1");
    // Searching again from the results is not a second step.
    QTest::keyClick(window->txtSearch, Qt::Key_Return);
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_TRUE(prompter.messages.empty());

    // Following a result shows the page with the search text selected.
    Follow("Sandbox");
    EXPECT_EQ(Id(), "2");
    EXPECT_EQ(Selected().toLower(), "sandbox");
    EXPECT_EQ(Slot(3), "2");
}

TEST_F(ListingsWindowTest, SearchWithoutHitsShowsTheBoxAndLeavesThePage)
{
    Start();
    window->txtSearch->setText("  zzqqxx nowhere ");
    window->btnSearchClick();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], NoSearchResultsMessage("zzqqxx nowhere"));
    EXPECT_EQ(prompter.messages[0].text,
              "Your search for:\r\n   \"zzqqxx nowhere\" \r\ndid not return any results.");
    EXPECT_EQ(Id(), "1");
    EXPECT_EQ(Title(), "Home");
    EXPECT_EQ(HistoryIndex(), 1);
    // A blank box is ignored without a message.
    window->txtSearch->setText("   ");
    window->btnSearchClick();
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(Id(), "1");
}

TEST_F(ListingsWindowTest, BackOntoSearchResultsSearchesAgainWithTheBoxAsItIsNow)
{
    wiki.add(test::PageSeed("Lonely Page", "the only xyzzy here"));
    Start();
    TypeSearch("sandbox");
    Follow("Sandbox");
    ASSERT_EQ(Id(), "2");
    window->txtSearch->setText("xyzzy");
    window->btnGoBackClick();
    EXPECT_EQ(Id(), "-1");
    EXPECT_EQ(EditorText(), ": [[Lonely Page]]\r\n");
    EXPECT_EQ(HistoryIndex(), 2);
    // Forward shows the page again; back with an empty box does not search
    // and the view stays, although the index moved.
    window->btnGoFwdClick();
    EXPECT_EQ(Id(), "2");
    window->txtSearch->clear();
    window->btnGoBackClick();
    EXPECT_EQ(Id(), "2");
    EXPECT_EQ(HistoryIndex(), 2);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ListingsWindowTest, SearchOptionsSwitchTypingAndTheSearchedColumns)
{
    Start();
    // Incremental at start: typing selects the text in the shown page.
    window->txtSearch->setText("quorvel");
    EXPECT_EQ(Selected(), "Quorvel");
    // Titles only: a word found only inside texts gives no result.
    window->Action(Command::TitlesOnly)->trigger();
    EXPECT_FALSE(TfrmMainTestAccess::SearchContents(*window));
    EXPECT_TRUE(window->Action(Command::TitlesOnly)->isChecked());
    EXPECT_FALSE(window->Action(Command::TitlesAndContents)->isChecked());
    window->txtSearch->setText("Welcome");
    window->btnSearchClick();
    EXPECT_EQ(prompter.messages.size(), 1u);
    window->Action(Command::TitlesAndContents)->trigger();
    window->btnSearchClick();
    EXPECT_EQ(Id(), "-1");
    // Nonincremental: typing changes nothing on screen.
    window->Action(Command::NonincrementalSearch)->trigger();
    EXPECT_FALSE(TfrmMainTestAccess::IncrementalSearch(*window));
    window->RetrieveById(1);
    window->txtSearch->setText("quorvel");
    EXPECT_EQ(Selected(), "");
}

TEST_F(ListingsWindowTest, TypingExtendsTheMatchWhereItStandsAndF3GoesRoundOnce)
{
    wiki.add(test::PageSeed("Finder", "one wide wiki, two wikis, three wiki.").withId(kTopicId));
    Start();
    window->RetrieveById(kTopicId);
    const QString shown = Shown();
    const auto startOf = [&](int nth) {
        qsizetype at = -1;
        for (int i = 0; i <= nth; ++i)
            at = shown.indexOf("wiki", at + 1, Qt::CaseInsensitive);
        return int(at);
    };
    const auto selectionStart = [&] { return window->NewHtmlOutput->textCursor().selectionStart(); };
    // "w" finds "wide"; the growing text stays there while it matches and
    // moves on only when it must: "wiki" ends on the first "wiki".
    QTest::keyClicks(window->txtSearch, "wi");
    EXPECT_EQ(Selected(), "wi");
    EXPECT_EQ(selectionStart(), shown.indexOf("wide"));
    QTest::keyClicks(window->txtSearch, "ki");
    EXPECT_EQ(Selected(), "wiki");
    EXPECT_EQ(selectionStart(), startOf(0));
    EXPECT_EQ(Panel(5), "");
    // F3 goes on to the second and third, then round to the first once,
    // and the status bar says so.
    window->mnuFindNextClick();
    EXPECT_EQ(selectionStart(), startOf(1));
    window->mnuFindNextClick();
    EXPECT_EQ(selectionStart(), startOf(2));
    window->mnuFindNextClick();
    EXPECT_EQ(selectionStart(), startOf(0));
    EXPECT_EQ(Panel(5), "Reached the end of the page, continued from the top");
    window->mnuFindNextClick();
    EXPECT_EQ(selectionStart(), startOf(1));
    EXPECT_EQ(Panel(5), "");
    // After a click behind the last match, typing still finds one.
    QTextCursor end = window->NewHtmlOutput->textCursor();
    end.movePosition(QTextCursor::End);
    window->NewHtmlOutput->setTextCursor(end);
    window->txtSearch->setText("three");
    EXPECT_EQ(Selected(), "three");
    // A text the page does not hold selects nothing new and says nothing.
    window->txtSearch->setText("threex");
    EXPECT_EQ(Selected(), "three");
    EXPECT_EQ(Panel(5), "");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ListingsWindowTest, SearchAndListingsAreRecordedOnlyBelowSlot30)
{
    Start();
    for (int i = 0; i < 28; ++i)
        TfrmMainTestAccess::BrowseHistory(*window).Record("1");
    ASSERT_EQ(HistoryIndex(), 29);
    TypeSearch("sandbox");
    EXPECT_EQ(HistoryIndex(), 30);
    EXPECT_EQ(Slot(30), "-1");
    Follow("Sandbox");
    EXPECT_EQ(HistoryIndex(), 31);
    TypeSearch("home");
    window->mnuRecentClick();
    EXPECT_EQ(Id(), "-3");  // shown all the same
    EXPECT_EQ(HistoryIndex(), 31);
}

// --- recent changes ----------------------------------------------------------

TEST_F(ListingsWindowTest, RecentChangesListNewestFirstAndBackBuildsThemAgain)
{
    Start();
    window->Action(Command::Recent)->trigger();
    EXPECT_EQ(Id(), "-3");
    EXPECT_EQ(Title(), "Recent changes");
    EXPECT_TRUE(EditorText().startsWith(": [[Useful Web Sites]]\r\n:: (Created: " + Day(2455575.5)
                                        + ", Updated:" + Day(2455580.5) + ")\r\n"))
        << EditorText().toStdString();
    EXPECT_EQ(Slot(2), "-3");
    Follow("Sandbox");
    // A page updated since: the list shown by Back is built anew.
    wiki.add(test::PageSeed("Fresh Page", "new").updated("me", kDay));
    window->btnGoBackClick();
    EXPECT_EQ(Id(), "-3");
    EXPECT_TRUE(EditorText().startsWith(": [[Fresh Page]]\r\n")) << EditorText().toStdString();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ListingsWindowTest, RecentChangesWithoutAnyDatedPageShowTheBox)
{
    wiki.exec("UPDATE WikiPages SET CreatedByDate=NULL, UpdatedByDate=NULL");
    Start();
    window->mnuRecentClick();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], NoRecentChangesMessage());
    EXPECT_EQ(Id(), "1");
}

// --- the What's New log ----------------------------------------------------

TEST_F(ListingsWindowTest, PageThreeByIdOrExactTitleShowsTheLog)
{
    wiki.add(test::PageSeed("News$_day one", "first entry").created("ann", kDay));
    wiki.add(test::PageSeed("News$_day two", "second entry").created("bob", kDay + 1));
    Start();
    const QString log = "=== Date: [[News$_day two|" + Day(kDay + 1)
                        + "]] -  Created by: bob -  Updated by:  ===\r\n\r\n second entry\r\n----"
                        + "=== Date: [[News$_day one|" + Day(kDay)
                        + "]] -  Created by: ann -  Updated by:  ===\r\n\r\n first entry\r\n----";
    for (const auto& open : std::vector<std::function<void()>>{
             [&] { window->RetrieveById(3); }, [&] { Follow("What's New"); }}) {
        window->RetrieveById(1);
        open();
        EXPECT_EQ(Id(), "3");
        EXPECT_EQ(Title(), "What's New");
        EXPECT_EQ(EditorText(), log);
        EXPECT_EQ(Panel(1), "Created: ");
        EXPECT_EQ(Panel(4), "by: ");
        EXPECT_TRUE(Shown().contains("Date: " + Day(kDay + 1))) << Shown().toStdString();
        ASSERT_EQ(window->NewHtmlOutput->FormControls().size(), 1u);
    }
    // Other capitals read the stored row (one line feed): no log.
    Follow("what's new");
    EXPECT_EQ(Id(), "3");
    EXPECT_EQ(EditorText(), "\r\n");
}

TEST_F(ListingsWindowTest, AddNewEntryStartsTodaysEntryThenShowsItOnceItExists)
{
    Start();
    window->RetrieveById(3);
    const int index = HistoryIndex();
    window->NewHtmlOutput->FormControls().at(0)->click();
    const QString today = CreateWhatsNewWikiWord();
    EXPECT_TRUE(window->Snapshot().isEditing);
    EXPECT_EQ(Title(), today);
    EXPECT_EQ(Id(), "");
    EXPECT_EQ(Panel(0), PageModeText(PageMode::Adding));
    EXPECT_FALSE(window->memoRichEdit->isHidden());

    // Saved meanwhile (the row as a save writes it): the button shows it.
    Start();
    const int entry = wiki.add(test::PageSeed(today, "done today").created("me", kDay));
    window->RetrieveById(3);
    window->NewHtmlOutput->FormControls().at(0)->click();
    EXPECT_FALSE(window->Snapshot().isEditing);
    EXPECT_EQ(Id(), QString::number(entry));
    EXPECT_EQ(Title(), today);
    EXPECT_EQ(HistoryIndex(), index);  // nothing recorded
    // Other click values do nothing.
    window->NewHtmlOutputObjectClick("other");
    EXPECT_EQ(Id(), QString::number(entry));
}

// --- page history ---------------------------------------------------------------

TEST_F(ListingsWindowTest, HistoryListThenAVersionThenLeavingShowsThePageAgain)
{
    const auto [newer, older] = AddTopicWithHistory();
    Start();
    Follow("Topic");
    const int pageIndex = HistoryIndex();
    const QString created = Panel(1);

    window->Button(Command::History)->click();
    EXPECT_TRUE(InHistoryMode());
    EXPECT_EQ(Id(), "-2");
    EXPECT_EQ(Title(), "Edit history: Topic");
    EXPECT_EQ(EditorText(), "Click on **Page ID** to view a previous version.\r\n"
                            "|=Page ID |=Updated by |=Date \r\n"
                            "| [[" + QString::number(newer) + "]] | bob | " + Day(kDay + 1) + "\r\n"
                            "| [[" + QString::number(older) + "]] | ann | " + Day(kDay) + "\r\n");
    EXPECT_EQ(Panel(1), created);
    EXPECT_EQ(Panel(3), "");
    EXPECT_EQ(HistoryIndex(), pageIndex + 1);
    EXPECT_EQ(InView(), "-2");
    for (Command off : {Command::Edit, Command::Search, Command::GoBack, Command::GoFwd,
                        Command::GoUp, Command::Home, Command::Find})
        EXPECT_FALSE(window->Action(off)->isEnabled()) << int(off);
    EXPECT_EQ(window->Button(Command::History)->toolTip(), "Exit page history");
    // Enter in the search box does nothing while the button is disabled.
    window->txtSearch->setText("sandbox");
    EXPECT_EQ(Id(), "-2");
    QTest::keyClick(window->txtSearch, Qt::Key_Return);
    EXPECT_EQ(Id(), "-2");

    Follow(QString::number(older));
    EXPECT_EQ(Id(), "-2");
    EXPECT_EQ(EditorText(), "first words");
    EXPECT_EQ(Title(), "Topic (as appeared on " + Day(kDay) + ")");
    EXPECT_EQ(Panel(3), "Updated: " + Day(kDay));
    EXPECT_EQ(Panel(4), "by:  ann ");  // untrimmed in the status bar
    EXPECT_TRUE(Shown().contains("first words"));
    EXPECT_EQ(HistoryIndex(), pageIndex + 1);

    window->btnHistoryClick();
    EXPECT_FALSE(InHistoryMode());
    EXPECT_EQ(Id(), QString::number(kTopicId));
    EXPECT_EQ(EditorText(), "current text [[Sandbox]]");
    EXPECT_EQ(HistoryIndex(), pageIndex);
    EXPECT_TRUE(SearchButtonEnabled());
    EXPECT_EQ(window->Button(Command::History)->toolTip(), "Show page history");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ListingsWindowTest, LinkInsideAShownVersionLeavesTheModeAndIsFollowed)
{
    const auto [newer, older] = AddTopicWithHistory();
    (void)older;
    Start();
    Follow("Topic");
    const int pageIndex = HistoryIndex();
    window->btnHistoryClick();
    Follow(QString::number(newer));
    ASSERT_EQ(EditorText(), "second words [[Sandbox]]");
    Follow("Sandbox");
    EXPECT_FALSE(InHistoryMode());
    EXPECT_EQ(Id(), "2");
    EXPECT_TRUE(SearchButtonEnabled());
    EXPECT_EQ(HistoryIndex(), pageIndex + 1);
    window->btnGoBackClick();
    EXPECT_EQ(Id(), QString::number(kTopicId));
    // A number that is no row of the list, followed from a version, is a
    // WikiWord like any other: the creation question, never an old row.
    window->btnHistoryClick();
    Follow(QString::number(newer));
    prompter.messageAnswers.push_back(MessageButton::No);
    Follow(QString::number(older));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], MissingPageQuestion(QString::number(older)));
    EXPECT_EQ(EditorText(), "second words [[Sandbox]]");
    EXPECT_TRUE(InHistoryMode());
}

TEST_F(ListingsWindowTest, PageWithoutHistoryShowsTheBoxAndStaysOutOfTheMode)
{
    wiki.add(test::PageSeed("Topic", "never saved over").withId(kTopicId));
    Start();
    Follow("Topic");
    const int index = HistoryIndex();
    window->btnHistoryClick();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], HistoryNotFoundMessage("Topic"));
    EXPECT_FALSE(InHistoryMode());
    EXPECT_EQ(Id(), QString::number(kTopicId));
    EXPECT_TRUE(SearchButtonEnabled());
    EXPECT_TRUE(window->Action(Command::Edit)->isEnabled());
    EXPECT_EQ(window->Button(Command::History)->toolTip(), "Show page history");
    EXPECT_EQ(HistoryIndex(), index);
}

TEST_F(ListingsWindowTest, HistoryButtonIgnoresSandboxWhatsNewAndListings)
{
    wiki.add(test::HistorySeed(2, "Sandbox", "old sandbox"));
    wiki.add(test::HistorySeed(3, "What's New", "old log"));
    Start();
    const std::vector<std::function<void()>> pages = {
        [&] { window->RetrieveById(2); }, [&] { window->RetrieveById(3); },
        [&] { TypeSearch("sandbox"); }, [&] { window->mnuRecentClick(); }};
    for (const auto& open : pages) {
        open();
        const PageSnapshot before = window->Snapshot();
        window->btnHistoryClick();
        EXPECT_EQ(window->Snapshot(), before) << before.wikiId.toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ListingsWindowTest, HistoryListIsRecordedOnlyBelowSlot50)
{
    AddTopicWithHistory();
    Start();
    for (int i = 0; i < 48; ++i)
        TfrmMainTestAccess::BrowseHistory(*window).Record("2");
    Follow("Topic");
    ASSERT_EQ(HistoryIndex(), 50);
    window->btnHistoryClick();
    EXPECT_EQ(Id(), "-2");
    EXPECT_EQ(HistoryIndex(), 50);  // shown, not recorded
    // Leaving steps back from slot 50 to the entry in slot 49.
    window->btnHistoryClick();
    EXPECT_FALSE(InHistoryMode());
    EXPECT_EQ(HistoryIndex(), 49);
    EXPECT_EQ(Id(), "2");
}

}  // namespace
}  // namespace quorvel
