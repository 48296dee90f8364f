// The prompter of the benchmarks that run the main window: every box is
// answered at once with its default button, so no measurement waits for a
// person; the other prompts are declined.
#pragma once

#include "interaction/Prompter.h"

class InstantPrompter : public quorvel::Prompter {
public:
    quorvel::MessageButton showMessage(const quorvel::MessageBoxRequest& box) override
    {
        return box.effectiveDefault();
    }
    bool inputBox(const QString&, const QString&, QString&, int) override { return false; }
    quorvel::FolderChoice chooseFolder(const QString&, const QString&) override
    {
        return quorvel::FolderChoice::Cancelled();
    }
    bool print(const quorvel::PrintRequest&) override { return false; }
    quorvel::OpenTargetResult openTarget(const QString&) override { return {}; }
};
