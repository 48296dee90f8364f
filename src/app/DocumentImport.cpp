#include "app/DocumentImport.h"

#include "app/ListMargins.h"
#include "app/PictureFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QMetaObject>
#include <QTextDocument>
#include <QThread>

#include <atomic>

namespace quorvel {

void BuildDocument(QTextDocument& document, const QString& html, const DocumentDefaults& defaults)
{
    document.setDefaultFont(defaults.font);
    document.setDefaultStyleSheet(defaults.styleSheet);
    document.setDefaultTextOption(defaults.textOption);
    document.setResourceProvider(PictureProvider(defaults.pictureFolder, defaults.viewerScheme));
    // A layout that lays nothing out (a null page size), made before the
    // text goes in: the document is laid out once, when it is shown at its
    // width, not also on creation of its layout (a table costs seconds).
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout();
    document.setHtml(html);
    MoveListEndMarginsBelowNestedLists(document);
}

struct DocumentImport::Shared {
    std::unique_ptr<QTextDocument> document;
    std::atomic<bool> done{false};
};

DocumentImport::DocumentImport(const QString& html, const DocumentDefaults& defaults,
                               QObject* receiver, std::function<void()> done, HtmlRewrite finishHtml)
    : shared_(std::make_shared<Shared>())
{
    QThread* const home = QThread::currentThread();
    // The receiver outlives the thread: whoever owns an import destroys it
    // (waiting for the thread) before the receiver is gone.
    thread_ = std::thread([shared = shared_, html, defaults, home, receiver, done = std::move(done),
                           finishHtml = std::move(finishHtml)] {
        auto document = std::make_unique<QTextDocument>();
        BuildDocument(*document, finishHtml ? finishHtml(html) : html, defaults);
        // Objects move between threads only from the thread they live in.
        document->moveToThread(home);
        shared->document = std::move(document);
        shared->done = true;
        QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
    });
}

DocumentImport::~DocumentImport()
{
    if (thread_.joinable())
        thread_.join();
}

std::unique_ptr<QTextDocument> DocumentImport::Take()
{
    if (thread_.joinable())
        thread_.join();
    return std::move(shared_->document);
}

bool DocumentImport::Done() const
{
    return shared_->done;
}

}  // namespace quorvel
