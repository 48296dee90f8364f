// The main window's drafts: while a page is edited or added, the editor's
// text goes into the wiki file a few seconds after the last change and
// whenever the window loses the focus; saving and cancelling remove it. At
// start a draft left by a program that ended mid-edit is offered again.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "store/StoreError.h"
#include "wiki/Drafts.h"
#include "wiki/PageDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace quorvel {

void TfrmMain::ConnectDrafts()
{
    draftTimer_ = new QTimer(this);
    draftTimer_->setSingleShot(true);
    draftTimer_->setInterval(kDraftDelayMilliseconds);
    connect(draftTimer_, &QTimer::timeout, this, [this] { WriteDraftNow(); });
    connect(memoRichEdit->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!IsEditing)
            return;  // a page loaded for viewing
        draftPending_ = true;
        draftTimer_->start();  // again from the last change
    });
}

void TfrmMain::WriteDraftNow()
{
    draftTimer_->stop();
    if (!IsEditing || !Database)
        return;
    const PageSnapshot page = Snapshot();
    Draft draft;
    draft.mode = PageModeOf(true, page.wikiId);
    draft.pageId = draft.mode == PageMode::Adding ? 0 : page.wikiId.toInt();
    draft.title = page.title;
    draft.text = page.text;
    draft.baseText = EditBaseText;
    draft.savedAt = QDateTime::currentDateTime();
    try {
        WriteDraft(*Database, draft);
        draftPending_ = false;
    } catch (const StoreError&) {
        // A file that cannot be written now (locked for a moment, read-only)
        // is tried again at the next change; the save itself reports why it
        // cannot write.
    }
}

void TfrmMain::DiscardDraft()
{
    draftTimer_->stop();
    draftPending_ = false;
    try {
        RemoveDraft(*Database);
    } catch (const StoreError&) {
        // Left behind, it is offered at the next start, where it can be
        // discarded: nothing is lost either way.
    }
}

void TfrmMain::RestoreDraftAtStart()
{
    // A wiki opened read-only is either held by the program the draft belongs
    // to, or cannot take the draft's save: it is left for a writing start.
    if (!ReadOnlyReason().isEmpty())
        return;
    const std::optional<Draft> draft = OfferDraft(*Database);
    if (!draft)
        return;
    if (draft->mode == PageMode::Adding) {
        CreateNewTopic(draft->title);
        PageSnapshot page = Snapshot();
        page.text = draft->text;
        ShowSnapshot(page);
    } else {
        // The page as it now stands, then the draft's text in its editor;
        // a page deleted meanwhile is edited under its id all the same, and
        // the save offers to write it again.
        RetrieveById(draft->pageId);
        PageSnapshot page = Snapshot();
        page.wikiId = QString::number(draft->pageId);
        page.title = draft->title;
        page.text = draft->text;
        EnterEditMode(page, PageMode::Editing);
        OriginalText = ToCrLf(draft->baseText.value_or(QString()));
        EditBaseText = draft->baseText;
    }
    memoRichEdit->setFocus();
}

}  // namespace quorvel
