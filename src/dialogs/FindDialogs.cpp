/*
 * Builds the find and replace dialogs on one grid: labels in column 0, text fields in column 1,
 * buttons stacked in column 2, and the options row spanning the first two columns below. The
 * shared base lays out the find field, the two check boxes and Find Next. Each subclass then adds
 * its own fields and buttons through addButton, which hands out button rows in call order, so the
 * buttons stack in the order they are constructed. Every button bound with enableWithFindText
 * stays disabled while the find text is empty. A hide that the program causes emits closed.
 */
#include "dialogs/FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorvel {

namespace {

// Rows of the field column; the replace dialog puts its text in row 1.
constexpr int kFindRow = 0, kReplaceRow = 1, kOptionsRow = 2;
// With a span of two, kLabelColumn also holds the options row.
constexpr int kLabelColumn = 0, kFieldColumn = 1, kButtonColumn = 2;

// The buddy makes the label's & mnemonic move focus to the field.
QLabel* AddFieldLabel(QGridLayout* grid, int row, const QString& text, QLineEdit* edit)
{
    auto* label = new QLabel(text);
    label->setBuddy(edit);
    grid->addWidget(label, row, kLabelColumn);
    grid->addWidget(edit, row, kFieldColumn);
    return label;
}

QLineEdit* MakeTextField(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    // A floor of 180 pixels, so the layout never squeezes the field narrower.
    edit->setMinimumWidth(180);
    return edit;
}

QCheckBox* MakeOption(const QString& text, const QString& objectName, const QString& accessibleName)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    return box;
}

}  // namespace

QPoint DialogTopLeftAtCentre(const QRect& frame)
{
    // Example: a frame at 100,50 of 300 by 201 gives x = 100 + 150 = 250 and y = 50 + 100.5 =
    // 150.5, which lround rounds away from zero to 151.
    return {static_cast<int>(std::lround(frame.left() + frame.width() / 2.0)),
            static_cast<int>(std::lround(frame.top() + frame.height() / 2.0))};
}

TSearchDialog::TSearchDialog(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Modeless, so the editor stays usable while the dialog is open.
    setModal(false);
    setWindowTitle(caption);
    setAccessibleName(caption);

    grid_ = new QGridLayout(this);
    findEdit_ = MakeTextField(this, QStringLiteral("txtFindWhat"), QStringLiteral("Find what"));
    AddFieldLabel(grid_, kFindRow, QStringLiteral("Fi&nd what:"), findEdit_);

    wholeWordBox_ = MakeOption(QStringLiteral("Match &whole word only"),
                               QStringLiteral("chkWholeWord"),
                               QStringLiteral("Match whole word only"));
    matchCaseBox_ = MakeOption(QStringLiteral("Match &case"), QStringLiteral("chkMatchCase"),
                               QStringLiteral("Match case"));
    auto* options = new QVBoxLayout;
    options->addWidget(wholeWordBox_);
    options->addWidget(matchCaseBox_);
    options->addStretch();
    optionsRow_ = new QHBoxLayout;
    optionsRow_->addLayout(options);
    optionsRow_->addStretch();
    // TFindDialog later appends its direction box to optionsRow_, beside these check boxes.
    grid_->addLayout(optionsRow_, kOptionsRow, kLabelColumn, 1, 2);

    findNextButton_ = addButton(QStringLiteral("&Find Next"), QStringLiteral("Find Next"));
    findNextButton_->setObjectName(QStringLiteral("btnFindNext"));
    // addButton has already turned auto-default off, so Find Next is the only button that Enter
    // triggers.
    findNextButton_->setDefault(true);
    enableWithFindText(findNextButton_);
    connect(findNextButton_, &QPushButton::clicked, this, &TSearchDialog::findNextClicked);
}

QPushButton* TSearchDialog::addButton(const QString& text, const QString& accessibleName)
{
    auto* button = new QPushButton(text, this);
    button->setAccessibleName(accessibleName);
    button->setAutoDefault(false);
    // Post-increment: the first button takes row 0 and the next row 1, so the base's Find Next
    // always holds row 0.
    grid_->addWidget(button, buttonRow_++, kButtonColumn);
    return button;
}

