// The progress box of long work on the window's thread: nothing for the
// first half second, then a modal box with the work's text, a busy bar and
// a Cancel button. Between steps of the work it lets the window redraw.
#pragma once

#include "interaction/Prompter.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;

namespace quorvel {

// Milliseconds of work before the box appears.
constexpr int kProgressShowAfterMs = 500;
// Milliseconds between two redraws of the window while the work runs.
constexpr int kProgressRedrawMs = 40;

class ProgressDialogBox : public ProgressBox {
public:
    explicit ProgressDialogBox(ProgressRequest request);
    ~ProgressDialogBox() override;
    bool keepGoing() override;

private:
    ProgressRequest request_;
    QElapsedTimer started_;
    qint64 lastRedraw_ = 0;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace quorvel
