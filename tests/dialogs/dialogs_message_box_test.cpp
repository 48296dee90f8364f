/*
 * Checks the message box built from a MessageBoxRequest: which buttons serve as default and
 * cancel, how the request maps onto a QMessageBox's caption, text, icon and buttons, what Enter,
 * Escape and closing answer, the countdown that answers by itself, and placement over the active
 * window. Some tests call the request's effective-button helpers and MessageBoxTopLeft directly.
 * Others register a WhenModalShown callback that inspects or answers the shown box before
 * RunMessageBox returns the chosen MessageButton. Countdown tests pass a shortened second so they
 * finish quickly.
 */
#include "DialogTestSupport.h"
#include "dialogs/MessageBox.h"
#include "interaction/Prompter.h"
#include "dialogs/QtPrompter.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::WhenModalShown;

// When defaultButton or cancelButton is unset, the buttons decide: Ok alone is both; YesNo
// defaults to Yes and cancels with No; a default of No with no cancel set still cancels with No.
TEST(MessageBoxRequest, DefaultAndCancelButtonsFollowTheButtons)
{
    struct Case {
        MessageButtons buttons;
        std::optional<MessageButton> defaultButton, cancelButton;
        MessageButton expectDefault, expectCancel;
    };
    const Case cases[] = {
        {MessageButtons::Ok, {}, {}, MessageButton::Ok, MessageButton::Ok},
        {MessageButtons::YesNo, {}, {}, MessageButton::Yes, MessageButton::No},
        {MessageButtons::YesNo, MessageButton::No, MessageButton::No, MessageButton::No,
         MessageButton::No},
        {MessageButtons::YesNo, MessageButton::No, {}, MessageButton::No, MessageButton::No},
    };
    for (const Case& c : cases) {
        MessageBoxRequest box;
        box.buttons = c.buttons;
        box.defaultButton = c.defaultButton;
        box.cancelButton = c.cancelButton;
        EXPECT_EQ(box.effectiveDefault(), c.expectDefault);
        EXPECT_EQ(box.effectiveCancel(), c.expectCancel);
    }
}

