/*
 * Adds fixed-width plain-text labels to a Qt status bar and addresses them by the index addPanel
 * returns, which is their order of adding; the labels are children of the bar. Every accessor goes
 * through std::vector::at, so an index out of range throws std::out_of_range.
 */
#include "app/StatusBar.h"

#include <QLabel>

namespace quorvel {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
}

int TStatusBar::addPanel(int width, const QString& text, const QString& accessibleName,
                         Qt::Alignment alignment)
{
    auto* panel = new QLabel(text, this);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(panels_.size()));
    // The name says what the panel is; screen readers read what it shows
    // as its description (a label offers no text of its own to them).
    panel->setAccessibleName(accessibleName);
    panel->setAccessibleDescription(text);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(alignment);
    // Minimum and maximum width both become `width`, which is why panelWidth can read it back as
    // maximumWidth.
    panel->setFixedWidth(width);
    addWidget(panel);
    panels_.push_back(panel);
    return static_cast<int>(panels_.size()) - 1;
}

QString TStatusBar::panelText(int index) const
{
    return panels_.at(static_cast<std::size_t>(index))->text();
}

void TStatusBar::setPanelToolTip(int index, const QString& tip)
{
    panels_.at(static_cast<std::size_t>(index))->setToolTip(tip);
}

QString TStatusBar::panelToolTip(int index) const
{
    return panels_.at(static_cast<std::size_t>(index))->toolTip();
}

void TStatusBar::setPanelText(int index, const QString& text)
{
    QLabel* panel = panels_.at(static_cast<std::size_t>(index));
    panel->setText(text);
    // Keeps the description in step with the text; setText alone would leave screen readers
    // reading the old one.
    panel->setAccessibleDescription(text);
}

int TStatusBar::panelWidth(int index) const
{
    return panels_.at(static_cast<std::size_t>(index))->maximumWidth();
}

}  // namespace quorvel
