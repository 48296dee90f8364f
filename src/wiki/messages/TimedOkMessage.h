// The common shape of the program's notices: one OK button that also
// closes the box when its countdown runs out.
#pragma once

#include "dialogs/Prompter.h"
#include "wiki/messages/MessageCountdown.h"

#include <QString>

namespace quorvel {

inline MessageBoxRequest TimedOkMessage(const QString& caption, const QString& text,
                                        MessageKind kind)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.kind = kind;
    box.buttons = MessageButtons::Ok;
    box.countdownSeconds = kMessageCountdownSeconds;
    return box;
}

}  // namespace quorvel
