// In the window: a link target that is no web or mail address or document
// gets a box naming it and opens nothing; a page is never started under a
// title no link can reach.
#include "MainWindowFixture.h"
#include "wiki/messages/LinkMessages.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class HostileLinksWindowTest : public test::MainWindowFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(HostileLinksWindowTest, TargetsOutsideTheAllowListOpenNothing)
{
    for (const char* target : {"smb://server/share/paper.doc", "setup.exe",
                               "file:///usr/share/applications/evil.desktop.lnk"}) {
        SCOPED_TRACE(target);
        prompter.messages.clear();
        bool handled = false;
        window->NewHtmlOutputHotSpotClick(QString::fromUtf8(target), &handled);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], LinkNotOpenedMessage(QString::fromUtf8(target)));
    }
    EXPECT_TRUE(prompter.openedTargets.empty());
    // An address that is allowed still goes to the desktop.
    bool handled = false;
    window->NewHtmlOutputHotSpotClick(QStringLiteral("https://example.org/page.htm"), &handled);
    EXPECT_EQ(prompter.openedTargets, std::vector<QString>{"https://example.org/page.htm"});
}

TEST_F(HostileLinksWindowTest, NoPageIsStartedUnderATitleALinkCannotHold)
{
    const QString title = QStringLiteral("Tab\there");
    window->CreateNewTopic(title);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], CreateInvalidTitleMessage(title));
    EXPECT_FALSE(window->Snapshot().isEditing);
    EXPECT_EQ(window->Snapshot().title, "Home");
}

}  // namespace
}  // namespace quorvel
