// The about box: program name, version, rights notice, warranty, the credits
// of what the program is built with, and a mail link to the author. Created
// once at start, filled at creation, shown modally from Help, About.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>

class QFrame;
class QPushButton;
class QShowEvent;

namespace quorvel {

inline const char* const kAuthorMailAddress = "quorvel@example.org";

// A label that reports a left click.
class TClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The two credits lines: the compiler and Qt version of this build, then,
// indented by four spaces, what the program runs on: our markup engine
// ("Quorvel markup"), SQLite with the version of the library in use, Qt
// Widgets and QTextBrowser, which shows the pages and the help.
QString CreditsText();

// The rectangle of `size` centred on `outer`.
QRect CentredRect(const QRect& outer, const QSize& size);

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 312;
    static constexpr int kClientHeight = 211;

    explicit TfrmAbout(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    TClickableLabel* lblEmail = nullptr;
    QLabel* Warranty = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* OKButton = nullptr;

    // The window the box is centred on when shown.
    void SetMainWindow(const QWidget* mainWindow) { mainWindow_ = mainWindow; }

    void FormCreate();
    void lblEmailClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();

    QPointer<const QWidget> mainWindow_;
};

// mnuAboutClick: shows the box modally, centred on `mainWindow`; the result
// is ignored.
void ShowAboutBox(TfrmAbout& about, const QWidget& mainWindow);

}  // namespace quorvel
