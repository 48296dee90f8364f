// The File menu's exports and import as the user meets them: the folder
// chooser, the questions and the summary box, answered by a script.
#include "ExportTestSupport.h"

#include "store/Database.h"
#include "support/ScriptedPrompter.h"
#include "wiki/ExportCommands.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::WikiFile;

// Members are initialised in declaration order: the wiki file exists before db opens it, and
// prompter exists before scope installs it for the test's lifetime.
class ExportCommands : public ::testing::Test {
protected:
    WikiFile wiki{WikiFile::Start::Template};
    Database db{wiki.path()};
    QTemporaryDir out;
    ScriptedPrompter prompter;
    ScopedPrompter scope{prompter};
};

// A site export asks once for a folder, starting at "site" beside the wiki, and then shows one
// information box. The box counts the template's 24 pages and the logo as the other file, and
// index.html must appear in the chosen folder.
TEST_F(ExportCommands, SiteExportOffersAFolderAndSumsUp)
{
    prompter.folderAnswers.push_back(FolderChoice::Chosen(out.path()));
    EXPECT_EQ(RunSiteExport(db, wiki.folder()), ExchangeOutcome::Done);
    ASSERT_EQ(prompter.folders.size(), 1u);
    EXPECT_EQ(prompter.folders[0].caption, "Select a folder for the web site");
    EXPECT_EQ(prompter.folders[0].startFolder, QDir(wiki.folder()).filePath("site"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Export");
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Exported 24 pages and 1 other file to "))
        << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("index.html")));
}

TEST_F(ExportCommands, CancelledChooserWritesNothing)
{
    // A cancelled chooser ends the export with no message.
    prompter.folderAnswers.push_back(FolderChoice::Cancelled());
    EXPECT_EQ(RunSiteExport(db, wiki.folder()), ExchangeOutcome::Cancelled);
    EXPECT_TRUE(prompter.messages.empty());
    // A chooser that could not create its folder also ends as Cancelled, but shows one message
    // naming the path and the reason.
    prompter.folderAnswers.push_back(FolderChoice::Failed("/x/y", "Permission denied"));
    EXPECT_EQ(RunTextExport(db, wiki.folder()), ExchangeOutcome::Cancelled);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "The folder \"/x/y\" could not be created: Permission denied");
}

// The text export asks whether to include history, with No as the default. The scripted Yes is
// followed by the summary, which is the second message.
TEST_F(ExportCommands, TextExportAsksForTheHistory)
{
    prompter.folderAnswers.push_back(FolderChoice::Chosen(out.path()));
    prompter.messageAnswers.push_back(MessageButton::Yes);
    EXPECT_EQ(RunTextExport(db, wiki.folder()), ExchangeOutcome::Done);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].defaultButton, MessageButton::No);
    EXPECT_EQ(prompter.messages[1].text, "Exported 24 pages to " + out.path() + ".");
}

TEST_F(ExportCommands, ImportAsksBeforeReplacingTakenTitles)
{
    test::WriteBytes(QDir(out.path()).filePath("Home.md"), "# New home\n");
    test::WriteBytes(QDir(out.path()).filePath("Fresh.md"), "fresh\n");
    // Each run answers one folder prompt and one replace question: first No, then Yes.
    for (const MessageButton answer : {MessageButton::No, MessageButton::Yes}) {
        prompter.folderAnswers.push_back(FolderChoice::Chosen(out.path()));
        prompter.messageAnswers.push_back(answer);
        EXPECT_EQ(RunFolderImport(db, wiki.folder()), ExchangeOutcome::Done);
    }
    // Each run shows the replace question followed by its summary.
    ASSERT_EQ(prompter.messages.size(), 4u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("1 of the notes have titles already in the wiki."));
    // section takes only the first line, leaving out any detail lines below the summary.
    EXPECT_EQ(prompter.messages[1].text.section(u'\n', 0, 0),
              "Imported from " + out.path() + ": 1 added, 0 replaced, 1 skipped.");
    // The second time Fresh is taken as well; Yes replaces both.
    EXPECT_TRUE(prompter.messages[2].text.startsWith("2 of the notes"));
    EXPECT_EQ(prompter.messages[3].text,
              "Imported from " + out.path() + ": 0 added, 1 replaced, 1 skipped.\n"
              "  Fresh.md: \"Fresh\" has the same text already");
    // The Markdown heading is stored as a wiki heading with CRLF line ends, and replacing page 1
    // keeps its old text as one history row.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=1"), "= New home =\r\n");
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPagesHx WHERE wiki_id=1"), 1);
}

}  // namespace
}  // namespace quorvel
