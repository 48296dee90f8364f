/*
 * Keeps one real push button per form button of the page, laid over a placeholder picture in the
 * viewer's text. ReplaceButtons creates the hidden buttons and names each placeholder kScheme plus
 * the button's index in controls_. Picture serves the button's grabbed image for that name. Locate
 * then records where each placeholder landed in the document, and Place moves the buttons there
 * after layout or scrolling. Clear drops the buttons before another page is loaded.
 */
#include "app/FormOverlay.h"

#include "app/ViewerHtml.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>

namespace quorvel {

const QString FormOverlay::kScheme = QStringLiteral("quorvel-control");

FormOverlay::FormOverlay(QWidget* viewport, ClickHandler clicked)
    : viewport_(viewport), clicked_(std::move(clicked))
{
}

FormOverlay::~FormOverlay() = default;  // the buttons are the viewport's children

QString FormOverlay::ReplaceButtons(const QString& html)
{
    return ReplaceFormButtons(html, [this](const FormButton& input) {
        // Parented to the viewport and hidden until Place finds where its placeholder is drawn.
        auto* button = new QPushButton(input.caption, viewport_);
        button->setCursor(Qt::ArrowCursor);
        button->adjustSize();
        button->hide();
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, button, onClick = input.onClick] { clicked_(button, onClick); });
        const QSize size = button->size();
        // controls_.size() before the push_back below is this button's index: the third button
        // gets "quorvel-control:2". The placeholder is given the button's adjusted size.
        const QString placeholder = QStringLiteral("<img src=\"%1:%2\" width=\"%3\" height=\"%4\">")
                                        .arg(kScheme)
                                        .arg(controls_.size())
                                        .arg(size.width())
                                        .arg(size.height());
        // The picture is grabbed after adjustSize, so it matches the placeholder's size. The
        // position is -1 until Locate finds it.
        controls_.push_back({button, button->grab().toImage(), -1});
        return placeholder;
    });
}

void FormOverlay::Clear()
{
    for (Control& control : controls_) {
        control.button->hide();
        // deleteLater rather than delete, because the button's own click handler may still be
        // running.
        control.button->deleteLater();
    }
    controls_.clear();
}

void FormOverlay::Locate(const QTextDocument& document)
{
    if (controls_.empty())
        return;  // most pages: no walk over every fragment of a large page
    const QString prefix = kScheme + u':';
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!name.startsWith(prefix))
                continue;
            bool ok = false;
            // The digits after the prefix are the index; a name that does not parse or is out of
            // range is skipped.
            const int index = name.mid(prefix.size()).toInt(&ok);
            if (ok && index >= 0 && index < int(controls_.size()))
                controls_[std::size_t(index)].position = fragment.position();
        }
    }
}

void FormOverlay::Place(const QTextEdit& view)
{
    for (Control& control : controls_) {
        if (control.position < 0) {
            control.button->hide();
            continue;
        }
        // cursorRect gives the rectangle in viewport coordinates, the same ones the buttons, as
        // viewport children, are moved in.
        QTextCursor cursor(view.document());
        cursor.setPosition(control.position);
        // The placeholder is the tallest thing on its line, so its top is
        // the line's top.
        const QRect line = view.cursorRect(cursor);
        control.button->move(line.left(), line.top());
        control.button->show();
    }
}

bool FormOverlay::IsPlaceholder(const QUrl& name)
{
    return name.scheme() == kScheme;
}

QVariant FormOverlay::Picture(const QUrl& name) const
{
    bool ok = false;
    // The URL's path is the part after the scheme: "2" for "quorvel-control:2".
    const int index = name.path().toInt(&ok);
    if (ok && index >= 0 && index < int(controls_.size()))
        return controls_[std::size_t(index)].picture;
    return {};
}

std::vector<QPushButton*> FormOverlay::Buttons() const
{
    std::vector<QPushButton*> buttons;
    for (const Control& control : controls_)
        buttons.push_back(control.button);
    return buttons;
}

}  // namespace quorvel
