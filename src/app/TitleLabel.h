// The title label: keeps the whole title as its text and draws it cut to
// its width with an ellipsis at the end, so a long title still shows its
// beginning and that it goes on.
#pragma once

#include <QLabel>

namespace quorvel {

class TitleLabel : public QLabel {
    Q_OBJECT
public:
    explicit TitleLabel(QWidget* parent = nullptr);

    // The text as drawn in the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvel
