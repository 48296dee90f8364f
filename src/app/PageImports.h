// The large pages the viewer reads in behind their first screen: the one
// being read in for the page in view, and those abandoned for a later page,
// whose threads are left to end (a thread cannot be stopped midway) and are
// forgotten once they have.
#pragma once

#include "app/DocumentImport.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QTextDocument;

namespace quorvel {

class PageImports {
public:
    // Waits for every import still running: their threads may not outlive
    // the viewer they report to.
    ~PageImports();

    // Starts reading `html` in for the page now shown, abandoning the one
    // before. Once it is read in, `whenDone` is called on `receiver`'s
    // thread, unless the import was abandoned or taken meanwhile.
    // `finishHtml` (if any) rewrites `html` on the import's thread first.
    void Start(const QString& html, const DocumentDefaults& defaults, QObject* receiver,
               std::function<void()> whenDone, DocumentImport::HtmlRewrite finishHtml = {});
    // Abandons the import of the page shown, if any.
    void Abandon();

    // True while the page shown is being read in (until Take).
    bool IsLoading() const { return current_ != nullptr; }
    // True while any import thread runs, the page shown's or an abandoned
    // one's.
    bool AnyRunning() const;
    // Waits for the page shown and returns its whole document; null when
    // none is being read in.
    std::unique_ptr<QTextDocument> Take();

private:
    void ForgetFinished();

    std::unique_ptr<DocumentImport> current_;
    std::vector<std::unique_ptr<DocumentImport>> abandoned_;
    // Tells the import of the page shown from abandoned ones when they
    // report.
    quint64 generation_ = 0;
};

}  // namespace quorvel
