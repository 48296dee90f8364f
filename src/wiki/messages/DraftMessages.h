// The boxes of a draft left by a program that ended while a page was being
// edited: the offer at start and the check before it is thrown away.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// "Unsaved draft": the page's title and when the draft was written;
// confirmation, Yes (restore; the default and the cancel button) and No
// (discard), no countdown.
MessageBoxRequest DraftFoundQuestion(const QString& title, const QString& savedAt);

// "Discard draft": confirmation, Yes and No, No the default and the cancel
// button, no countdown.
MessageBoxRequest DiscardDraftQuestion(const QString& title);

}  // namespace quorvel
