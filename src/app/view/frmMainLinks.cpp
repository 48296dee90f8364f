// The main window's link listings: What links here, Wanted pages, Orphaned
// pages, and the status-bar count of the pages linking to the page in view.
// The listings are built in src/wiki; these handlers show them.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/LinkListings.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace quorvel {

namespace {

constexpr int kLinkedFromPanel = 6;

// A click on the count does what the menu item does, as a count that
// links to its list does on the web.
class ClickRunsAction : public QObject {
public:
    ClickRunsAction(QObject* parent, QAction* action) : QObject(parent), action_(action) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && action_->isEnabled()) {
            action_->trigger();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction* action_;
};

}  // namespace

void TfrmMain::ConnectLinks()
{
    ConnectGuarded(Action(Command::WhatLinksHere), &QAction::triggered, this,
                   &TfrmMain::mnuWhatLinksHereClick);
    ConnectGuarded(Action(Command::WantedPages), &QAction::triggered, this,
                   &TfrmMain::mnuWantedPagesClick);
    ConnectGuarded(Action(Command::OrphanedPages), &QAction::triggered, this,
                   &TfrmMain::mnuOrphanedPagesClick);
    if (auto* count = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(kLinkedFromPanel))) {
        count->setCursor(Qt::PointingHandCursor);
        count->installEventFilter(new ClickRunsAction(this, Action(Command::WhatLinksHere)));
    }
}

void TfrmMain::mnuWhatLinksHereClick()
{
    // Other listings and a page being added have no links to list.
    if (const std::optional<GeneratedPage> listing = WhatLinksHerePage(*Database, txtWikiId->text()))
        ShowGeneratedPage(*listing);
}

// Nothing is shown when the user cancelled building the link table.
void TfrmMain::mnuWantedPagesClick()
{
    if (const std::optional<GeneratedPage> listing = WantedPagesPage(*Database))
        ShowGeneratedPage(*listing);
}

void TfrmMain::mnuOrphanedPagesClick()
{
    if (const std::optional<GeneratedPage> listing = OrphanedPagesPage(*Database))
        ShowGeneratedPage(*listing);
}

void TfrmMain::ShowLinkListingAgain(const QString& wikiId)
{
    if (const std::optional<GeneratedPage> listing = RebuildLinkListing(*Database, wikiId))
        ShowGeneratedPage(*listing);
}

void TfrmMain::ShowLinkedFromCount(const QString& wikiId)
{
    if (!Database || StatusBar1->panelCount() <= kLinkedFromPanel)
        return;
    const std::optional<int> count = CountLinkingPages(*Database, wikiId);
    StatusBar1->setPanelText(kLinkedFromPanel, LinkedFromPanelText(count));
    StatusBar1->setPanelToolTip(kLinkedFromPanel,
                                count ? QStringLiteral("Pages that link to this page: click to list them "
                                                       "(What links here, Ctrl+L)")
                                      : QString());
}

}  // namespace quorvel
