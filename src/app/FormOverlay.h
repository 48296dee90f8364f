// The push buttons laid over a page in the viewer. The viewer's text engine
// draws no form controls: each push-button input of the page becomes a
// placeholder picture of the button's size in the text, and a real push
// button is moved onto it wherever the text is laid out and scrolled. The
// placeholder shows the button's picture when the page is printed.
#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTextDocument;
class QTextEdit;
class QUrl;
class QWidget;

namespace quorvel {

class FormOverlay {
public:
    // Placeholder pictures are named "quorvel-control:<n>".
    static const QString kScheme;

    using ClickHandler = std::function<void(QPushButton* button, const QString& onClick)>;
    // The buttons are children of `viewport`; a click on one calls
    // `clicked` with the button and its click value.
    FormOverlay(QWidget* viewport, ClickHandler clicked);
    ~FormOverlay();

    // Makes a hidden button for each push-button input of `html` and
    // returns the HTML with the inputs replaced by their placeholders.
    QString ReplaceButtons(const QString& html);
    // Drops every button (later: a click of one may be what loads the next
    // page, and the button is still in its click handler then).
    void Clear();
    // Finds each button's placeholder in `document`, the one shown.
    void Locate(const QTextDocument& document);
    // Moves each button onto its placeholder as `view` shows it now; a
    // button whose placeholder is not in the text stays hidden.
    void Place(const QTextEdit& view);

    // True for the names of placeholder pictures.
    static bool IsPlaceholder(const QUrl& name);
    // The picture of a placeholder: its button as drawn, or nothing for a
    // placeholder of no button.
    QVariant Picture(const QUrl& name) const;

    // The buttons, in document order.
    std::vector<QPushButton*> Buttons() const;

private:
    struct Control {
        QPushButton* button = nullptr;
        QImage picture;     // the button as drawn, shown when printing
        int position = -1;  // of the placeholder in the document
    };

    QWidget* viewport_;
    ClickHandler clicked_;
    std::vector<Control> controls_;
};

}  // namespace quorvel
