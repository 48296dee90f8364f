/*
 * Exercises the modal input box that RunInputBox opens: its layout in dialog units measured from
 * its font, the length limit, how Enter, OK, Escape, Cancel and closing end it, where it is
 * placed, and the completions offered while typing. Each test registers a callback with
 * WhenModalShown before the box opens. That callback gets the shown dialog, finds its controls by
 * object name and drives them with QTest. The value passed by reference then shows what was
 * accepted. A dialog unit is a quarter of the average character width across and an eighth of the
 * character height down.
 */
#include "DialogTestSupport.h"
#include "dialogs/InputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::WhenModalShown;

// The controls of one shown input box; any of them is null when Find finds no child with the
// expected object name.
struct Controls {
    QWidget* dialog;
    QLabel* label;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
};

// Looks the controls up by object name, so renaming a control inside the dialog breaks every test
// here.
Controls Find(QWidget* dialog)
{
    return {dialog, dialog->findChild<QLabel*>(QStringLiteral("Prompt")),
            dialog->findChild<QLineEdit*>(QStringLiteral("Edit")),
            dialog->findChild<QPushButton*>(QStringLiteral("OkButton")),
            dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))};
}

// Opens the input box and lets `act` work on it while it is shown.
bool RunWith(QString& value, int maxLength, std::function<void(const Controls&)> act,
             const QString& prompt = QStringLiteral("Enter page name (WikiWord)"))
{
    // A failing ASSERT only returns from this lambda; RunInputBox still runs, and the visibility
    // check below is what closes the dialog.
    WhenModalShown([act](QWidget* w) {
        const Controls c = Find(w);
        ASSERT_TRUE(c.label && c.edit && c.ok && c.cancel);
        act(c);
        // An act that only reads the controls leaves the dialog open, so Escape closes it; RunWith
        // then returns false and value is left as it was.
        if (w->isVisible())  // only looked at: cancel it
            QTest::keyClick(c.edit, Qt::Key_Escape);
    });
    return RunInputBox(QStringLiteral("GoTo WikiWord"), prompt, value, maxLength);
}

// horizontal(x) is x * charWidth / 4 and vertical(y) is y * charHeight / 8, rounded to nearest:
// 180 * 6 / 4 = 270, and 70 * 13 / 8 = 113.75 gives 114.
TEST(DialogUnits, ScaleWithRounding)
{
    DialogUnits du;
    du.charWidth = 6;
    du.charHeight = 13;
    EXPECT_EQ(du.horizontal(180), 270);
    EXPECT_EQ(du.horizontal(1), 2);     // 1.5 rounds up
    EXPECT_EQ(du.vertical(70), 114);    // 113.75
    EXPECT_EQ(du.vertical(25), 41);     // 40.625
    EXPECT_EQ(du.vertical(2), 3);       // 3.25
    // 4000 * 1000000 is 4e9, beyond a 32-bit int, so the product must be formed in a wider type
    // before dividing by 4 brings it back to 1e9.
    du.charWidth = 1000000;             // no overflow in the product
    EXPECT_EQ(du.horizontal(4000), 1000000000);
}

TEST(DialogUnits, MeasuredFromTheAlphabet)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const DialogUnits du = MeasureDialogUnits(font);
    // The average width is the advance of all 52 letters divided by 52 in integer division, so any
    // fraction of a pixel is dropped.
    EXPECT_EQ(du.charWidth,
              metrics.horizontalAdvance(
                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                  52);
    EXPECT_EQ(du.charHeight, metrics.height());
    EXPECT_GT(du.charWidth, 0);
}

