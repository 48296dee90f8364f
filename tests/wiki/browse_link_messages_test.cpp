/*
 * Checks the link-related message boxes: the question asked before creating a page for a WikiWord
 * that does not exist, and the error shown when a link's target cannot be opened, with the reason
 * text chosen for each failure code.
 */
#include "wiki/messages/LinkMessages.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(LinkMessages, MissingPageQuestion)
{
    const MessageBoxRequest box = MissingPageQuestion("Nowhere Page");
    EXPECT_EQ(box.caption, "New WikiWord");
    EXPECT_EQ(box.text,
              "WikiWord \"Nowhere Page\" does not exist.\r\n\r\nDo you wish to create a new page?");
    EXPECT_EQ(box.kind, MessageKind::Confirmation);
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    // Default and cancel are both No, so pressing Enter or Escape creates no page.
    EXPECT_EQ(box.effectiveDefault(), MessageButton::No);
    EXPECT_EQ(box.effectiveCancel(), MessageButton::No);
    EXPECT_EQ(box.countdownSeconds, 0);
}

// Codes with no reason of their own fall back to "unspecified, code: N", with N written as given,
// 0 and negative numbers included.
TEST(LinkMessages, OpenFailureReasons)
{
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {2, "file not found"},
        {3, "path not found"},
        {5, "access denied"},
        {8, "not enough memory"},
        {26, "sharing violation"},
        {27, "filename association incomplete or invalid"},
        {28, "DDE request timed out"},
        {29, "DDE transaction failed"},
        {30, "DDE busy"},
        {31, "no application associated with the given filename extension"},
        {32, "dynamic-link library not found"},
        {0, "unspecified, code: 0"},
        {4, "unspecified, code: 4"},
        {-1, "unspecified, code: -1"},
        {kOpenBadRequest, "the desktop could not make sense of the link's target"},
        {kOpenNoHandler,
         "no program on this computer is set up to open this kind of file or address"},
        {kOpenHandlerFailed,
         "the program set up to open this kind of file or address could not open it"},
        {kOpenOpenerMissing,
         "xdg-open, which hands files and web addresses to their programs, is not installed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFailureReason(c.code), QString::fromLatin1(c.reason)) << c.code;
}

TEST(LinkMessages, OpenFailureBox)
{
    // The reason for code 2 is placed after "Error message: " in the box text.
    const MessageBoxRequest box = OpenFailureMessage(2);
    EXPECT_EQ(box.caption, "Unable to open file");
    EXPECT_EQ(box.text,
              "Error message: file not found\r\n\r\nPlease check the link in the wiki source.");
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::Ok);
    // This box counts down ten seconds, where the missing-page question has no countdown.
    EXPECT_EQ(box.countdownSeconds, 10);
}

}  // namespace
}  // namespace quorvel
