// The editor's modeless find and replace dialogs. They are created once with
// the main window and only shown and hidden; they search nothing themselves
// but signal their buttons, and the window runs the search.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

// Where a dialog's top-left corner goes: the centre of the window frame
// `frame`, rounded to whole pixels.
QPoint DialogTopLeftAtCentre(const QRect& frame);

// What both dialogs share: the find text, the whole-word and match-case
// options, Find Next and Cancel.
class TSearchDialog : public QDialog {
    Q_OBJECT
public:
    QString findText() const;
    void setFindText(const QString& text);
    bool wholeWord() const;
    bool matchCase() const;

    // Shows the dialog (or raises it when open) with its top-left corner at
    // `topLeft` in screen coordinates, the find text focused.
    void showAt(const QPoint& topLeft);
    // The same at the centre of `window`'s frame.
    void showAtCentreOf(const QWidget& window);

signals:
    void findNextClicked();
    // The dialog was closed: Cancel, Escape, its close box, or hidden by the
    // program.
    void closed();

protected:
    TSearchDialog(QWidget* parent, const QString& caption);
    // Adds a button to the right-hand column below the ones added before.
    QPushButton* addButton(const QString& text, const QString& accessibleName);
    // Lets the find text's emptiness enable or disable `button`.
    void enableWithFindText(QPushButton* button);
    void hideEvent(QHideEvent* event) override;

    QGridLayout* grid_ = nullptr;  // fields left, buttons right
    QHBoxLayout* optionsRow_ = nullptr;  // below the fields: the options
    QLineEdit* findEdit_ = nullptr;
    QCheckBox* wholeWordBox_ = nullptr;
    QCheckBox* matchCaseBox_ = nullptr;
    QPushButton* findNextButton_ = nullptr;

private:
    int buttonRow_ = 0;
};

// The find dialog: also an Up/Down direction, which the search never reads
// (every search goes forward).
class TFindDialog : public TSearchDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);
    bool directionDown() const;

private:
    QRadioButton* upButton_ = nullptr;
    QRadioButton* downButton_ = nullptr;
};

// The replace dialog: a replace text and the Replace and Replace All buttons;
// no direction.
class TReplaceDialog : public TSearchDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(QWidget* parent = nullptr);
    QString replaceText() const;
    void setReplaceText(const QString& text);

signals:
    void replaceClicked();
    void replaceAllClicked();

private:
    QLineEdit* replaceEdit_ = nullptr;
};

}  // namespace quorvel
