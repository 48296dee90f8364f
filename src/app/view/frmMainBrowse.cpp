// The main window's page display and navigation: loading a page into the
// editor, title, id field and status bar, composing and showing its HTML,
// following links, the browse history, Up, Home and printing.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "app/PageViewer.h"
#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "wiki/messages/LinkMessages.h"
#include "wiki/BrowseEntry.h"
#include "wiki/GeneratedPage.h"
#include "wiki/LinkTargets.h"
#include "wiki/MarkupConversion.h"
#include "wiki/FoldedTitles.h"
#include "wiki/MissingPages.h"
#include "wiki/PageDisplay.h"
#include "wiki/messages/ConversionMessages.h"
#include "wiki/PageDocument.h"
#include "wiki/PageRows.h"
#include "wiki/WhatsNewListing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAction>
#include <QDir>
#include <QTextDocument>

namespace quorvel {

namespace {

constexpr int kFirstStampPanel = 1;  // panels 1 to 4: created, creator, updated, editor
constexpr int kLinkPanel = 5;

}  // namespace

void TfrmMain::ConnectBrowsing()
{
    ConnectGuarded(Action(Command::Home), &QAction::triggered, this, &TfrmMain::btnHomeClick);
    ConnectGuarded(Action(Command::GoUp), &QAction::triggered, this, &TfrmMain::btnGoUpClick);
    ConnectGuarded(Action(Command::GoBack), &QAction::triggered, this, &TfrmMain::btnGoBackClick);
    ConnectGuarded(Action(Command::GoFwd), &QAction::triggered, this, &TfrmMain::btnGoFwdClick);
    ConnectGuarded(Action(Command::Print), &QAction::triggered, this, &TfrmMain::mnuPrintClick);
    connect(NewHtmlOutput, &PageViewer::HotSpotClick, this,
            [this](const QString& target, bool* handled) {
                RunGuarded([&] { NewHtmlOutputHotSpotClick(target, handled); });
            });
    connect(NewHtmlOutput, &PageViewer::HotSpotCovered, this, [this](const QString& target) {
        RunGuarded([&] { NewHtmlOutputHotSpotCovered(target); });
    });
    connect(NewHtmlOutput, &PageViewer::KeyUp, this,
            [this](int key, Qt::KeyboardModifiers shift) {
                RunGuarded([&] { NewHtmlOutputKeyUp(key, shift); });
            });
}

// --- page display ---------------------------------------------------------

PageSnapshot TfrmMain::ShowPageRow(const PageSnapshot& current, const PageRow& row,
                                   const QString& title)
{
    const PageSnapshot page = WithPageRow(current, row, title);
    ShowSnapshot(page);
    StoredText = row.content;
    const std::array<QString, 4> stamps = StampPanelTexts(row);
    for (int i = 0; i < int(stamps.size()); ++i)
        StatusBar1->setPanelText(kFirstStampPanel + i, stamps[std::size_t(i)]);
    return page;
}

void TfrmMain::RetrieveById(std::int32_t id)
{
    if (id == kWhatsNewPageId) {
        ShowGeneratedPage(WhatsNewPage(*Database));
        NewHtmlOutput->setFocus();
        return;
    }
    // A page whose text is empty is still shown, with its heading.
    const std::optional<PageRow> row = ReadPageById(*Database, id);
    if (!row)
        return;
    ComposePage(ShowPageRow(Snapshot(), *row, row->wikiWord));
    NewHtmlOutput->setFocus();
}

bool TfrmMain::RetrieveByWord(const QString& word)
{
    return ShowPageByWord(Snapshot(), word).has_value();
}

std::optional<PageSnapshot> TfrmMain::ShowPageByWord(const PageSnapshot& current, const QString& word)
{
    PageSnapshot shown;
    if (IsWhatsNewTitle(word)) {
        shown = ShowGeneratedPage(WhatsNewPage(*Database));
    } else {
        const std::optional<PageRow> row = ReadPageByWord(*Database, word);
        if (!row)
            return std::nullopt;
        // Headed as the link writes the title, not as it is stored.
        shown = ShowPageRow(current, *row, word);
        ComposePage(shown);
    }
    NewHtmlOutput->setFocus();
    NewHtmlOutput->FindFirstOnceLoaded(txtSearch->text());
    return shown;
}

void TfrmMain::ReloadSource(std::int32_t id)
{
    PageSnapshot page = Snapshot();
    const QString stored = ReadPageContent(*Database, id);
    page.text = ToCrLf(stored);
    ShowSnapshot(page);
    // A revert while editing keeps what the edit began with: a save still
    // checks against that, so text another program saved meanwhile is not
    // overwritten without asking.
    if (!IsEditing)
        StoredText = stored;
}

QString TfrmMain::GetWikiId(const QString& word, bool exact)
{
    return QString::number(ReadWikiId(*Database, word, exact));
}

void TfrmMain::GetWikiWord(std::int32_t id)
{
    PageSnapshot page = Snapshot();
    page.title = ReadPageTitle(*Database, id);
    ShowSnapshot(page);
}

void TfrmMain::ComposePage()
{
    ComposePage(Snapshot());
}

void TfrmMain::ComposePage(const PageSnapshot& page)
{
    const MarkupSettings settings{std::uint32_t(MarkupFlags), MarkupFontSize, MarkupContext.data()};
    std::int32_t code = markup::MarkupOk;
    if (const std::optional<QByteArray> document = ComposePageDocument(page, settings, &code)) {
        // One prepared lookup for all the links checked here.
        std::optional<FoldedTitleLookup> titles;
        const auto isMissingPage = [this, &page, &titles](const QString& href) {
            // A link whose page cannot be looked up now is drawn as any
            // other: the page is shown all the same, and following the link
            // reports the error.
            try {
                if (!titles)
                    titles.emplace(*Database);
                return LinkLeadsToMissingPage(*titles, page, href);
            } catch (const StoreError&) {
                return false;
            }
        };
        // The links past a long page's first screen are checked on the
        // thread that reads the page in, on a connection of its own.
        const auto behindCheck = [fileName = Database->fileName(), page]() -> PageViewer::LinkCheck {
            auto check = std::make_shared<OwnConnectionLinkCheck>(fileName, page);
            return [check](const QString& href) { return check->LeadsToMissingPage(href); };
        };
        NewHtmlOutput->LoadFromBuffer(*document, isMissingPage, behindCheck);
        return;
    }
    if (code != markup::MarkupOutputTooLarge)
        return;
    // A page whose HTML would take more memory than is sensible: the viewer
    // shows its title only, and the text stays in the editor so that Edit
    // can mend it.
    NewHtmlOutput->LoadFromBuffer(EmptyPageDocument(page));
    ShowMessage(PageTooLargeMessage(page.title));
}

std::int32_t TfrmMain::ConvertMarkup(const QByteArray& text, const markup::OutputFormat* format,
                                     QByteArray& result)
{
    return quorvel::ConvertMarkup(text, format, result, std::uint32_t(MarkupFlags), MarkupFontSize,
                                  MarkupContext.data());
}

// --- links ------------------------------------------------------------------

void TfrmMain::NewHtmlOutputHotSpotClick(const QString& clickedTarget, bool* handled)
{
    (void)handled;  // the viewer's own handling (in-page anchors) runs after
    // Long lines are wrapped at spaces, also inside an href: undo that first.
    const QString target = UnwrapLinkTarget(clickedTarget);
    if (target.isEmpty())
        return;
    if (!LinkIsWikiWord(target)) {
        if (!MayHandToDesktop(target, QDir::currentPath())) {
            ShowMessage(LinkNotOpenedMessage(target));
            return;
        }
        const OpenTargetResult opened = CurrentPrompter().openTarget(target);
        if (!opened.succeeded())
            ShowMessage(OpenFailureMessage(opened.code));
        return;
    }
    const PageSnapshot page = Snapshot();
    if (page.wikiId == kPageHistoryId) {
        HistoryHotSpotClick(page, target);
        return;
    }
    if (const std::optional<PageSnapshot> shown = ShowPageByWord(page, target)) {
        BrowseHistory.Record(shown->wikiId);
        return;
    }
    // A yes starts adding the page under the link's title; a no changes
    // nothing.
    if (ShowMessage(MissingPageQuestion(target)) == MessageButton::Yes)
        CreateNewTopic(target);
}

void TfrmMain::NewHtmlOutputHotSpotCovered(const QString& target)
{
    StatusBar1->setPanelText(kLinkPanel, UnwrapLinkTarget(target));
}

void TfrmMain::NewHtmlOutputKeyUp(int key, Qt::KeyboardModifiers shift)
{
    (void)shift;
    if (key == Qt::Key_Backspace)
        btnGoBackClick();
}

// --- navigation ---------------------------------------------------------------

void TfrmMain::ShowBrowsedEntry(const QString& value)
{
    if (value.isEmpty())
        return;
    switch (BrowseEntryActionFor(value)) {
    case BrowseEntryAction::SearchAgain:
        btnSearchClick();
        return;
    case BrowseEntryAction::RecentChangesAgain:
        mnuRecentClick();
        return;
    case BrowseEntryAction::LinkListingAgain:
        ShowLinkListingAgain(value);
        return;
    case BrowseEntryAction::ShowPageById:
        RetrieveById(value.toInt());
        NewHtmlOutput->setFocus();
        return;
    }
}

void TfrmMain::btnGoBackClick()
{
    ShowBrowsedEntry(BrowseHistory.StepBack());
}

void TfrmMain::btnGoFwdClick()
{
    ShowBrowsedEntry(BrowseHistory.StepForward());
}

QString TfrmMain::FindParent(const QString& title)
{
    return FindParentId(*Database, title);
}

void TfrmMain::btnGoUpClick()
{
    const QString parent = FindParent(Snapshot().title);
    if (parent != QStringLiteral("0"))
        RetrieveById(parent.toInt());
    NewHtmlOutput->setFocus();
}

void TfrmMain::btnHomeClick()
{
    // While editing the button is "Revert to original".
    if (IsEditing) {
        RevertCurrentEdit();
        return;
    }
    RetrieveById(kHomePageId);
    NewHtmlOutput->setFocus();
}

void TfrmMain::mnuPrintClick()
{
    PrintRequest request;
    const PageSnapshot page = Snapshot();
    request.title = page.title;
    request.range = &PrintDialog;
    request.marginMillimetres = PageViewer::kPrintMarginMillimetres;
    std::unique_ptr<QTextDocument> document;
    if (!memoRichEdit->isHidden()) {
        document = std::make_unique<QTextDocument>();
        document->setDefaultFont(memoRichEdit->font());
        document->setPlainText(page.text);
    } else {
        document = NewHtmlOutput->PrintableDocument();
    }
    request.document = document.get();
    CurrentPrompter().print(request);
}

}  // namespace quorvel
