// The Prompter the program uses: real Qt dialogs. main() installs it.
#pragma once

#include "interaction/Prompter.h"

#include <chrono>
#include <functional>
#include <memory>

class QPrinter;

namespace quorvel {

class QtPrompter : public Prompter {
public:
    // Shows the print dialog for `printer` (the kept range already set on
    // it) with the page limits of `range`; true when the user chose to print.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, const PrintRange& range)>;

    QtPrompter();
    ~QtPrompter() override;

    MessageButton showMessage(const MessageBoxRequest& box) override;
    bool inputBox(const QString& caption, const QString& prompt, QString& value,
                  int maxLength) override;
    FolderChoice chooseFolder(const QString& caption, const QString& startFolder) override;
    bool print(const PrintRequest& request) override;
    OpenTargetResult openTarget(const QString& target) override;
    bool inputBoxWithCompletions(const QString& caption, const QString& prompt, QString& value, int maxLength,
                                 const InputCompletions& complete) override;
    std::unique_ptr<ProgressBox> startProgress(const ProgressRequest& request) override;

    // How long one second of a message box countdown lasts.
    void setCountdownSecond(std::chrono::milliseconds length) { countdownSecond_ = length; }
    // Replaces the print dialog (tests choose a PDF file instead).
    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
    // The printer kept between uses: the chosen printer, output file and
    // options stay for the next print.
    QPrinter& printer();

private:
    std::chrono::milliseconds countdownSecond_ = std::chrono::seconds(1);
    PrintDialogRunner printDialog_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace quorvel
