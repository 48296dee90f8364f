/*
 * Implements the scripted test Prompter. Each request is appended to its record vector. Each
 * request kind except progress then takes its answer from the front of the matching queue. When
 * that queue is empty, a fixed fallback is returned instead. Progress boxes keep no queue: every
 * box shares the prompter's single step counter and reports cancel once the counter passes the
 * scripted limit.
 */
#include "support/ScriptedPrompter.h"

#include "interaction/Prompter.h"

#include <QTextDocument>

namespace quorvel {

namespace {

// Moves the front value out before pop_front destroys the slot. An empty queue returns the
// fallback and leaves the queue untouched.
template <class T>
T TakeFront(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

MessageButton ScriptedPrompter::showMessage(const MessageBoxRequest& box)
{
    messages.push_back(box);
    return TakeFront(messageAnswers, box.effectiveDefault());
}

bool ScriptedPrompter::inputBox(const QString& caption, const QString& prompt, QString& value,
                                int maxLength)
{
    inputs.push_back({caption, prompt, value, maxLength});
    // With no scripted answer the box counts as cancelled, and `value` keeps the starting text it
    // came in with.
    if (inputAnswers.empty())
        return false;
    // A nullopt entry scripts a Cancel: the entry is still consumed, but `value` stays unchanged.
    const bool accepted = inputAnswers.front().has_value();
    if (accepted)  // the edit box refuses what goes beyond its limit
        value = inputAnswers.front()->left(EffectiveInputMaxLength(maxLength));
    inputAnswers.pop_front();
    return accepted;
}

FolderChoice ScriptedPrompter::chooseFolder(const QString& caption, const QString& startFolder)
{
    folders.push_back({caption, startFolder});
    return TakeFront(folderAnswers, FolderChoice::Cancelled());
}

bool ScriptedPrompter::print(const PrintRequest& request)
{
    // The text is captured now, so later edits to the document do not change the record; a null
    // document is recorded as empty text.
    PrintCall call{request.title, request.document ? request.document->toPlainText() : QString(),
                   std::nullopt};
    if (request.range)
        call.range = *request.range;
    prints.push_back(std::move(call));
    return TakeFront(printAnswers, false);
}

OpenTargetResult ScriptedPrompter::openTarget(const QString& target)
{
    openedTargets.push_back(target);
    return {TakeFront(openAnswers, kOpenSucceeded)};
}

}  // namespace quorvel

namespace quorvel {

namespace {

class ScriptedProgress : public ProgressBox {
public:
    explicit ScriptedProgress(ScriptedPrompter& prompter) : prompter_(prompter) {}
    bool keepGoing() override
    {
        ++prompter_.progressSteps;
        // The counter is shared by all boxes and is raised before the check. With a limit of 2,
        // calls 1 and 2 return true and call 3 returns false; a negative limit never cancels.
        return prompter_.cancelProgressAfterSteps < 0
               || prompter_.progressSteps <= prompter_.cancelProgressAfterSteps;
    }

private:
    ScriptedPrompter& prompter_;
};

}  // namespace

std::unique_ptr<ProgressBox> ScriptedPrompter::startProgress(const ProgressRequest& request)
{
    progresses.push_back(request);
    // The box keeps a reference to this prompter, so the prompter must outlive every box it hands
    // out.
    return std::make_unique<ScriptedProgress>(*this);
}

}  // namespace quorvel
