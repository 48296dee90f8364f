// PageViewer: the page viewer (object name NewHtmlOutput), a QTextBrowser that loads a composed HTML
// document from memory and reports what the user does with it as events the
// main window handles: a link clicked (with the target exactly as the href
// attribute holds it), the pointer moving onto or off a link, a click on a
// form control inside the page, and a key released. Relative file names
// (the logo) resolve against a base folder. QTextBrowser draws no form
// controls, so button inputs are shown as real push buttons laid over
// placeholders in the text. Links to pages that do not exist are drawn red.
// The viewer wires its events to files of one job each: ViewerHtml rewrites
// the page's HTML before it is read, PageImports reads large pages in
// behind their first screen, FormOverlay keeps the push buttons and
// LinkHover finds the link under the pointer.
#pragma once

#include "app/FormOverlay.h"
#include "app/PageImports.h"

#include <QByteArray>
#include <QString>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTextDocument;

namespace quorvel {

class PageViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // Replaces the shown document with `utf8`, an HTML document in UTF-8.
    // A large document shows its first screen at once and the whole of it
    // once it is read in on another thread; the window stays responsive
    // meanwhile.
    // Links for which `isMissingPage` answers true (given the href as a
    // click reports it) are drawn as leading to a page that does not exist.
    // A large document's first screen is checked with `isMissingPage`; the
    // rest of its links are checked on the thread that reads it in, by a
    // check `behindCheck` makes there (one that uses nothing of this
    // thread's). Without `behindCheck` the whole document is checked first.
    using LinkCheck = std::function<bool(const QString& href)>;
    using LinkCheckMaker = std::function<LinkCheck()>;
    void LoadFromBuffer(const QByteArray& utf8, const LinkCheck& isMissingPage = {},
                        const LinkCheckMaker& behindCheck = {});

    // True while a large document is still being read in.
    bool IsLoading() const { return imports_.IsLoading(); }
    // Waits for a document being read in and shows it whole, keeping the
    // caret, the selection and the scroll position. Everything that needs
    // the whole page (find, print, in-page anchors) calls this first.
    void FinishLoading();

    // True while an import thread runs, for the shown page or an earlier
    // one whose result will be dropped.
    bool HasImportsRunning() const { return imports_.AnyRunning(); }

    // Documents longer than this many first screens are read in on another
    // thread behind their first screen. The first screen is at least
    // kFirstScreenChars characters of HTML, more when the view shows more.
    static constexpr qsizetype kScreensReadInBehind = 4;
    static constexpr qsizetype kFirstScreenChars = 16 * 1024;
    // Fixes the first screen's size (0: from the view's size).
    void SetFirstScreenChars(qsizetype chars) { firstScreenChars_ = chars; }

    // The folder relative file names in documents resolve against.
    void SetServerRoot(const QString& folder);
    const QString& ServerRoot() const { return serverRoot_; }

    // The viewer's own history limit; kept for the window's settings, the
    // viewer records no history of its own (documents come from memory).
    void SetHistoryLimit(int limit) { historyLimit_ = limit; }
    int HistoryLimit() const { return historyLimit_; }

    // Finds `text` forward from the caret (after the current selection),
    // ignoring case unless `matchCase`, without wrapping around. On a match
    // selects it, scrolls it into view and returns true; otherwise leaves
    // the selection as it was and returns false.
    bool FindForward(const QString& text, bool matchCase = false);

    // The find of the search box, ignoring case. FromSelectionStart (typing
    // in the box) searches from where the current match begins, so a
    // growing text extends the match where it stands; AfterSelection (F3)
    // searches on after it. With no match from there on, the search goes
    // round once from the top of the page. Selects and scrolls to a match.
    enum class FindFrom { SelectionStart, AfterSelection };
    enum class FindOutcome { NotFound, Found, FoundFromTop };
    FindOutcome FindWrapping(const QString& text, FindFrom from);

    // Selects the first occurrence of `text` in a page just loaded. While
    // the page is still read in, an occurrence on its first screen is
    // selected at once; otherwise the find waits for the whole page, so
    // the first screen is not held up by it.
    void FindFirstOnceLoaded(const QString& text);

    // The selected text, line breaks as CR LF.
    QString SelectedText() const;

    // A copy of the shown document prepared for printing: all text black,
    // form controls drawn as pictures. Owned by the caller.
    std::unique_ptr<QTextDocument> PrintableDocument();

    // Margins of a printed page on all four sides.
    static constexpr double kPrintMarginMillimetres = 20.0;

    // The push buttons laid over the document, in document order.
    std::vector<QPushButton*> FormControls() const { return forms_.Buttons(); }

    // The link under the pointer, as last reported.
    const QString& HoveredLink() const { return hovered_; }

signals:
    // A link was activated. `target` is the href attribute's text with
    // entities decoded. A handler may set *handled; otherwise the viewer
    // scrolls to an in-page anchor ("#id") afterwards.
    void HotSpotClick(const QString& target, bool* handled);
    // The pointer moved onto a link (its target) or off it (empty).
    void HotSpotCovered(const QString& target);
    // A form control inside the page was clicked; `onClick` is the value of
    // its OnClick attribute.
    void ObjectClick(QObject* control, const QString& onClick);
    // A key was released while the viewer had the focus.
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    void ActivateAnchor(const QUrl& url);
    bool CanShowPicture(const QString& source) const;
    qsizetype FirstScreenChars() const;
    void LayOutToTheEnd();
    void SetHovered(const QString& target, const QPoint& viewportPos);
    void HighlightAnchorAt(const QString& target, const QPoint& viewportPos);

    QString serverRoot_;
    int historyLimit_ = 0;
    QString hovered_;
    QString releasedAnchor_;
    bool inMouseRelease_ = false;
    FormOverlay forms_;
    PageImports imports_;
    // FindFirstOnceLoaded's text, waiting for the whole page.
    QString pendingFind_;
    qsizetype firstScreenChars_ = 0;
};

}  // namespace quorvel
