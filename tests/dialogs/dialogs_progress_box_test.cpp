// The progress box of long work: nothing on screen for the first half
// second, then the box with its caption and text, and Cancel stops the work.
#include "dialogs/ProgressDialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

QProgressDialog* ShownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

TEST(ProgressBox, AppearsAfterHalfASecondWithItsCaptionAndCancels)
{
    ProgressDialogBox box({QStringLiteral("Compact database"), QStringLiteral("Compacting")});
    EXPECT_TRUE(box.keepGoing());
    EXPECT_EQ(ShownBox(), nullptr);
    QThread::msleep(kProgressShowAfterMs + 5);
    EXPECT_TRUE(box.keepGoing());
    QProgressDialog* shown = ShownBox();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Compact database"));
    EXPECT_EQ(shown->labelText(), QStringLiteral("Compacting"));
    shown->cancel();
    QThread::msleep(kProgressRedrawMs + 5);
    EXPECT_FALSE(box.keepGoing());
}

}  // namespace
}  // namespace quorvel
