// The view and edit modes: the mode from the window state, what the tool bar
// shows in each, and what cancel and revert put back.
#include "wiki/EditCommands.h"
#include "wiki/PageMode.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// When not editing, every id gives Viewing. When editing, any non-empty id, even a negative one
// such as -2, gives Editing, and an empty id gives Adding. The panel shows each mode's name in
// capitals.
TEST(PageMode, FromEditingFlagAndPageId)
{
    const struct {
        bool editing;
        const char* wikiId;
        PageMode mode;
        const char* panel;
    } cases[] = {
        {false, "1", PageMode::Viewing, "VIEWING"},
        {false, "", PageMode::Viewing, "VIEWING"},
        {false, "-1", PageMode::Viewing, "VIEWING"},
        {true, "24", PageMode::Editing, "EDITING"},
        {true, "-2", PageMode::Editing, "EDITING"},
        {true, "", PageMode::Adding, "ADDING"},
    };
    for (const auto& c : cases) {
        const PageMode mode = PageModeOf(c.editing, c.wikiId);
        EXPECT_EQ(mode, c.mode) << c.editing << " " << c.wikiId;
        EXPECT_EQ(PageModeText(mode), c.panel);
    }
}

TEST(PageMode, GeneratedPagesAreNotEdited)
{
    // Ids -1, -3 and 3 refuse editing. Every other id tried here, -2 among them, allows it.
    for (const char* id : {"-1", "-3", "3"})
        EXPECT_FALSE(CanStartEditing(id)) << id;
    for (const char* id : {"1", "2", "4", "30", "-2"})
        EXPECT_TRUE(CanStartEditing(id)) << id;
}

TEST(PageMode, ToolBarLookByMode)
{
    // Each of the four tool buttons takes a different image and hint while editing, and navigation
    // is turned off for as long as editing lasts.
    const EditToolBarLook viewing = ToolBarLook(false);
    const EditToolBarLook editing = ToolBarLook(true);
    const struct {
        ToolButtonLook look;
        int image;
        const char* hint;
    } cases[] = {
        {viewing.edit, 2, "Edit current page"},      {editing.edit, 5, "Cancel edits"},
        {viewing.history, 7, "Show page history"},   {editing.history, 4, "Save edits"},
        {viewing.home, 1, "Go to Home page"},        {editing.home, 8, "Revert to original"},
        {viewing.exit, 0, "Exit program"},           {editing.exit, 6, "Editing tools"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.look.imageIndex, c.image) << c.hint;
        EXPECT_EQ(c.look.hint, c.hint);
    }
    EXPECT_TRUE(viewing.navigationEnabled);
    EXPECT_FALSE(editing.navigationEnabled);
}

TEST(EditCommands, SavePageId)
{
    // An empty id gives 0, and a numeric id gives its value.
    EXPECT_EQ(SavePageId(""), 0);
    EXPECT_EQ(SavePageId("24"), 24);
}

TEST(EditCommands, CancelRestoresTheTextOrReturnsToThePageBefore)
{
    // Cancelling the edit of stored page 7 puts back the text from before the edit and stays on
    // the page. Nothing is reloaded.
    const CancelPlan editing = PlanCancel("7", "before the edit", "");
    EXPECT_EQ(editing.editorText, "before the edit");
    EXPECT_FALSE(editing.returnToPage);
    EXPECT_EQ(editing.reloadPageId, 0);

    // Cancelling a new page begun from page 12 goes back to page 12 and reloads it, and no listing
    // is rebuilt.
    const CancelPlan addedFromPage = PlanCancel("", "", "12");
    EXPECT_EQ(addedFromPage.editorText, "");
    EXPECT_TRUE(addedFromPage.returnToPage);
    EXPECT_EQ(addedFromPage.returnPageId, "12");
    EXPECT_EQ(addedFromPage.reloadPageId, 12);
    EXPECT_FALSE(addedFromPage.rebuildListing);

    // From 3, -1 or -3, the ids that CanStartEditing refuses, cancelling goes back to that id and
    // rebuilds the listing instead of reloading a page, so reloadPageId stays 0.
    for (const char* listing : {"3", "-1", "-3"}) {
        const CancelPlan plan = PlanCancel("", "", listing);
        EXPECT_TRUE(plan.returnToPage) << listing;
        EXPECT_EQ(plan.returnPageId, listing);
        EXPECT_TRUE(plan.rebuildListing) << listing;
        EXPECT_EQ(plan.reloadPageId, 0) << listing;
    }
}

TEST(EditCommands, RevertOnlyWhileEditingAStoredPage)
{
    // Revert gives a page id only while a stored page is being edited. An empty id gives nothing.
    EXPECT_EQ(RevertPageId("9"), 9);
    EXPECT_FALSE(RevertPageId(""));
}

}  // namespace
}  // namespace quorvel
