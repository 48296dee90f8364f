// The File menu's exports and import through the main window: the menu
// items run the commands on the window's wiki, and the page in view shows
// what an import wrote into it.
#include "MainWindowFixture.h"
#include "MainWindowTestAccess.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

class ExchangeWindowTest : public test::MainWindowFixture {
protected:
    void SetUp() override { Start(); }

    QTemporaryDir out;
};

TEST_F(ExchangeWindowTest, ExportAsWebSiteWritesTheWindowsWiki)
{
    prompter.folderAnswers.push_back(FolderChoice::Chosen(out.path()));
    Trigger(Command::ExportSite);
    ASSERT_EQ(prompter.folders.size(), 1u);
    EXPECT_EQ(prompter.folders[0].startFolder, QDir(wiki.folder()).filePath("site"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Exported 24 pages"));
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("Home.html")));
    // The window wrote logo.jpg into its folder at start; the site has it.
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("logo.jpg")));
}

TEST_F(ExchangeWindowTest, ImportReplacingThePageInViewShowsTheNewText)
{
    QFile note(QDir(out.path()).filePath("Home.md"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("Imported **home** text\n");
    note.close();
    prompter.folderAnswers.push_back(FolderChoice::Chosen(out.path()));
    prompter.messageAnswers.push_back(MessageButton::Yes);  // replace Home
    Trigger(Command::ImportNotes);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(prompter.messages[1].text.contains("0 added, 1 replaced, 0 skipped"));
    EXPECT_EQ(window->Snapshot().wikiId, "1");
    EXPECT_EQ(window->Snapshot().text, "Imported **home** text\r\n");
}

TEST_F(ExchangeWindowTest, ImportWaitsWhileAPageIsEdited)
{
    EXPECT_TRUE(window->Action(Command::ImportNotes)->isEnabled());
    Trigger(Command::Edit);
    EXPECT_FALSE(window->Action(Command::ImportNotes)->isEnabled());
    EXPECT_TRUE(window->Action(Command::ExportSite)->isEnabled());
}

TEST(ExchangeHelp, TheProgramHelpNamesEachMenuItem)
{
    QFile help(QStringLiteral(":/HTML/HELP_HTML"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    for (const Command command : {Command::ExportSite, Command::ExportText, Command::ImportNotes}) {
        const QString caption = QString::fromUtf8(DefinitionOf(command).caption).remove(u'&');
        EXPECT_TRUE(text.contains("<td>" + caption + "</td>")) << caption.toStdString();
    }
}

}  // namespace
}  // namespace quorvel
