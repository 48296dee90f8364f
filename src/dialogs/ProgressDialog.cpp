#include "dialogs/ProgressDialog.h"

#include <QApplication>
#include <QProgressDialog>

namespace quorvel {

ProgressDialogBox::ProgressDialogBox(ProgressRequest request) : request_(std::move(request))
{
    started_.start();
}

ProgressDialogBox::~ProgressDialogBox() = default;

bool ProgressDialogBox::keepGoing()
{
    const qint64 now = started_.elapsed();
    if (now - lastRedraw_ < kProgressRedrawMs)
        return !(dialog_ && dialog_->wasCanceled());
    lastRedraw_ = now;
    if (!dialog_ && now >= kProgressShowAfterMs) {
        dialog_ = std::make_unique<QProgressDialog>(request_.text, QStringLiteral("Cancel"), 0, 0,
                                                    QApplication::activeWindow());
        dialog_->setWindowTitle(request_.caption);
        dialog_->setAccessibleName(request_.caption);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->show();
    }
    // Paints, answers the window manager, and takes the Cancel click; the
    // modal box keeps every other command of the window out meanwhile.
    // Before the box is up, clicks and keys wait until the work is done:
    // a command run in the middle of it would meet a file half rewritten.
    QApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !(dialog_ && dialog_->wasCanceled());
}

}  // namespace quorvel
