#include "app/PageViewer.h"

#include "app/FirstScreen.h"
#include "app/FormOverlay.h"
#include "app/LinkHover.h"
#include "app/ListMargins.h"
#include "app/PageImports.h"
#include "app/PictureFiles.h"
#include "app/ViewerHtml.h"
#include "wiki/MissingPages.h"
#include "dialogs/DocumentPrinting.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

const QColor kHoverColour(0, 128, 128);  // teal

}  // namespace

PageViewer::PageViewer(QWidget* parent)
    : QTextBrowser(parent),
      forms_(viewport(), [this](QPushButton* button, const QString& onClick) {
          emit ObjectClick(button, onClick);
      })
{
    // Every link goes to the window's handler; the viewer navigates nowhere
    // by itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    const QFont font(QStringLiteral("Arial"), 10);
    setFont(font);
    document()->setDefaultFont(font);
    document()->setDefaultStyleSheet(
        QStringLiteral("pre, tt, code, kbd, samp {font-family: \"Courier New\";}"));
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &QTextBrowser::anchorClicked, this, &PageViewer::ActivateAnchor);
}

// The import threads report to this viewer: imports_ waits for them.
PageViewer::~PageViewer() = default;

void PageViewer::SetServerRoot(const QString& folder)
{
    serverRoot_ = folder;
    setSearchPaths({folder});
}

void PageViewer::LoadFromBuffer(const QByteArray& utf8, const LinkCheck& isMissingPage,
                                const LinkCheckMaker& behindCheck)
{
    if (!hovered_.isEmpty()) {
        hovered_.clear();
        emit HotSpotCovered(QString());
    }
    setExtraSelections({});
    forms_.Clear();
    pendingFind_.clear();
    imports_.Abandon();

    // Links are marked last: the other rewrites touch no link tag, so a
    // first screen can be cut before its links are checked.
    QString html = forms_.ReplaceButtons(ShowAltTextOfMissingPictures(
        DropLineEndAfterPre(QString::fromUtf8(utf8)),
        [this](const QString& source) { return CanShowPicture(source); }));
    // A page of a few screens is read in at once: reading it twice (first
    // screen, then whole) would cost more than it saves. Most pages are
    // below even the smallest first screen's share: the view is measured
    // only for larger ones.
    QString firstScreen;
    const qsizetype smallest = firstScreenChars_ > 0 ? firstScreenChars_ : kFirstScreenChars;
    if (html.size() > kScreensReadInBehind * smallest) {
        const qsizetype firstScreenChars = FirstScreenChars();
        if (html.size() > kScreensReadInBehind * firstScreenChars)
            firstScreen = FirstScreenOf(html, firstScreenChars);
    }
    // A long listing has hundreds of links: only the first screen's wait
    // for their lookups when the rest can be checked behind.
    DocumentImport::HtmlRewrite markBehind;
    if (isMissingPage && !firstScreen.isEmpty() && behindCheck) {
        firstScreen = MarkMissingPageLinks(firstScreen, isMissingPage, MissingPageLinkHint);
        markBehind = [behindCheck](const QString& whole) {
            return MarkMissingPageLinks(whole, behindCheck(), MissingPageLinkHint);
        };
    } else if (isMissingPage) {
        html = MarkMissingPageLinks(html, isMissingPage, MissingPageLinkHint);
        if (!firstScreen.isEmpty())
            firstScreen = FirstScreenOf(html, FirstScreenChars());
    }
    document()->setResourceProvider(PictureProvider(serverRoot_, FormOverlay::kScheme));
    setHtml(firstScreen.isEmpty() ? html : firstScreen);
    MoveListEndMarginsBelowNestedLists(*document());
    if (!firstScreen.isEmpty()) {
        const DocumentDefaults defaults{document()->defaultFont(), document()->defaultStyleSheet(),
                                        document()->defaultTextOption(), serverRoot_,
                                        FormOverlay::kScheme};
        imports_.Start(html, defaults, this, [this] { FinishLoading(); }, std::move(markBehind));
    }
    forms_.Locate(*document());
    forms_.Place(*this);
}

