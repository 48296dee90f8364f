// The message box of a failed start: the wiki folder cannot be used.
#pragma once

#include "interaction/Prompter.h"

namespace quorvel {

// `error` names the folder and the reason (PrepareWikiFolder's text). Closes
// by itself, so a start without anyone watching still ends.
MessageBoxRequest WikiFolderErrorMessage(const QString& error);

}  // namespace quorvel
