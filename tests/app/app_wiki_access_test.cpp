// Who may change the wiki: a start finds it held by another program and
// either brings that one to the front, or names it and offers to read the
// wiki read-only; a read-only window says so at start and refuses every
// change with the reason, writing nothing.
#include "MainWindowFixture.h"
#include "app/StatusBar.h"
#include "app/WikiAccess.h"
#include "app/frmMain.h"
#include "store/Resources.h"
#include "store/WikiLock.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/messages/WikiAccessMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace quorvel {
namespace {

// With no other lock on the folder, ClaimWiki takes the lock for changes itself and returns Write;
// the raising callback is never called and no box is shown.
TEST(ClaimWiki, TakesAFreeWikiForChanges)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    WikiLock lock;
    bool asked = false;
    // The last argument is called only when another holder is found, to try to bring it to the
    // front; here it just records whether it was called.
    const WikiAccess access = ClaimWiki(dir.path(), DatabaseFilePath(dir.path()), lock,
                                        [&] { return asked = true; });
    EXPECT_EQ(access.kind, WikiAccess::Kind::Write);
    EXPECT_TRUE(lock.isHeld());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(ClaimWiki, AHolderOnThisMachineIsBroughtToTheFrontWithoutABox)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    WikiLock running;
    // The status Taken means `running` now holds the folder's lock, so the claim below finds it
    // held within the same process.
    ASSERT_EQ(running.tryLock(dir.path()), WikiLock::Status::Taken);
    WikiLock lock;
    int asked = 0;
    // Returning true reports that the holder answered, so ClaimWiki stops there with RaisedRunning
    // and shows no box.
    const WikiAccess access = ClaimWiki(dir.path(), DatabaseFilePath(dir.path()), lock, [&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(access.kind, WikiAccess::Kind::RaisedRunning);
    EXPECT_EQ(asked, 1);
    // The new lock stays free: this start gives way to the running holder rather than opening the
    // wiki.
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(ClaimWiki, AHolderThatCannotBeReachedIsNamedAndReadOnlyOffered)
{
    // Each row gives where the holder seems to run, the one answer scripted for the box, and the
    // access kind that answer must give.
    const struct {
        const char* what;
        bool sameMachine;   // the holder's machine is this one (but it gives no answer)
        MessageButton answer;
        WikiAccess::Kind kind;
    } cases[] = {
        {"this machine, no answer, read-only", true, MessageButton::Yes, WikiAccess::Kind::ReadOnly},
        {"another machine, read-only", false, MessageButton::Yes, WikiAccess::Kind::ReadOnly},
        {"another machine, declined", false, MessageButton::No, WikiAccess::Kind::Declined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each row, so no lock from the row before is still held.
        QTemporaryDir dir;
        // The holder: this process's own lock, or the foreign file kept locked.
        WikiLock holder;
        if (c.sameMachine) {
            ASSERT_EQ(holder.tryLock(dir.path()), WikiLock::Status::Taken);
        } else {
            QFile file(QDir(dir.path()).filePath(kWikiLockFileName));
            // Lock it without rewriting who holds it.
            ASSERT_EQ(holder.tryLock(dir.path()), WikiLock::Status::Taken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("4242\nother-desk\nbob\n");
        }
        ScriptedPrompter prompter;
        ScopedPrompter scope(prompter);
        // Yes accepts read-only access and No declines it; the box is expected to ask exactly
        // once.
        prompter.messageAnswers.push_back(c.answer);
        WikiLock lock;
        bool asked = false;
        const WikiAccess access = ClaimWiki(dir.path(), DatabaseFilePath(dir.path()), lock, [&] {
            asked = true;
            // False means the holder could not be reached, so ClaimWiki falls back to the box.
            return false;
        });
        EXPECT_EQ(asked, c.sameMachine);  // no use asking another machine
        EXPECT_EQ(access.kind, c.kind);
        EXPECT_FALSE(lock.isHeld());
        ASSERT_EQ(prompter.messages.size(), 1u);
        const MessageBoxRequest& box = prompter.messages[0];
        EXPECT_EQ(box.caption, "Wiki in use");
        EXPECT_EQ(box.buttons, MessageButtons::YesNo);
        // Read-only is the default answer, and cancelling the box declines.
        EXPECT_EQ(box.effectiveDefault(), MessageButton::Yes);
        EXPECT_EQ(box.effectiveCancel(), MessageButton::No);
        // On this machine only the start of the holder text is checked: the process is this test's
        // own, and what follows "of " is left unchecked.
        const QString holderText =
            c.sameMachine ? QStringLiteral("(process %1 of ").arg(::getpid())
                          : QStringLiteral("(process 4242 of bob on other-desk)");
        EXPECT_TRUE(box.text.startsWith("The wiki in \"" + dir.path()
                                        + "\" is open for changes in another Quorvel "))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(holderText)) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith("Do you wish to open it read-only? You can read and search "
                                      "it, but not change it."));
        // Only the read-only case carries a reason; a declined claim has none to check.
        if (c.kind == WikiAccess::Kind::ReadOnly) {
            EXPECT_TRUE(access.readOnlyReason.startsWith("it is open for changes in another Quorvel"));
        }
    }
}

// Seeds one page with id 500, builds the window, and turns it read-only before it is shown. It
// then records every page's id, title and content as the state that no attempt may change.
class ReadOnlyWindowTest : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        wiki.add(test::PageSeed("Plain Page", "Plain text.").withId(500));
        Create();
        // OpenReadOnly comes between Create and Show, so the window is read-only from its first
        // showing.
        window->OpenReadOnly(QStringLiteral("it is open for changes in another Quorvel"));
        Show();
        // group_concat joins each row's id, title and content with '|' into one string. Any added,
        // renamed, deleted or edited page changes it.
        before = wiki.scalar("SELECT group_concat(wiki_id || WikiWord || Content, '|') FROM WikiPages");
    }

    QString before;
};

TEST_F(ReadOnlyWindowTest, SaysSoAtStartAndRefusesEveryChangeWithTheReason)
{
    // At start: an eighth panel says READ-ONLY, its tip why; no box yet.
    ASSERT_EQ(window->StatusBar1->panelCount(), 8);
    // Index 7 is the eighth panel, the one a writable window does not have.
    EXPECT_EQ(window->StatusBar1->panelText(7), "READ-ONLY");
    EXPECT_EQ(window->StatusBar1->panelToolTip(7), "it is open for changes in another Quorvel");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(window->Snapshot().title, "Home");  // reading works

    // The refusal is built from the same reason as the window's, and every attempt below must show
    // exactly this box.
    const MessageBoxRequest refusal =
        ReadOnlyWikiMessage(QStringLiteral("it is open for changes in another Quorvel"));
    EXPECT_EQ(refusal.caption, "Read-only wiki");
    // The reason is put after "read-only: " and closed with a full stop, followed by a blank line
    // and the fixed sentence.
    EXPECT_EQ(refusal.text, "This wiki is open read-only: it is open for changes in another "
                            "Quorvel.\r\n\r\nChanges cannot be saved.");
    EXPECT_EQ(refusal.kind, MessageKind::Warning);

    const struct {
        const char* what;
        std::function<void()> attempt;
    } attempts[] = {
        {"edit", [&] { window->btnEditClick(); }},
        {"new page from a link", [&] { window->CreateNewTopic("Brand New"); }},
        {"rename", [&] { window->RetrieveById(500); window->mnuRenameClick(); }},
        {"delete", [&] { window->RetrieveById(500); window->mnuDeleteClick(); }},
        {"compact", [&] { window->mnuVacuumClick(); }},
        {"import notes", [&] { window->mnuImportNotesClick(); }},
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.what);
        // Cleared before each attempt, so the one-box check counts only that attempt's boxes.
        prompter.messages.clear();
        a.attempt();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], refusal);
        EXPECT_FALSE(window->Snapshot().isEditing);
        EXPECT_TRUE(prompter.inputs.empty());  // no rename question after the refusal
    }
    // After all six attempts the pages table must still read as it did at start.
    EXPECT_EQ(wiki.scalar("SELECT group_concat(wiki_id || WikiWord || Content, '|') FROM WikiPages"),
              before);
}

// A writable window started directly on a template wiki shows no read-only panel and has an empty
// reason.
TEST(WritableWindow, ShowsNoReadOnlyPanel)
{
    test::WikiFile wiki{test::WikiFile::Start::Template};
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    TfrmMain window(wiki.folder());
    window.show();
    QApplication::processEvents();
    // Seven panels here against eight in a read-only window.
    EXPECT_EQ(window.StatusBar1->panelCount(), 7);
    EXPECT_TRUE(window.ReadOnlyReason().isEmpty());
}

}  // namespace
}  // namespace quorvel
