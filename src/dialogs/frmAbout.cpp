/*
 * Builds the about dialog from fixed pixel positions, then fills in the parts that depend on the
 * build. The constructor sets the window flags, a fixed size, the font and the palette. It then
 * calls CreateControls to place every label on a sunken panel, and FormCreate to write the version
 * and credits text. The mail label is a TClickableLabel; its clicked signal reaches lblEmailClick,
 * which hands a mailto address to the installed prompter. ShowAboutBox sets the main window before
 * exec, so showEvent can centre the box on it and give the OK button focus.
 */
#include "dialogs/frmAbout.h"

#include "dialogs/FileVersion.h"
#include "interaction/Prompter.h"
#include "store/Resources.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <sqlite3.h>

namespace quorvel {

namespace {

// Qt's own logo as QtWidgets carries it for its about box.
const QString kQtLogo = QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png");

// Clang is tested first because Clang also defines __GNUC__. In the other order, a Clang build
// would be reported as GCC.
QString CompilerText()
{
#if defined(__clang__)
    return QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral("a C++20 compiler");
#endif
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

// A null pixmap (a failed load) is passed through unchanged. Otherwise the picture is scaled to
// fit inside box with its aspect ratio kept, e.g. a 64×64 picture into 59×57 becomes 57×57.
QPixmap FitPicture(const QPixmap& picture, const QSize& box)
{
    return picture.isNull() ? picture
                            : picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The signal fires only for the left button, released inside the label. A press that is
    // dragged off the label before release does not click.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QString CreditsText()
{
    // The placeholders are filled in order: the compiler text, Qt's compile-time version, and the
    // version of the SQLite library linked at run time. The newline and four spaces start the
    // indented second line.
    return QStringLiteral("Built with %1 and Qt %2\n    Quorvel markup, SQLite %3, "
                          "Qt Widgets, QTextBrowser")
        .arg(CompilerText(), QStringLiteral(QT_VERSION_STR),
             QString::fromLatin1(sqlite3_libversion()));
}

// Example: outer (0,0,400×300) has centre (199,149); a 100×50 rectangle moved there gets top-left
// (150,125).
QRect CentredRect(const QRect& outer, const QSize& size)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(outer.center());
    return placed;
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // CustomizeWindowHint with only the title and close hints leaves the minimise and maximise
    // buttons off.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The fixed client size matches the hard-coded control geometries below.
    setFixedSize(kClientWidth, kClientHeight);
    // The main window's font: the control places assume its metrics.
    QFont font(QStringLiteral("Tahoma"), 8);
    // The families are tried in order when the first one is not installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // CreateControls must run first: FormCreate writes into Version and Comments, which are null
    // until then.
    CreateControls();
    FormCreate();
}

void TfrmAbout::CreateControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 296, 164);

    ProgramIcon = AddLabel(Panel1, "ProgramIcon", {}, {8, 8, 59, 57});
    QPixmap logo;
    // If the resource bytes do not load as an image, logo stays null and the icon shows no
    // picture.
    logo.loadFromData(ResourceBytes(kLogoResourceName, kLogoResourceType));
    ProgramIcon->setPixmap(FitPicture(logo, ProgramIcon->size()));
    ProgramIcon->setToolTip(QStringLiteral("Quorvel "));

    // The zero size is filled by adjustSize only after the bold 10-point font is set, so the label
    // fits the larger text.
    ProductName = AddLabel(Panel1, "ProductName", QStringLiteral("Quorvel"), {106, 11, 0, 0});
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPointSize(10);
    ProductName->setFont(bold);
    ProductName->adjustSize();

    // The text stays empty until FormCreate; it is centred within the 100-pixel width.
    Version = AddLabel(Panel1, "Version", {}, {98, 32, 100, 17});
    Version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Copyright = AddLabel(Panel1, "Copyright",
                         QStringLiteral("\u00A9 2025 the Quorvel authors"), {83, 52, 0, 0});
    Copyright->adjustSize();

    lblEmail = new TClickableLabel(
        QStringLiteral("email: ") + QString::fromLatin1(kAuthorMailAddress), Panel1);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    QFont link = lblEmail->font();
    link.setBold(true);
    link.setUnderline(true);
    lblEmail->setFont(link);
    QPalette blue = lblEmail->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblEmail->setPalette(blue);
    lblEmail->setCursor(Qt::PointingHandCursor);
    // The label is moved first and sized afterwards, so its top-left is kept and its size fits the
    // bold, underlined text.
    lblEmail->move(58, 71);
    lblEmail->adjustSize();
    connect(lblEmail, &TClickableLabel::clicked, this, &TfrmAbout::lblEmailClick);

    Warranty = AddLabel(Panel1, "Warranty",
                        QStringLiteral("This software is provided as is, without any warranties "
                                       "expressed or implied. Source code available on request."),
                        {15, 91, 266, 31});
    Warranty->setWordWrap(true);
    Warranty->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Left empty for FormCreate. The two credits lines fit in 28 pixels only with the 7-point font
    // set below.
    Comments = AddLabel(Panel1, "Comments", {}, {15, 130, 266, 28});
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Small print, so the notice and the two credits lines fit their places.
    QFont small = Warranty->font();
    small.setPointSize(7);
    Warranty->setFont(small);
    Comments->setFont(small);

    Image1 = AddLabel(Panel1, "Image1", {}, {230, 8, 58, 57});
    // If Qt's logo is not in the build's resources, the pixmap is null and the label stays blank.
    Image1->setPixmap(FitPicture(QPixmap(kQtLogo), Image1->size()));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(QStringLiteral("Built with Qt %1").arg(QStringLiteral(QT_VERSION_STR)));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(123, 178, 65, 26);
    // As the default button, OK is pressed by Enter, which accepts the dialog.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::FormCreate()
{
    Comments->setText(CreditsText());
    Version->setText(QStringLiteral("Version: ") + FileVersionText());
}

void TfrmAbout::lblEmailClick()
{
    // CurrentPrompter throws NoPrompterInstalled when none is installed. The open result is
    // ignored.
    CurrentPrompter().openTarget(QStringLiteral("mailto:") + QString::fromLatin1(kAuthorMailAddress));
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Window-system shows, such as restoring from minimised, neither move the box nor take focus.
    if (event->spontaneous())
        return;
    // The QPointer is null if no main window was set or it has been destroyed; then the box stays
    // where Qt placed it.
    if (mainWindow_)
        move(CentredRect(mainWindow_->frameGeometry(), frameGeometry().size()).topLeft());
    OKButton->setFocus(Qt::OtherFocusReason);
}

void ShowAboutBox(TfrmAbout& about, const QWidget& mainWindow)
{
    // Must come before exec, because showEvent reads the main window while exec is showing the
    // box.
    about.SetMainWindow(&mainWindow);
    about.exec();
}

}  // namespace quorvel