qsizetype PageViewer::FirstScreenChars() const
{
    if (firstScreenChars_ > 0)
        return firstScreenChars_;
    // Twice the characters of text the view holds in the default font: the
    // HTML around them takes room too.
    const QFontMetricsF metrics(document()->defaultFont());
    const qreal columns = viewport()->width() / metrics.averageCharWidth();
    const qreal lines = viewport()->height() / metrics.lineSpacing();
    return std::max(kFirstScreenChars, qsizetype(2 * columns * lines));
}

void PageViewer::LayOutToTheEnd()
{
    // A large document is laid out in steps after it is shown, and the
    // scroll range follows at the next turn of the event loop: both now.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->blockBoundingRect(document()->lastBlock());
    emit layout->documentSizeChanged(layout->documentSize());
}

void PageViewer::FinishLoading()
{
    std::unique_ptr<QTextDocument> whole = imports_.Take();
    if (!whole)
        return;

    // The first screen is the start of the whole document: positions and
    // the layout of what has been seen stay valid.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const int scroll = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    QTextDocument* const shown = document();
    const int shownEnd = shown->characterCount() - 1;
    // The viewer's own first document goes with the swap; one read in for
    // an earlier page is this viewer's to delete.
    const bool deleteShown = shown->parent() == this;

    setExtraSelections({});
    whole->setParent(this);  // pictures are loaded through the viewer
    setDocument(whole.release());
    if (deleteShown)
        delete shown;

    QTextCursor restored(document());
    restored.setPosition(std::min(anchor, shownEnd));
    restored.setPosition(std::min(position, shownEnd), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    // Lay out as far as the first screen reached, so the scroll position
    // is within range again.
    document()->documentLayout()->blockBoundingRect(document()->findBlock(shownEnd));
    verticalScrollBar()->setValue(scroll);
    horizontalScrollBar()->setValue(across);
    forms_.Locate(*document());
    forms_.Place(*this);
    if (!pendingFind_.isEmpty())
        FindForward(std::exchange(pendingFind_, QString()));
}

bool PageViewer::CanShowPicture(const QString& source) const
{
    return IsPictureFile(PictureFilePath(source, serverRoot_));
}

QVariant PageViewer::loadResource(int type, const QUrl& name)
{
    if (FormOverlay::IsPlaceholder(name))
        return forms_.Picture(name);
    // Never QTextBrowser's own loading: it reads any file whole.
    (void)type;
    return QVariant::fromValue(
        LoadPictureFile(PictureFilePath(name.toString(QUrl::FullyEncoded), serverRoot_)));
}

void PageViewer::ActivateAnchor(const QUrl& url)
{
    // QUrl re-encodes the target; the raw href comes from the text itself:
    // the anchor under the released mouse button, or the anchor the
    // keyboard selected.
    QString target = inMouseRelease_ ? releasedAnchor_ : textCursor().charFormat().anchorHref();
    if (target.isEmpty())
        target = url.toString(QUrl::FullyDecoded);
    // Only an in-page anchor needs the whole page; a link elsewhere drops
    // the page being read in without waiting for it.
    bool handled = false;
    emit HotSpotClick(target, &handled);
    if (!handled && target.startsWith(u'#')) {
        FinishLoading();
        scrollToAnchor(target.mid(1));
    }
}

void PageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    releasedAnchor_ = anchorAt(event->position().toPoint());
    inMouseRelease_ = true;
    QTextBrowser::mouseReleaseEvent(event);
    inMouseRelease_ = false;
}

void PageViewer::mouseMoveEvent(QMouseEvent* event)
{
    QTextBrowser::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    SetHovered(anchorAt(pos), pos);
}

