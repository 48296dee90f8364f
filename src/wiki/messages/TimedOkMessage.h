// The common shape of the program's notices: one OK button that also
// closes the box when its countdown runs out.
#pragma once

#include "interaction/Prompter.h"
#include "wiki/messages/MessageCountdown.h"

#include <QString>

namespace quorvel {

// A box with one OK button; `countdownSeconds` 0 waits for the user.
inline MessageBoxRequest OkMessage(const QString& caption, const QString& text, MessageKind kind,
                                   int countdownSeconds)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.kind = kind;
    box.buttons = MessageButtons::Ok;
    box.countdownSeconds = countdownSeconds;
    return box;
}

inline MessageBoxRequest TimedOkMessage(const QString& caption, const QString& text,
                                        MessageKind kind)
{
    return OkMessage(caption, text, kind, kMessageCountdownSeconds);
}

}  // namespace quorvel
