// The editing message boxes, exactly as the user sees them.
#include "wiki/messages/EditMessages.h"
#include "wiki/messages/MessageCountdown.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(EditMessages, CaptionsTextsKindsAndCountdowns)
{
    // The error boxes count down for kMessageCountdownSeconds, while the information boxes have no
    // countdown (0). Every box has only an Ok button, which is also the default. Line breaks
    // inside the texts are CR LF.
    const struct {
        MessageBoxRequest box;
        const char* caption;
        QString text;
        MessageKind kind;
        int countdown;
    } cases[] = {
        {LinkFormatMessage(), "Link format error",
         "Links cannot contain leading or trailing spaces:\r\n    Right: [[Wiki Word]]\r\n"
         "  Wrong: [[  Wiki Word  ]]",
         MessageKind::Error, kMessageCountdownSeconds},
        {SaveFailureMessage(), "Unable to save edits",
         "Unable to save edits. The database may be locked by another user, or there is an "
         "error in your wiki page.",
         MessageKind::Error, kMessageCountdownSeconds},
        {SearchNotFoundMessage(QStringLiteral("caf\u00e9")), "Search complete",
         QStringLiteral("\"caf\u00e9\" not found"), MessageKind::Information, 0},
        {ReplaceNotFoundMessage(QStringLiteral("a")), "Search complete", "Could not find \"a\"",
         MessageKind::Information, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(c.box.text, c.text);
        EXPECT_EQ(c.box.kind, c.kind);
        EXPECT_EQ(c.box.buttons, MessageButtons::Ok);
        EXPECT_EQ(c.box.effectiveDefault(), MessageButton::Ok);
        EXPECT_EQ(c.box.countdownSeconds, c.countdown);
    }
    // Pins the countdown to 10 seconds, so the table above also checks the actual value of the
    // countdown the error boxes use.
    EXPECT_EQ(kMessageCountdownSeconds, 10);
}

}  // namespace
}  // namespace quorvel
