// Status bar with fixed-width text panels.
#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

namespace quorvel {

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // Adds a panel of `width` pixels; returns its index. `accessibleName`
    // says what the panel shows ("Page mode"); its text is also its
    // accessible description, so screen readers can read it.
    int addPanel(int width, const QString& text, const QString& accessibleName,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    int panelWidth(int index) const;
    void setPanelToolTip(int index, const QString& tip);
    QString panelToolTip(int index) const;

private:
    std::vector<QLabel*> panels_;
};

}  // namespace quorvel
