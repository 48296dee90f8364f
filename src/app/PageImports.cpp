/*
 * Keeps one current import and a list of abandoned ones. Start moves the current one aside and
 * starts a new one tagged with a fresh generation. Each import's report prunes the finished
 * abandoned ones and calls whenDone only for the current generation. Take hands over the current
 * one's document.
 */
#include "app/PageImports.h"

#include <QTextDocument>

#include <algorithm>

namespace quorvel {

PageImports::~PageImports()
{
    current_.reset();
    abandoned_.clear();
}

void PageImports::Start(const QString& html, const DocumentDefaults& defaults, QObject* receiver,
                        std::function<void()> whenDone, DocumentImport::HtmlRewrite finishHtml)
{
    Abandon();
    const quint64 generation = ++generation_;
    current_ = std::make_unique<DocumentImport>(
        html, defaults, receiver,
        [this, generation, whenDone = std::move(whenDone)] {
            ForgetFinished();
            // E.g. one Start tags import 1 and a second tags import 2; when 1 reports, 1 != 2, so
            // its whenDone is skipped. After Take, current_ is null, so a late report is skipped
            // too.
            if (generation == generation_ && current_)
                whenDone();
        },
        std::move(finishHtml));
}

void PageImports::Abandon()
{
    // The import is moved aside rather than destroyed; ForgetFinished drops it once it is Done.
    if (current_)
        abandoned_.push_back(std::move(current_));
    ForgetFinished();
}

bool PageImports::AnyRunning() const
{
    return (current_ && !current_->Done()) ||
           std::any_of(abandoned_.begin(), abandoned_.end(),
                       [](const auto& abandoned) { return !abandoned->Done(); });
}

std::unique_ptr<QTextDocument> PageImports::Take()
{
    if (!current_)
        return nullptr;
    std::unique_ptr<QTextDocument> whole = current_->Take();
    current_.reset();
    return whole;
}

void PageImports::ForgetFinished()
{
    std::erase_if(abandoned_, [](const auto& abandoned) { return abandoned->Done(); });
}

}  // namespace quorvel