void TSearchDialog::enableWithFindText(QPushButton* button)
{
    // Sets the state for the current text at once, since textChanged fires only on later edits.
    button->setEnabled(!findEdit_->text().isEmpty());
    // The button is the context object, so the connection ends when the button is destroyed.
    connect(findEdit_, &QLineEdit::textChanged, button,
            [button](const QString& text) { button->setEnabled(!text.isEmpty()); });
}

QString TSearchDialog::findText() const { return findEdit_->text(); }
void TSearchDialog::setFindText(const QString& text) { findEdit_->setText(text); }
bool TSearchDialog::wholeWord() const { return wholeWordBox_->isChecked(); }
bool TSearchDialog::matchCase() const { return matchCaseBox_->isChecked(); }

void TSearchDialog::showAt(const QPoint& topLeft)
{
    // show() is called only when hidden; an open dialog is just moved and raised.
    if (!isVisible())
        show();
    move(topLeft);
    raise();
    activateWindow();
    // Focus with everything selected, so typing replaces the previous find text.
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void TSearchDialog::showAtCentreOf(const QWidget& window)
{
    showAt(DialogTopLeftAtCentre(window.frameGeometry()));
}

void TSearchDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide is the desktop minimising the windows, not a close.
    if (!event->spontaneous())
        emit closed();
}

TFindDialog::TFindDialog(QWidget* parent) : TSearchDialog(parent, QStringLiteral("Find"))
{
    setObjectName(QStringLiteral("TntFindDialog1"));
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setAccessibleName(QStringLiteral("Direction"));
    upButton_ = new QRadioButton(QStringLiteral("&Up"), direction);
    upButton_->setObjectName(QStringLiteral("rbUp"));
    upButton_->setAccessibleName(QStringLiteral("Up"));
    downButton_ = new QRadioButton(QStringLiteral("&Down"), direction);
    downButton_->setObjectName(QStringLiteral("rbDown"));
    downButton_->setAccessibleName(QStringLiteral("Down"));
    // Down is ticked at the start.
    downButton_->setChecked(true);
    auto* row = new QHBoxLayout(direction);
    row->addWidget(upButton_);
    row->addWidget(downButton_);
    optionsRow_->addWidget(direction, 0, Qt::AlignTop);

    // Cancel comes after Find Next, so it sits in row 1; reject hides the dialog, and that
    // non-spontaneous hide emits closed.
    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFindDialog::directionDown() const { return downButton_->isChecked(); }

TReplaceDialog::TReplaceDialog(QWidget* parent) : TSearchDialog(parent, QStringLiteral("Replace"))
{
    setObjectName(QStringLiteral("TntReplaceDialog1"));
    replaceEdit_ =
        MakeTextField(this, QStringLiteral("txtReplaceWith"), QStringLiteral("Replace with"));
    // Row 1 lies between the find text and the options row.
    AddFieldLabel(grid_, kReplaceRow, QStringLiteral("Re&place with:"), replaceEdit_);
    // Without this, Tab would pass through the check boxes first, since the replace field is
    // created after them.
    setTabOrder(findEdit_, replaceEdit_);

    // Button rows: Find Next 0, Replace 1, Replace All 2, Cancel 3.
    QPushButton* replace = addButton(QStringLiteral("&Replace"), QStringLiteral("Replace"));
    replace->setObjectName(QStringLiteral("btnReplace"));
    enableWithFindText(replace);
    connect(replace, &QPushButton::clicked, this, &TReplaceDialog::replaceClicked);

    QPushButton* replaceAll = addButton(QStringLiteral("Replace &All"), QStringLiteral("Replace All"));
    replaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
    enableWithFindText(replaceAll);
    connect(replaceAll, &QPushButton::clicked, this, &TReplaceDialog::replaceAllClicked);

    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TReplaceDialog::replaceText() const { return replaceEdit_->text(); }
void TReplaceDialog::setReplaceText(const QString& text) { replaceEdit_->setText(text); }

}  // namespace quorvel
