#include "dialogs/frmHelp.h"

#include "interaction/Prompter.h"
#include "store/Resources.h"
#include "store/StoreError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// Embedded documents of the HTML resource type live under ":/HTML/".
const QString kHtmlTypeFolder = QStringLiteral("HTML");

bool NamesHtmlType(const QString& type)
{
    return type.isEmpty() || type == ResourceIdText(kHtmlResourceType) ||
           type.compare(kHtmlTypeFolder, Qt::CaseInsensitive) == 0;
}

QString NotFoundPage(const QString& address)
{
    return QStringLiteral("<html><body><p>The page <tt>%1</tt> cannot be shown.</p></body></html>")
        .arg(address.toHtmlEscaped());
}

// The help window's own icon: a white question mark on a navy disc.
QIcon HelpIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x3a, 0x80));
        p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    // The markup help's image example names the wiki's logo; show the copy
    // the executable carries, so the page needs no file beside it.
    if (type == QTextDocument::ImageResource &&
        name.toString() == QString::fromLatin1(kLogoFileName)) {
        try {
            QPixmap logo;
            logo.loadFromData(ResourceBytes(kLogoResourceName, kLogoResourceType));
            return logo;
        } catch (const StoreError&) {
            return {};
        }
    }
    return QTextBrowser::loadResource(type, name);
}

void THelpBrowser::FollowLink(const QUrl& url)
{
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto" || scheme == u"http" || scheme == u"https")
        CurrentPrompter().openTarget(url.toString());
    // Anything else is an example address inside the help and leads nowhere.
}

void TWebBrowserWrapper::LoadResourcePage(const QString& moduleFileName,
                                          const ResourceId& resourceName,
                                          const std::optional<ResourceId>& resourceType)
{
    LoadUrl(BuildResourceUrl(moduleFileName, resourceName, resourceType));
}

void TWebBrowserWrapper::LoadUrl(const QString& address)
{
    const std::optional<ResourceAddress> resource = ParseResourceUrl(address);
    if (!resource) {
        browser_.setSource(QUrl(address));
        return;
    }
    QByteArray page;
    if (NamesHtmlType(resource->resourceType)) {
        try {
            page = ResourceBytes(resource->resourceName, kHtmlTypeFolder);
        } catch (const StoreError&) {
            page.clear();
        }
    }
    browser_.setHtml(page.isEmpty() ? NotFoundPage(address) : QString::fromUtf8(page));
}

TfrmHelp::TfrmHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quorvel Help"));
    setWindowIcon(HelpIcon());
    wbHelp = new THelpBrowser(this);
    wbHelp->setObjectName(QStringLiteral("wbHelp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wbHelp);
    setFixedSize(kClientWidth, kClientHeight);
}

void TfrmHelp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmHelp::FormShow()
{
    PlaceBesideMainWindow();
    LoadSelectedPage();
}

void TfrmHelp::LoadSelectedPage()
{
    const QString name = HelpResourceName(page_);
    TWebBrowserWrapper(*wbHelp).LoadResourcePage(QCoreApplication::applicationFilePath(), name);
    loadedResource_ = name;
}

void TfrmHelp::PlaceBesideMainWindow()
{
    if (!mainWindow_)
        return;
    // The rule works on outer rectangles; the window's own frame (known once
    // a window manager has decorated it) is kept out of its client height.
    const QRect frame = frameGeometry();
    const int frameExtraHeight = frame.height() - geometry().height();
    // The screen that holds the main window's centre; none (a main window
    // off every screen) leaves the rule's place as it is.
    QScreen* screen = QGuiApplication::screenAt(mainWindow_->frameGeometry().center());
    const QRect placed =
        KeepOnScreen(PlaceHelpWindow(mainWindow_->frameGeometry(), mainWindow_->isMaximized(), frame),
                     screen ? screen->availableGeometry() : QRect());
    setFixedHeight(std::max(1, placed.height() - frameExtraHeight));
    move(placed.topLeft());
}

void ShowHelpPage(TfrmHelp& help, const QWidget& mainWindow, HelpPage page)
{
    help.SetMainWindow(&mainWindow);
    help.SetPage(page);
    if (help.isVisible()) {
        help.LoadSelectedPage();
    } else {
        help.show();  // FormShow places the window and loads the page
    }
    help.raise();
    help.activateWindow();
}

}  // namespace quorvel