void PageViewer::leaveEvent(QEvent* event)
{
    SetHovered(QString(), QPoint());
    QTextBrowser::leaveEvent(event);
}

void PageViewer::SetHovered(const QString& target, const QPoint& viewportPos)
{
    if (target == hovered_)
        return;
    hovered_ = target;
    HighlightAnchorAt(target, viewportPos);
    emit HotSpotCovered(target);
}

void PageViewer::HighlightAnchorAt(const QString& target, const QPoint& viewportPos)
{
    if (target.isEmpty()) {
        setExtraSelections({});
        return;
    }
    // The run of fragments of this link around the pointer turns teal.
    const std::optional<TextRun> run =
        LinkRunAround(*document(), cursorForPosition(viewportPos).position(), target);
    if (!run) {
        setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(run->start);
    selection.cursor.setPosition(run->end, QTextCursor::KeepAnchor);
    selection.format.setForeground(kHoverColour);
    setExtraSelections({selection});
}

void PageViewer::keyPressEvent(QKeyEvent* event)
{
    // Select all (and copy after it) takes the whole page, and the end of
    // the page is the end of the whole of it, laid out to its last line.
    const bool toTheEnd = event == QKeySequence::MoveToEndOfDocument ||
                          event == QKeySequence::SelectEndOfDocument || event->key() == Qt::Key_End;
    if (event == QKeySequence::SelectAll || toTheEnd)
        FinishLoading();
    if (toTheEnd)
        LayOutToTheEnd();
    QTextBrowser::keyPressEvent(event);
}

void PageViewer::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats presses, but it is released once.
    if (!event->isAutoRepeat())
        emit KeyUp(event->key(), event->modifiers());
    QTextBrowser::keyReleaseEvent(event);
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    forms_.Place(*this);
}

void PageViewer::scrollContentsBy(int dx, int dy)
{
    QTextBrowser::scrollContentsBy(dx, dy);
    forms_.Place(*this);
}

void PageViewer::showEvent(QShowEvent* event)
{
    QTextBrowser::showEvent(event);
    forms_.Place(*this);
}

bool PageViewer::FindForward(const QString& text, bool matchCase)
{
    if (text.isEmpty())
        return false;
    FinishLoading();
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    const QTextCursor found = document()->find(text, textCursor(), flags);
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

PageViewer::FindOutcome PageViewer::FindWrapping(const QString& text, FindFrom from)
{
    if (text.isEmpty())
        return FindOutcome::NotFound;
    FinishLoading();
    QTextCursor start = textCursor();
    if (from == FindFrom::SelectionStart)
        start.setPosition(start.selectionStart());
    QTextCursor found = document()->find(text, start);
    FindOutcome outcome = FindOutcome::Found;
    if (found.isNull()) {
        found = document()->find(text, 0);
        outcome = FindOutcome::FoundFromTop;
    }
    if (found.isNull())
        return FindOutcome::NotFound;
    setTextCursor(found);
    ensureCursorVisible();
    return outcome;
}

void PageViewer::FindFirstOnceLoaded(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!imports_.IsLoading()) {
        FindForward(text);
        return;
    }
    // The first screen is the start of the whole page: a match there is
    // the first one of the whole page too.
    const QTextCursor found = document()->find(text, textCursor());
    if (!found.isNull()) {
        setTextCursor(found);
        ensureCursorVisible();
        return;
    }
    pendingFind_ = text;
}

QString PageViewer::SelectedText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::Nbsp, u' ');
    return text;
}

std::unique_ptr<QTextDocument> PageViewer::PrintableDocument()
{
    FinishLoading();
    std::unique_ptr<QTextDocument> copy(document()->clone());
    // The copy has no viewer to load pictures through.
    CopyPictures(*document(), *copy);
    // Monochrome: every character in black.
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    all.mergeCharFormat(black);
    return copy;
}

}  // namespace quorvel
