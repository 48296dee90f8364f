// The boxes and texts of a wiki that this program may not change: held by
// another program, or a file or folder that cannot be written.
#pragma once

#include "interaction/Prompter.h"
#include "store/WikiLock.h"
#include "store/WriteAccess.h"

#include <QString>

namespace quorvel {

// Another Quorvel holds the wiki for writing (and could not be asked to
// come to the front): names it and asks whether to open the wiki
// read-only. Caption "Wiki in use", confirmation, Yes and No, Yes the
// default, No the cancel button, no countdown.
MessageBoxRequest WikiInUseQuestion(const QString& folder, const WikiLockHolder& holder);

// Why the wiki is read-only, as the status bar's tip and the box say it.
QString ReadOnlyBecauseHeld(const WikiLockHolder& holder);
QString ReadOnlyBecause(WriteProblem problem, const QString& databasePath);

// The first attempt to change a read-only wiki. Caption "Read-only wiki",
// warning, OK, 10 s countdown.
MessageBoxRequest ReadOnlyWikiMessage(const QString& reason);

// The text of the status-bar panel shown while the wiki is read-only.
QString ReadOnlyPanelText();

}  // namespace quorvel
