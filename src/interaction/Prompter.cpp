/*
 * Implements the non-virtual part of the prompting layer. It covers the default and cancel rules
 * for message boxes, the clamp on input length and one global pointer to the installed prompter.
 * It also gives two fallbacks: completions that reduce to the plain input box, and a progress box
 * that never cancels.
 */
#include "interaction/Prompter.h"


namespace quorvel {

MessageButton MessageBoxRequest::effectiveDefault() const
{
    // An explicit default wins. Otherwise an OK box defaults to Ok and a Yes/No box to Yes.
    if (defaultButton)
        return *defaultButton;
    return buttons == MessageButtons::Ok ? MessageButton::Ok : MessageButton::Yes;
}

MessageButton MessageBoxRequest::effectiveCancel() const
{
    // Same pattern: an explicit cancel wins, else Ok for an OK box and No for a Yes/No box.
    if (cancelButton)
        return *cancelButton;
    return buttons == MessageButtons::Ok ? MessageButton::Ok : MessageButton::No;
}

namespace {

Prompter* installedPrompter = nullptr;

}  // namespace

int EffectiveInputMaxLength(int maxLength)
{
    // Examples: 0 → 255, -5 → 255, 300 → 255, 40 → 40.
    if (maxLength <= 0 || maxLength > kInputBoxMaxLengthLimit)
        return kInputBoxMaxLengthLimit;
    return maxLength;
}

Prompter& CurrentPrompter()
{
    if (!installedPrompter)
        throw NoPrompterInstalled();
    return *installedPrompter;
}

bool HasPrompter()
{
    return installedPrompter != nullptr;
}

Prompter* InstallPrompter(Prompter* prompter)
{
    // The previous pointer is returned so ScopedPrompter can put it back.
    Prompter* previous = installedPrompter;
    installedPrompter = prompter;
    return previous;
}

namespace {

class SilentProgress : public ProgressBox {
public:
    bool keepGoing() override { return true; }
};

}  // namespace

bool Prompter::inputBoxWithCompletions(const QString& caption, const QString& prompt, QString& value,
                                       int maxLength, const InputCompletions&)
{
    return inputBox(caption, prompt, value, maxLength);
}

std::unique_ptr<ProgressBox> Prompter::startProgress(const ProgressRequest&)
{
    return std::make_unique<SilentProgress>();
}

MessageButton ShowMessage(const MessageBoxRequest& box)
{
    return CurrentPrompter().showMessage(box);
}

bool InputBox(const QString& caption, const QString& prompt, QString& value, int maxLength)
{
    return CurrentPrompter().inputBox(caption, prompt, value, maxLength);
}

}  // namespace quorvel
