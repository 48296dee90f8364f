// The main window's wiki search, the search box, recent changes and the
// What's New log.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/SearchBox.h"
#include "wiki/WhatsNewListing.h"
#include "wiki/WikiSearch.h"
#include "wiki/messages/SearchMessages.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace quorvel {

namespace {

constexpr int kFirstStampPanel = 1;  // panels 1 to 4: created, creator, updated, editor
constexpr int kLinkPanel = 5;        // the link under the pointer, find notices

// The option commands in the order of kSearchOptionItems.
constexpr Command kSearchOptionCommands[] = {Command::IncrementalSearch,
                                             Command::NonincrementalSearch,
                                             Command::TitlesAndContents, Command::TitlesOnly};
static_assert(std::size(kSearchOptionCommands) == kSearchOptionItems.size());

const QString kAddNewEntryClick = QStringLiteral("display");

}  // namespace

void TfrmMain::ConnectSearch()
{
    ConnectGuarded(Action(Command::Search), &QAction::triggered, this, &TfrmMain::btnSearchClick);
    ConnectGuarded(Action(Command::Recent), &QAction::triggered, this, &TfrmMain::mnuRecentClick);
    ConnectGuarded(txtSearch, &QLineEdit::textChanged, this, &TfrmMain::txtSearchChange);
    // A line edit reports Enter as returnPressed, not as a typed character.
    connect(txtSearch, &QLineEdit::returnPressed, this,
            [this] { RunGuarded([this] { txtSearchKeyPress(QChar(u'\r')); }); });
    for (Command option : kSearchOptionCommands)
        connect(Action(option), &QAction::triggered, this,
                [this, option] { RunGuarded([&] { mnuSearchOptionClick(option); }); });
    // Only a push button with the click value "display" (Add New Entry)
    // counts; other form controls do nothing.
    connect(NewHtmlOutput, &PageViewer::ObjectClick, this,
            [this](QObject* control, const QString& onClick) {
                if (qobject_cast<QPushButton*>(control))
                    RunGuarded([&] { NewHtmlOutputObjectClick(onClick); });
            });
}

PageSnapshot TfrmMain::ShowGeneratedPage(const GeneratedPage& generated)
{
    PageSnapshot page = Snapshot();
    page.wikiId = generated.wikiId;
    page.title = generated.title;
    page.text = generated.text;
    ShowSnapshot(page);
    StoredText.reset();  // nothing stored to edit
    for (int i = 0; i < int(generated.panels.size()); ++i)
        if (const std::optional<QString>& panel = generated.panels[std::size_t(i)])
            StatusBar1->setPanelText(kFirstStampPanel + i, *panel);
    ComposePage(page);
    if (generated.recordLimit > 0)
        BrowseHistory.RecordUnlessInView(generated.wikiId, generated.recordLimit);
    return page;
}

// --- the wiki search --------------------------------------------------------

void TfrmMain::btnSearchClick()
{
    const std::optional<QString> text = SearchRequestText(txtSearch->text());
    if (!text)
        return;
    if (const std::optional<GeneratedPage> results = WikiSearch(*Database, *text, SearchContents)) {
        ShowGeneratedPage(*results);
        return;
    }
    ShowMessage(NoSearchResultsMessage(*text));
    txtSearch->setFocus();
}

void TfrmMain::txtSearchKeyPress(QChar key)
{
    if (KeyStartsSearch(key, Action(Command::Search)->isEnabled()))
        btnSearchClick();
}

void TfrmMain::txtSearchChange()
{
    if (TypingFindsInPage(IncrementalSearch, Action(Command::Search)->isEnabled()))
        SearchAndHighlightText();
}

void TfrmMain::SearchAndHighlightText()
{
    const QString text = txtSearch->text();
    if (HighlightStepFor(text) == HighlightStep::FindText)
        FindInPage(PageViewer::FindFrom::SelectionStart);
    else
        ComposePage();  // also removes the selection
}

void TfrmMain::FindInPage(PageViewer::FindFrom from)
{
    const PageViewer::FindOutcome outcome = NewHtmlOutput->FindWrapping(txtSearch->text(), from);
    StatusBar1->setPanelText(kLinkPanel, outcome == PageViewer::FindOutcome::FoundFromTop
                                             ? QString::fromUtf8(kFindWrappedNotice)
                                             : QString());
}

void TfrmMain::mnuSearchOptionClick(Command option)
{
    for (std::size_t i = 0; i < kSearchOptionItems.size(); ++i) {
        if (kSearchOptionCommands[i] != option)
            continue;
        const SearchOptionItem& item = kSearchOptionItems[i];
        (item.incrementalPair ? IncrementalSearch : SearchContents) = item.value;
        // The action group moves the tick on a click; a call from code
        // must move it too.
        Action(option)->setChecked(true);
    }
}

// --- recent changes and the What's New log ---------------------------------

void TfrmMain::mnuRecentClick()
{
    if (const std::optional<GeneratedPage> changes = RecentChangesPage(*Database))
        ShowGeneratedPage(*changes);
    else
        ShowMessage(NoRecentChangesMessage());
}

void TfrmMain::NewHtmlOutputObjectClick(const QString& name)
{
    if (name != kAddNewEntryClick)
        return;
    // Today's entry when it exists; else a new page of that title. Nothing
    // is recorded in the browse history.
    const NewEntryStep step = AddNewEntryStep(*Database);
    if (step.action == NewEntryStep::Action::ShowEntry && RetrieveByWord(step.word))
        return;
    CreateNewTopic(step.word);
}

}  // namespace quorvel
