// The push buttons laid over a page: placeholders in the HTML, the buttons
// moved onto them as the text is laid out, their clicks and their pictures.
#include "app/FormOverlay.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

// A shown 400×300 text view, with the overlay working on its viewport. Each button click appends
// its onclick text to `clicks`.
class FormOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.show();
    }

    // Shows `html` with its buttons replaced, located and placed.
    void Show(const QString& html)
    {
        // The steps run in this order: ReplaceButtons turns each input into a placeholder and a
        // button, setHtml lays the page out, Locate finds the placeholders in the document, and
        // Place moves the buttons onto them in the view.
        view.setHtml(overlay.ReplaceButtons(html));
        overlay.Locate(*view.document());
        overlay.Place(view);
    }

    QTextEdit view;
    std::vector<QString> clicks;
    // Declared after `view` and `clicks`, so both already exist when the overlay is built from
    // them.
    FormOverlay overlay{view.viewport(),
                        [this](QPushButton*, const QString& onClick) { clicks.push_back(onClick); }};
};

TEST_F(FormOverlayTest, EachPushButtonSitsOnItsPlaceholderInDocumentOrder)
{
    Show(QStringLiteral(R"(<p>first line</p><p>x <input type="button" value="One" onclick="a"></p>)"
                        R"(<p>y</p><p><input type="submit" value="Two"></p>)"));
    const std::vector<QPushButton*> buttons = overlay.Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("One"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Two"));
    for (QPushButton* button : buttons) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->parentWidget(), view.viewport());
    }
    // One after "x " on the second line, Two at the start of a lower one.
    EXPECT_GT(buttons[0]->y(), 0);
    EXPECT_GT(buttons[1]->y(), buttons[0]->y());
    EXPECT_LT(buttons[1]->x(), buttons[0]->x());

    buttons[0]->click();
    buttons[1]->click();
    // The submit input has no onclick, so its click reports an empty string.
    EXPECT_EQ(clicks, (std::vector<QString>{QStringLiteral("a"), QString()}));
}

TEST_F(FormOverlayTest, PlaceholdersShowTheButtonsPicture)
{
    Show(QStringLiteral(R"(<input type="button" value="Add New Entry">)"));
    // A placeholder's name is kScheme followed by the button's index, and 0 is the first button.
    const QUrl name(FormOverlay::kScheme + QStringLiteral(":0"));
    EXPECT_TRUE(FormOverlay::IsPlaceholder(name));
    EXPECT_FALSE(FormOverlay::IsPlaceholder(QUrl(QStringLiteral("logo.jpg"))));
    const QImage picture = overlay.Picture(name).value<QImage>();
    EXPECT_EQ(picture.size(), overlay.Buttons()[0]->size());
    // Index 1 has no button, so no picture comes back.
    EXPECT_FALSE(overlay.Picture(QUrl(FormOverlay::kScheme + QStringLiteral(":1"))).isValid());
}

TEST_F(FormOverlayTest, ButtonsFollowTheTextAndGoWithThePage)
{
    QString html;
    // Sixty paragraphs put the button well below the first screen, so scrolling moves it.
    for (int i = 0; i < 60; ++i)
        html += QStringLiteral("<p>line %1</p>").arg(i);
    Show(html + QStringLiteral(R"(<input type="button" value="Low">)"));
    QPushButton* button = overlay.Buttons()[0];
    const int before = button->y();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    overlay.Place(view);
    EXPECT_LT(button->y(), before);

    // Clear forgets the buttons and hides the ones already shown.
    overlay.Clear();
    EXPECT_TRUE(overlay.Buttons().empty());
    EXPECT_FALSE(button->isVisible());
}

TEST_F(FormOverlayTest, AButtonWhosePlaceholderIsNotShownStaysHidden)
{
    // The rewritten HTML is never shown, so the overlay holds a button that has no placeholder on
    // the page.
    overlay.ReplaceButtons(QStringLiteral(R"(<input type="button" value="Lost">)"));
    view.setHtml(QStringLiteral("<p>another page</p>"));
    overlay.Locate(*view.document());
    overlay.Place(view);
    EXPECT_FALSE(overlay.Buttons()[0]->isVisible());
}

}  // namespace
}  // namespace quorvel
