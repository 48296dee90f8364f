/*
 * Checks ScriptedPrompter, which answers message, input, folder, print and open requests from
 * queues the test fills and records each request it receives. When a queue is empty it gives a
 * fixed answer: the box's default button, Cancel, a cancelled folder choice, false, or a
 * successful open. The last two tests check the global prompter. ScopedPrompter installs one for
 * its scope and restores the previous one on exit, ShowMessage and InputBox go to whichever is
 * current, and with none installed they throw NoPrompterInstalled.
 */
#include "interaction/Prompter.h"
#include "support/ScriptedPrompter.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ScriptedPrompter, AnswersFromItsQueuesAndRecordsEveryRequest)
{
    ScriptedPrompter script;
    script.messageAnswers = {MessageButton::Yes};
    MessageBoxRequest box;
    box.caption = QStringLiteral("Caption");
    box.buttons = MessageButtons::YesNo;
    box.defaultButton = MessageButton::No;
    // The first call takes Yes from the queue and removes it, so the next call finds the queue
    // empty.
    EXPECT_EQ(script.showMessage(box), MessageButton::Yes);
    // Queue empty: the box's default button.
    EXPECT_EQ(script.showMessage(box), MessageButton::No);
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].caption, QStringLiteral("Caption"));

    QString value = QStringLiteral("start");
    script.inputAnswers = {QStringLiteral(" typed "), std::nullopt};
    // A queued string is written into value exactly, with its spaces kept, and the call returns
    // true. A queued nullopt means Cancel: it returns false and leaves value at its last text.
    EXPECT_TRUE(script.inputBox("Cap", "Prompt", value, 100));
    EXPECT_EQ(value, QStringLiteral(" typed "));
    EXPECT_FALSE(script.inputBox("Cap", "Prompt", value, 100));
    EXPECT_EQ(value, QStringLiteral(" typed "));
    EXPECT_FALSE(script.inputBox("Cap", "Prompt", value, 100));  // nothing queued: cancel
    ASSERT_EQ(script.inputs.size(), 3u);
    // The record keeps value as it was passed in, before the first answer overwrote it.
    EXPECT_EQ(script.inputs[0].value, QStringLiteral("start"));
    EXPECT_EQ(script.inputs[0].maxLength, 100);

    const FolderChoice failed = FolderChoice::Failed("/ro/new", "Permission denied");
    script.folderAnswers = {FolderChoice::Chosen("/backups"), failed};
    EXPECT_EQ(script.chooseFolder("Pick", "/start"), FolderChoice::Chosen("/backups"));
    // A queued failure comes back as it was queued.
    EXPECT_EQ(script.chooseFolder("Pick", "/start"), failed);
    EXPECT_EQ(script.chooseFolder("Pick", "/start"), FolderChoice::Cancelled());  // nothing queued
    // Every call is recorded even when its queue was empty, so a third entry exists.
    EXPECT_EQ(script.folders[2].startFolder, QStringLiteral("/start"));

    QTextDocument document(QStringLiteral("page text"));
    PrintRange range;
    script.printAnswers = {true};
    EXPECT_TRUE(script.print({QStringLiteral("Home"), &document, &range}));
    // The print queue is now empty, so this call returns false. A null range is recorded as no
    // value.
    EXPECT_FALSE(script.print({QStringLiteral("Home"), &document, nullptr}));
    EXPECT_EQ(script.prints[0].documentText, QStringLiteral("page text"));
    EXPECT_TRUE(script.prints[0].range.has_value());
    EXPECT_FALSE(script.prints[1].range.has_value());

    // Only the first open fails, with the queued code. With the queue empty the next open
    // succeeds, and both targets are recorded in call order.
    script.openAnswers = {kOpenFileNotFound};
    EXPECT_EQ(script.openTarget("manual.pdf").code, kOpenFileNotFound);
    EXPECT_TRUE(script.openTarget("http://x.org").succeeded());
    EXPECT_EQ(script.openedTargets, (std::vector<QString>{"manual.pdf", "http://x.org"}));
}

TEST(ScriptedPrompter, InputIsCutToTheEditBoxLimit)
{
    ScriptedPrompter script;
    QString value;
    // There are two 300-character answers. The first is cut to the call's limit of 100. The second
    // asks for 300 but is cut to 255, so 255 is a ceiling whatever limit the caller passes.
    script.inputAnswers = {QString(300, u'x'), QString(300, u'y')};
    EXPECT_TRUE(script.inputBox("C", "P", value, 100));
    EXPECT_EQ(value.size(), 100);
    EXPECT_TRUE(script.inputBox("C", "P", value, 300));
    EXPECT_EQ(value.size(), 255);
}

TEST(Prompter, InstalledPrompterReceivesEveryInteractionUntilRestored)
{
    // Nested scopes: inner replaces outer only while its scope lasts. When it ends, outer is
    // current again, and after outer's scope ends none is installed.
    ScriptedPrompter outer, inner;
    {
        ScopedPrompter useOuter(outer);
        EXPECT_EQ(&CurrentPrompter(), &outer);
        {
            ScopedPrompter useInner(inner);
            ShowMessage(MessageBoxRequest{});
            QString value;
            InputBox("C", "P", value, 10);
        }
        EXPECT_EQ(&CurrentPrompter(), &outer);
        ShowMessage(MessageBoxRequest{});
    }
    EXPECT_FALSE(HasPrompter());
    // The counts show the routing. Inner got the first message and the input, and outer got only
    // the message sent after inner's scope had ended.
    EXPECT_EQ(inner.messages.size(), 1u);
    EXPECT_EQ(inner.inputs.size(), 1u);
    EXPECT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.inputs.size(), 0u);
}

TEST(Prompter, WithoutAnInstalledPrompterAPromptFailsLoudly)
{
    ASSERT_FALSE(HasPrompter());
    // With no prompter installed, each call throws instead of returning a default answer.
    EXPECT_THROW(ShowMessage(MessageBoxRequest{}), NoPrompterInstalled);
    QString value = QStringLiteral("kept");
    EXPECT_THROW(InputBox("C", "P", value, 10), NoPrompterInstalled);
    // InputBox throws before it writes value, so the caller's text survives.
    EXPECT_EQ(value, QStringLiteral("kept"));
}

}  // namespace
}  // namespace quorvel
