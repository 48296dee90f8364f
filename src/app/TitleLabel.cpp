/*
 * A plain-text label whose paintEvent replaces QLabel's own drawing with the text shownText elides
 * to the room inside the contents rectangle and margins.
 */
#include "app/TitleLabel.h"

#include <QPainter>
#include <QStyle>

namespace quorvel {

TitleLabel::TitleLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString TitleLabel::shownText() const
{
    // The margin comes off both sides.
    const int width = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideRight, width);
}

void TitleLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

}  // namespace quorvel