// A question with No as its default and cancel button, shaped like the
// program's own questions (the texts of those are tested with their
// builders; this box only has to be shown as asked).
MessageBoxRequest Confirmation()
{
    // The request most tests start from, changing one field where needed.
    MessageBoxRequest box;
    box.caption = QStringLiteral("Leaving the sample");
    box.text = QStringLiteral("Do you want to leave the sample?");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

TEST(MessageBox, ShowsCaptionTextIconAndButtons)
{
    bool inspected = false;
    WhenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Leaving the sample"));
        EXPECT_EQ(box->text(), QStringLiteral("Do you want to leave the sample?"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // The request's effective default and cancel buttons become the QMessageBox default and
        // escape buttons.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
        inspected = true;
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(RunMessageBox(Confirmation()), MessageButton::Yes);
    EXPECT_TRUE(inspected);
}

TEST(MessageBox, EnterAnswersTheDefaultAndEscapeTheCancelButton)
{
    WhenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(RunMessageBox(Confirmation()), MessageButton::No);

    MessageBoxRequest yesDefault = Confirmation();
    // With both reset the effective default is Yes and the effective cancel No, so Return and
    // Escape now give different answers.
    yesDefault.defaultButton.reset();  // Yes by default, No still cancels
    yesDefault.cancelButton.reset();
    WhenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(RunMessageBox(yesDefault), MessageButton::Yes);
    WhenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(RunMessageBox(yesDefault), MessageButton::No);
}

TEST(MessageBox, ClosingTheBoxAnswersTheCancelButton)
{
    MessageBoxRequest box = Confirmation();
    // Even with Yes as the default, closing the window answers the cancel button, No.
    box.defaultButton = MessageButton::Yes;
    WhenModalShown([](QWidget* w) { w->close(); });
    EXPECT_EQ(RunMessageBox(box), MessageButton::No);
}

TEST(MessageBox, IconFollowsTheKind)
{
    struct Case {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{MessageKind::Warning, QMessageBox::Warning},
                          Case{MessageKind::Error, QMessageBox::Critical},
                          Case{MessageKind::Information, QMessageBox::Information},
                          Case{MessageKind::Confirmation, QMessageBox::Question}}) {
        // Only the kind is set; the buttons left at their defaults still give an Ok button, which
        // closing the box answers.
        MessageBoxRequest box;
        box.kind = c.kind;
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        WhenModalShown([&](QWidget* w) {
            shown = static_cast<QMessageBox*>(w)->icon();
            w->close();
        });
        EXPECT_EQ(RunMessageBox(box), MessageButton::Ok);
        EXPECT_EQ(shown, c.icon);
    }
}

TEST(MessageBox, CountdownShowsSecondsLeftAndAnswersTheDefault)
{
    using std::chrono::milliseconds;
    // RunMessageBox takes the length of one counted second, so a countdown of 2 lasts about 80 ms;
    // the elapsed check allows 5 ms of timer slack.
    constexpr int kSecond = 40;  // one counted second, shortened for the test
    MessageBoxRequest box = Confirmation();
    box.countdownSeconds = 2;
    QString shownAtStart;
    WhenModalShown([&](QWidget* w) {
        // The seconds left are appended to the No button's text, No being default and cancel here,
        // so at the start it ends with "(2)"; when the countdown runs out it answers that default.
        shownAtStart = static_cast<QMessageBox*>(w)->button(QMessageBox::No)->text();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RunMessageBox(box, milliseconds(kSecond)), MessageButton::No);
    EXPECT_GE(clock.elapsed(), 2 * kSecond - 5);  // it waited for its countdown
    EXPECT_TRUE(shownAtStart.endsWith(QStringLiteral("(2)"))) << shownAtStart.toStdString();

    MessageBoxRequest warning;
    warning.caption = QStringLiteral("Unable to close program");
    warning.kind = MessageKind::Warning;
    warning.countdownSeconds = 1;
    // A warning with only its Ok button also counts down and answers Ok.
    EXPECT_EQ(RunMessageBox(warning, milliseconds(kSecond)), MessageButton::Ok);
}

TEST(MessageBox, CountdownIsRealSecondsUnlessShortened)
{
    QtPrompter prompter;
    // 3 counted seconds of 30 ms make 90 ms; at least 85 allows timer slack, and less than 3000
    // shows the full-length second was not used.
    prompter.setCountdownSecond(std::chrono::milliseconds(30));
    MessageBoxRequest warning;
    warning.countdownSeconds = 3;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(prompter.showMessage(warning), MessageButton::Ok);
    EXPECT_GE(clock.elapsed(), 85);
    EXPECT_LT(clock.elapsed(), 3000);  // not three real seconds
}

TEST(MessageBox, IsCentredOnTheActiveWindow)
{
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    QWidget* parent = nullptr;
    WhenModalShown([&](QWidget* w) {
        // The box is parented to the active window; the parent is read while the box is shown.
        parent = w->parentWidget();
        w->close();
    });
    RunMessageBox(MessageBoxRequest{});
    EXPECT_EQ(parent, &owner);
}

TEST(MessageBox, ItsCentreIsTheActiveWindowsCentre)
{
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    QApplication::setActiveWindow(&owner);
    QRect shown;
    WhenModalShown([&](QWidget* w) {
        shown = w->frameGeometry();
        w->close();
    });
    MessageBoxRequest box;
    // A two-line text gives the box more height; its frame centre must still be within one pixel
    // of the owner's frame centre.
    box.text = QStringLiteral("A line of text\r\nand a second one");
    RunMessageBox(box);
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE((shown.center() - owner.frameGeometry().center()).manhattanLength(), 1)
        << shown.center().x() << "," << shown.center().y();
}

TEST(MessageBox, PlacementCentresTheFrameAndKeepsItOnTheScreen)
{
    // Second case worked: title bar 100 - 70 = 30 and borders 5 make the 200 by 100 box a 210 by
    // 135 frame; centred on the owner frame's centre (400, 287.5) its frame's top-left is (295,
    // 220). Third case: centring gives (-200, 1050), moved to (0, 924) so the box stays on the
    // 1280 by 1024 screen.
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        QRect ownerFrame, ownerClient;
        QSize box;
        QPoint topLeft;
    } cases[] = {
        // No frame known: the client areas' centres meet.
        {{100, 100, 600, 400}, {100, 100, 600, 400}, {200, 100}, {300, 250}},
        // A title bar of 30 and borders of 5: the box gets the same.
        {{95, 70, 610, 435}, {100, 100, 600, 400}, {200, 100}, {295, 220}},
        // An owner half off the screen: the box stays on it.
        {{-400, 900, 600, 400}, {-400, 900, 600, 400}, {200, 100}, {0, 924}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxTopLeft(c.ownerFrame, c.ownerClient, c.box, screen), c.topLeft)
            << c.ownerFrame.x() << "," << c.ownerFrame.y();
}

}  // namespace
}  // namespace quorvel
