// The editor's find and replace dialogs: their controls and accessible
// names, where they open, and the signals the window acts on.
#include "dialogs/FindDialogs.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Finds a child of type T by object name. If there is none, it records a non-fatal failure tagged
// with the name and returns null.
template <class T>
T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// One expected control: its object name and the accessible name it must carry.
struct Control {
    const char* objectName;
    const char* accessibleName;
};

// The dialog's caption, its controls by name with their accessible names, and
// an accessible name on every control a user can reach.
void ExpectDialog(QDialog& dialog, const char* objectName, const char* caption,
                  std::initializer_list<Control> controls)
{
    EXPECT_EQ(dialog.objectName(), objectName);
    EXPECT_EQ(dialog.windowTitle(), caption);
    // Both dialogs must be modeless.
    EXPECT_FALSE(dialog.isModal());
    for (const Control& control : controls) {
        QWidget* widget = Child<QWidget>(dialog, control.objectName);
        // A missing control has already failed inside Child; skipping it avoids dereferencing
        // null.
        if (widget) {
            EXPECT_EQ(widget->accessibleName(), control.accessibleName) << control.objectName;
        }
    }
    // This second pass also covers controls not named in the list. Any line edit, button (check
    // boxes and radio buttons are QAbstractButton subclasses) or group box with an empty
    // accessible name fails, reported by its class name.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QGroupBox*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

TEST(FindDialogs, FindDialogControls)
{
    TFindDialog dialog;
    ExpectDialog(dialog, "TntFindDialog1", "Find",
                 {{"txtFindWhat", "Find what"},
                  {"chkWholeWord", "Match whole word only"},
                  {"chkMatchCase", "Match case"},
                  {"rbUp", "Up"},
                  {"rbDown", "Down"},
                  {"btnFindNext", "Find Next"},
                  {"btnCancel", "Cancel"}});
    // The find dialog has no replace field.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtReplaceWith"), nullptr);
    // Down is the starting direction.
    EXPECT_TRUE(dialog.directionDown());

    // The options read back as checked; the direction is there but only shown.
    Child<QCheckBox>(dialog, "chkWholeWord")->setChecked(true);
    EXPECT_TRUE(dialog.wholeWord());
    EXPECT_FALSE(dialog.matchCase());
    // Checking Up unchecks Down, so directionDown reads false.
    Child<QRadioButton>(dialog, "rbUp")->setChecked(true);
    EXPECT_FALSE(dialog.directionDown());
}

TEST(FindDialogs, ReplaceDialogControls)
{
    TReplaceDialog dialog;
    ExpectDialog(dialog, "TntReplaceDialog1", "Replace",
                 {{"txtFindWhat", "Find what"},
                  {"txtReplaceWith", "Replace with"},
                  {"chkWholeWord", "Match whole word only"},
                  {"chkMatchCase", "Match case"},
                  {"btnFindNext", "Find Next"},
                  {"btnReplace", "Replace"},
                  {"btnReplaceAll", "Replace All"},
                  {"btnCancel", "Cancel"}});
    // The replace dialog has no radio buttons at all, so it has no direction.
    EXPECT_EQ(dialog.findChild<QRadioButton*>(), nullptr);  // no direction
    dialog.setFindText("a");
    dialog.setReplaceText("b");
    EXPECT_EQ(dialog.findText(), "a");
    EXPECT_EQ(dialog.replaceText(), "b");
}

TEST(FindDialogs, ButtonsNeedAFindText)
{
    TReplaceDialog dialog;
    auto* findNext = Child<QPushButton>(dialog, "btnFindNext");
    auto* replace = Child<QPushButton>(dialog, "btnReplace");
    auto* replaceAll = Child<QPushButton>(dialog, "btnReplaceAll");
    // With the find field empty, all three buttons start disabled.
    for (QPushButton* b : {findNext, replace, replaceAll})
        EXPECT_FALSE(b->isEnabled());
    // Typing one character enables all three buttons. Clearing the text through setFindText
    // disables them again, so their state follows the text however it changes.
    QTest::keyClicks(Child<QLineEdit>(dialog, "txtFindWhat"), "x");
    for (QPushButton* b : {findNext, replace, replaceAll})
        EXPECT_TRUE(b->isEnabled());
    dialog.setFindText("");
    EXPECT_FALSE(replaceAll->isEnabled());
}

TEST(FindDialogs, ButtonsSignalTheWindow)
{
    TReplaceDialog dialog;
    // The dialog is shown before the clicks. setFindText enables the buttons the clicks need.
    dialog.show();
    dialog.setFindText("x");
    QSignalSpy findNext(&dialog, &TSearchDialog::findNextClicked);
    QSignalSpy replace(&dialog, &TReplaceDialog::replaceClicked);
    QSignalSpy replaceAll(&dialog, &TReplaceDialog::replaceAllClicked);
    QSignalSpy closed(&dialog, &TSearchDialog::closed);
    QTest::mouseClick(Child<QPushButton>(dialog, "btnReplace"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "btnReplaceAll"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "btnReplaceAll"), Qt::LeftButton);
    QTest::keyClick(Child<QLineEdit>(dialog, "txtFindWhat"), Qt::Key_Return);  // the default button
    // Each click emits its own signal once, and Return emits findNextClicked through the default
    // button. None of them emits closed.
    EXPECT_EQ(replace.count(), 1);
    EXPECT_EQ(replaceAll.count(), 2);
    EXPECT_EQ(findNext.count(), 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());  // the dialog stays open while replacing
}

TEST(FindDialogs, EveryWayOfClosingSignalsClosed)
{
    TFindDialog dialog;
    QSignalSpy closed(&dialog, &TSearchDialog::closed);
    // There are four ways to close: Cancel, Escape, close() and hide(). Each must emit closed
    // exactly once.
    const std::function<void()> closers[] = {
        [&] { QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { dialog.close(); },
        [&] { dialog.hide(); },
    };
    int expected = 0;
    for (const auto& close : closers) {
        // The dialog is shown again before each closer, so every closer starts from a visible
        // dialog and the count rises by one each time.
        dialog.show();
        close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(closed.count(), ++expected);
    }
}

TEST(FindDialogs, OpensWithItsTopLeftAtTheWindowCentre)
{
    // The top-left lands at the centre: 100 + 760/2 = 480 and 50 + 634/2 = 367.
    EXPECT_EQ(DialogTopLeftAtCentre(QRect(100, 50, 760, 634)), QPoint(480, 367));
    // Halves round up: 100 + 761/2 = 480.5 becomes 481, and 50 + 635/2 = 367.5 becomes 368.
    EXPECT_EQ(DialogTopLeftAtCentre(QRect(100, 50, 761, 635)), QPoint(481, 368));  // rounded

    QWidget window;
    window.setGeometry(120, 90, 600, 400);
    window.show();
    TFindDialog dialog(&window);
    dialog.setFindText("old");
    dialog.showAtCentreOf(window);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isWindow());
    // Placement is measured from the window's frame geometry, so the border and title bar are
    // included.
    EXPECT_EQ(dialog.pos(), DialogTopLeftAtCentre(window.frameGeometry()));
    // Shown again while open: it moves, it does not open twice.
    dialog.showAt(QPoint(10, 20));
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
    // The find text stays selected after the move.
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtFindWhat")->selectedText(), "old");
}

TEST(FindDialogs, AccessibleTreeExposesCaptionAndButtons)
{
    TReplaceDialog dialog;
    dialog.show();
    // Walks one level down the accessibility tree. The dialog's name must be its caption, and
    // every expected name must be among the direct children's names.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(QAccessible::Name), "Replace");
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i)
        names << root->child(i)->text(QAccessible::Name);
    for (const char* name : {"Find what", "Replace with", "Match whole word only", "Match case",
                             "Find Next", "Replace", "Replace All", "Cancel"})
        EXPECT_TRUE(names.contains(name)) << name << " in " << names.join(", ").toStdString();
}

}  // namespace
}  // namespace quorvel
