// The help window: a separate, non-modal window beside the main window whose
// whole client area shows one of the two help pages carried inside the
// executable. Created hidden at start, kept while hidden; a help command
// shows it (placed anew) or, when it is open, brings it to the front and
// switches the page.
#pragma once

#include "dialogs/HelpPlacement.h"
#include "dialogs/ResourceUrl.h"

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <optional>

class QShowEvent;

namespace quorvel {

// The browser of the help window: shows the embedded pages, resolves the
// pictures they name from the executable's resources, follows in-page links
// itself and hands mail and web links to the desktop.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

    // What a click on `url` does: scroll to an anchor of this page, open the
    // address with the desktop (its outcome is not reported), or nothing.
    void FollowLink(const QUrl& url);
};

// Loads pages into a help browser by their resource address. Holds the
// browser, does not own it. The embedded documents load synchronously, so
// LoadUrl returns with the page shown.
class TWebBrowserWrapper {
public:
    explicit TWebBrowserWrapper(QTextBrowser& browser) : browser_(browser) {}

    // The page `resourceName` of `moduleFileName` (HTML type unless given).
    void LoadResourcePage(const QString& moduleFileName, const ResourceId& resourceName,
                          const std::optional<ResourceId>& resourceType = std::nullopt);
    // A "res://" address is mapped to the embedded document it names; an
    // unknown one shows a short note saying so. Any other address is handed
    // to the browser as it is.
    void LoadUrl(const QString& address);

private:
    QTextBrowser& browser_;
};

class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 394;
    static constexpr int kClientHeight = 655;

    explicit TfrmHelp(QWidget* parent = nullptr);

    THelpBrowser* wbHelp = nullptr;

    // The main window the help window is placed beside; the page shown when
    // the window becomes visible (the main window's ShowMarkupHelp).
    void SetMainWindow(const QWidget* mainWindow) { mainWindow_ = mainWindow; }
    void SetPage(HelpPage page) { page_ = page; }
    HelpPage Page() const { return page_; }
    // The resource name of the page in view; empty before the first load.
    const QString& LoadedResource() const { return loadedResource_; }

    // Runs when the window becomes visible: places it beside the main
    // window, then loads the selected page.
    void FormShow();
    // Loads the selected page.
    void LoadSelectedPage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceBesideMainWindow();

    QPointer<const QWidget> mainWindow_;
    HelpPage page_ = HelpPage::Program;
    QString loadedResource_;
};

// The help commands' last step: selects `page` and shows the help window
// beside `mainWindow`; an open help window is brought to the front with the
// page switched. btnHelpClick passes HelpPageForHelpButton(editor visible),
// mnuMarkupHelpClick HelpPage::Markup.
void ShowHelpPage(TfrmHelp& help, const QWidget& mainWindow, HelpPage page);

}  // namespace quorvel
