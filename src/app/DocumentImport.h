// DocumentImport: builds a rich-text document from HTML on a thread of its
// own, so that the window stays responsive while a large page is read in.
// The document is built exactly as the viewer builds a small one (same
// default font and style sheet, same fix-up of list margins) and is handed
// to the thread that started the import once it is done.
#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <thread>

class QObject;
class QTextDocument;

namespace quorvel {

// What a document takes from the viewer it is shown in.
struct DocumentDefaults {
    QFont font;
    QString styleSheet;
    QTextOption textOption;
    QString pictureFolder;   // relative picture names resolve against it
    QString viewerScheme;    // names the viewer itself answers (its form controls)
};

// Builds `html` into a new document with `defaults`, the way the viewer
// builds every page.
void BuildDocument(QTextDocument& document, const QString& html, const DocumentDefaults& defaults);

class DocumentImport {
public:
    // Starts building `html`; once it is built, `done` is called on
    // `receiver`'s thread through its event loop (also for an import the
    // receiver has since dropped or taken: it tells which it still wants).
    // `finishHtml`, when given, rewrites `html` on the import's thread
    // before it is read in (work the first screen need not wait for).
    using HtmlRewrite = std::function<QString(const QString& html)>;
    DocumentImport(const QString& html, const DocumentDefaults& defaults, QObject* receiver,
                   std::function<void()> done, HtmlRewrite finishHtml = {});
    // Waits for an unfinished import: the thread may not outlive it.
    ~DocumentImport();

    DocumentImport(const DocumentImport&) = delete;
    DocumentImport& operator=(const DocumentImport&) = delete;

    // Waits until the document is built and returns it, now living on the
    // calling thread (the one that started the import). Null after the
    // first call.
    std::unique_ptr<QTextDocument> Take();

    // True once the document is built (Take will not wait).
    bool Done() const;

private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace quorvel