TEST(InputBox, LayoutFollowsTheDialogUnitsOfItsFont)
{
    QString value = QStringLiteral("Home");
    RunWith(value, 100, [](const Controls& c) {
        const DialogUnits du = MeasureDialogUnits(c.dialog->font());
        EXPECT_EQ(c.dialog->windowTitle(), QStringLiteral("GoTo WikiWord"));
        // 180 by 70 dialog units, converted with the dialog's own font, so the pixel size follows
        // the font.
        EXPECT_EQ(c.dialog->size(), QSize(du.horizontal(180), du.vertical(70)));
        EXPECT_EQ(c.dialog->minimumSize(), c.dialog->maximumSize());  // not resizable
        EXPECT_FALSE(c.dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(c.label->geometry(), QRect(du.horizontal(8), du.vertical(2), du.horizontal(164),
                                             du.vertical(25)));
        EXPECT_EQ(c.label->text(), QStringLiteral("Enter page name (WikiWord)"));
        EXPECT_TRUE(c.label->wordWrap());
        EXPECT_EQ(c.edit->x(), du.horizontal(8));
        EXPECT_EQ(c.edit->y(), du.vertical(30));
        EXPECT_EQ(c.edit->width(), du.horizontal(164));
        EXPECT_EQ(c.ok->geometry(), QRect(du.horizontal(30), du.vertical(48), du.horizontal(50),
                                          du.vertical(14)));
        EXPECT_EQ(c.cancel->geometry(), QRect(du.horizontal(106), du.vertical(48),
                                              du.horizontal(50), du.vertical(14)));
        EXPECT_EQ(c.ok->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(c.cancel->text(), QStringLiteral("&Cancel"));
        EXPECT_TRUE(c.ok->isDefault());
        // The starting value is there, all of it selected, and has the focus.
        EXPECT_EQ(c.edit->text(), QStringLiteral("Home"));
        EXPECT_EQ(c.edit->selectedText(), QStringLiteral("Home"));
        EXPECT_EQ(c.dialog->focusWidget(), c.edit);
        // Tab order: edit box, OK, Cancel.
        EXPECT_EQ(c.edit->nextInFocusChain(), c.ok);
        EXPECT_EQ(c.ok->nextInFocusChain(), c.cancel);
    });
}

TEST(InputBox, GrowsWithTheFont)
{
    const QFont original = QApplication::font();
    QSize small, large;
    QString value;
    RunWith(value, 10, [&](const Controls& c) { small = c.dialog->size(); });
    QFont bigger = original;
    // Doubling the point size must make both dimensions more than one and a half times larger.
    bigger.setPointSizeF(original.pointSizeF() * 2);
    QApplication::setFont(bigger);
    RunWith(value, 10, [&](const Controls& c) { large = c.dialog->size(); });
    // The application font is restored before the checks, so a failing check does not leave the
    // larger font for later tests.
    QApplication::setFont(original);
    EXPECT_GT(large.width(), small.width() * 3 / 2);
    EXPECT_GT(large.height(), small.height() * 3 / 2);
}

TEST(InputBox, LengthLimitIsClampedTo255)
{
    struct Case {
        int maxLength;
        int limit;
    };
    // Above 255, and 0, both give a limit of 255, while 100 stays 100; typing limit + 1 characters
    // and pressing Enter shows the last one was refused, e.g. 256 w's leave 255 in value.
    for (const Case& c : {Case{300, 255}, Case{255, 255}, Case{100, 100}, Case{0, 255}}) {
        QString value;
        int shown = -1;
        RunWith(value, c.maxLength, [&](const Controls& ctl) {
            shown = ctl.edit->maxLength();
            QTest::keyClicks(ctl.edit, QString(c.limit + 1, u'w'));
            QTest::keyClick(ctl.edit, Qt::Key_Return);
        });
        EXPECT_EQ(shown, c.limit) << c.maxLength;
        EXPECT_EQ(value.size(), c.limit) << c.maxLength;  // the extra character was refused
    }
}

TEST(InputBox, EnterAcceptsTheTextExactlyAsTyped)
{
    // The accepted value is not trimmed: edge spaces, an empty text and spaces only all come back
    // as typed, and an empty text still counts as accepted.
    for (const char* typed : {"  Blank Edges  ", "", "   "}) {
        QString value = QStringLiteral("Start");
        const bool accepted = RunWith(value, 100, [typed](const Controls& c) {
            QTest::keyClick(c.edit, Qt::Key_Delete);  // the selected starting value goes
            QTest::keyClicks(c.edit, QString::fromLatin1(typed));
            QTest::keyClick(c.edit, Qt::Key_Return);
        });
        EXPECT_TRUE(accepted) << '"' << typed << '"';
        EXPECT_EQ(value, QString::fromLatin1(typed));
    }
}

TEST(InputBox, CancelLeavesTheValueUnchanged)
{
    using Closer = std::function<void(const Controls&)>;
    // Escape, the Cancel button and closing the window all cancel; each must leave value at
    // "Start" although text was typed first.
    const Closer closers[] = {
        [](const Controls& c) { QTest::keyClick(c.edit, Qt::Key_Escape); },
        [](const Controls& c) { c.cancel->click(); },
        [](const Controls& c) { c.dialog->close(); },
    };
    for (const Closer& close : closers) {
        QString value = QStringLiteral("Start");
        const bool accepted = RunWith(value, 100, [&](const Controls& c) {
            QTest::keyClicks(c.edit, QStringLiteral("typed"));
            close(c);
        });
        EXPECT_FALSE(accepted);
        EXPECT_EQ(value, QStringLiteral("Start"));
    }
}

TEST(InputBox, OkButtonAcceptsAndTheDialogIsGoneAfterwards)
{
    QString value;
    EXPECT_TRUE(RunWith(value, 100, [](const Controls& c) {
        QTest::keyClicks(c.edit, QStringLiteral("Topic"));
        c.ok->click();
    }));
    EXPECT_EQ(value, QStringLiteral("Topic"));
    // After RunInputBox returns, no top-level widget named "InputBox" remains, so the dialog is
    // not kept around hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("InputBox"));
}

TEST(InputBox, LongPromptIsCutOffInsteadOfGrowingTheDialog)
{
    // Twelve repeats make a prompt far longer than the label can hold; the checks show that
    // neither the label nor the dialog grows to fit it.
    const QString prompt = QString(QStringLiteral("Rename \"A Very Long Page Title\" to ")).repeated(12);
    QString value;
    RunWith(value, 100, [](const Controls& c) {
        const DialogUnits du = MeasureDialogUnits(c.dialog->font());
        EXPECT_EQ(c.label->height(), du.vertical(25));
        EXPECT_EQ(c.dialog->size(), QSize(du.horizontal(180), du.vertical(70)));
    }, prompt);
}

TEST(InputBox, IsCentredOverTheActiveWindow)
{
    QWidget owner;
    // An odd width and height make the halving drop a pixel; the expected point uses the same
    // integer divisions, e.g. left is frame.left + frame.width / 2 - dialog width / 2.
    owner.setGeometry(200, 150, 601, 401);
    owner.show();
    QApplication::setActiveWindow(&owner);
    QString value;
    RunWith(value, 100, [&](const Controls& c) {
        const QRect frame = owner.frameGeometry();
        const QSize size = c.dialog->size();
        EXPECT_EQ(c.dialog->pos(), QPoint(frame.left() + frame.width() / 2 - size.width() / 2,
                                          frame.top() + frame.height() / 2 - size.height() / 2));
    });
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Completions offered as typed: the best fills the field, its untyped rest
// selected; erasing does not bring it back at once; Enter takes what the
// field shows.
TEST(InputBoxCompletions, TheBestFillsTheFieldAndEnterTakesIt)
{
    // asked records every text the completion function is called with; its first entry is "g", so
    // the function runs after each typed character.
    QStringList asked;
    // Keeps the titles that begin with the typed text, ignoring case, so "ge" matches "Getting
    // Started" and "ga" matches "Gardening".
    const InputCompletions complete = [&asked](const QString& typed) {
        asked.append(typed);
        const QStringList titles{"Getting Started", "Gardening"};
        QStringList found;
        for (const QString& title : titles)
            if (title.startsWith(typed, Qt::CaseInsensitive))
                found.append(title);
        return found;
    };
    // Trace: typing "ge" fills in "Getting Started" with "tting Started" selected; Backspace
    // erases that selection and leaves "Ge" with no new completion; "x" makes "Gex", which no
    // title begins with.
    struct Step {
        const char* typed;
        Qt::Key key;  // pressed after typing; Qt::Key_unknown for none
        const char* shown;
        const char* selected;
    } steps[] = {
        {"ge", Qt::Key_unknown, "Getting Started", "tting Started"},
        {"", Qt::Key_Backspace, "Ge", ""},  // the rest erased stays erased
        {"x", Qt::Key_unknown, "Gex", ""},  // nothing begins so: as typed
    };
    QString value;
    WhenModalShown([&](QWidget* w) {
        const Controls c = Find(w);
        ASSERT_TRUE(c.edit);
        for (const Step& step : steps) {
            QTest::keyClicks(c.edit, QString::fromLatin1(step.typed));
            if (step.key != Qt::Key_unknown)
                QTest::keyClick(c.edit, step.key);
            EXPECT_EQ(c.edit->text(), QString::fromLatin1(step.shown)) << step.typed;
            EXPECT_EQ(c.edit->selectedText(), QString::fromLatin1(step.selected)) << step.typed;
        }
        // Two Backspaces take "Gex" back to "G"; typing "a" makes "Ga", which is completed to
        // "Gardening", and Enter accepts the field as shown.
        QTest::keyClick(c.edit, Qt::Key_Backspace);
        QTest::keyClick(c.edit, Qt::Key_Backspace);
        QTest::keyClicks(c.edit, QStringLiteral("a"));
        EXPECT_EQ(c.edit->text(), "Gardening");
        QTest::keyClick(c.edit, Qt::Key_Return);
    });
    ASSERT_TRUE(RunInputBox(QStringLiteral("GoTo WikiWord"), QStringLiteral("Enter page name (WikiWord)"), value,
                            100, complete));
    EXPECT_EQ(value, "Gardening");
    EXPECT_EQ(asked.front(), "g");
}

}  // namespace
}  // namespace quorvel
