// The search box rules, Back and Forward onto generated lists, and the
// message boxes of search, recent changes and page history.
#include "wiki/BrowseEntry.h"
#include "wiki/SearchBox.h"
#include "wiki/messages/HistoryMessages.h"
#include "wiki/messages/SearchMessages.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(SearchBox, TypingFindsWhenIncrementalOrWhileTheButtonIsDisabled)
{
    // Typing searches in the page in every case except incremental off with the button enabled.
    EXPECT_TRUE(TypingFindsInPage(true, true));
    EXPECT_TRUE(TypingFindsInPage(true, false));
    EXPECT_TRUE(TypingFindsInPage(false, false));
    EXPECT_FALSE(TypingFindsInPage(false, true));
    // Blank or whitespace-only text redraws the page instead of searching.
    EXPECT_EQ(HighlightStepFor(" \t "), HighlightStep::RedrawPage);
    EXPECT_EQ(HighlightStepFor(""), HighlightStep::RedrawPage);
    EXPECT_EQ(HighlightStepFor(" x "), HighlightStep::FindText);
}

TEST(SearchBox, EnterSearchesTheTrimmedTextOnlyWhileTheButtonIsEnabled)
{
    EXPECT_TRUE(KeyStartsSearch(u'\r', true));
    EXPECT_FALSE(KeyStartsSearch(u'\r', false));
    EXPECT_FALSE(KeyStartsSearch(u'a', true));
    // The request is trimmed at both ends; text that is only spaces gives no request at all.
    EXPECT_EQ(SearchRequestText("  two words "), QStringLiteral("two words"));
    EXPECT_FALSE(SearchRequestText("   "));
}

TEST(SearchBox, BackAndForwardBuildTheListsAgain)
{
    // The search and recent changes lists are built again; the history list "-2" is shown by id
    // like an ordinary page.
    EXPECT_EQ(BrowseEntryActionFor("-1"), BrowseEntryAction::SearchAgain);
    EXPECT_EQ(BrowseEntryActionFor("-3"), BrowseEntryAction::RecentChangesAgain);
    EXPECT_EQ(BrowseEntryActionFor("-2"), BrowseEntryAction::ShowPageById);
    EXPECT_EQ(BrowseEntryActionFor("12"), BrowseEntryAction::ShowPageById);
}

TEST(SearchBox, MessageBoxes)
{
    struct Case {
        MessageBoxRequest box;
        const char* caption;
        const char* text;
        MessageKind kind;
    };
    // All three boxes share one OK button, OK as the default and a ten-second countdown; only the
    // no-results search box is a warning.
    const Case cases[] = {
        {NoSearchResultsMessage("a b"), "No results found",
         "Your search for:\r\n   \"a b\" \r\ndid not return any results.", MessageKind::Warning},
        {NoRecentChangesMessage(), "No results found",
         "Recent changes search did not return any results.", MessageKind::Information},
        {HistoryNotFoundMessage("Topic Index"), "History not found",
         "There are no previous version of:\r\n   \"Topic Index\"", MessageKind::Information},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box.caption, c.caption);
        EXPECT_EQ(c.box.text, c.text);
        EXPECT_EQ(c.box.kind, c.kind);
        EXPECT_EQ(c.box.buttons, MessageButtons::Ok);
        EXPECT_EQ(c.box.effectiveDefault(), MessageButton::Ok);
        EXPECT_EQ(c.box.countdownSeconds, 10);
    }
}

}  // namespace
}  // namespace quorvel
