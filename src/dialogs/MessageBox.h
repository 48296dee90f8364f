// The modal message box with an optional countdown.
#pragma once

#include "interaction/Prompter.h"

#include <chrono>

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quorvel {

// Shows `box` modally, centred on the active window (or the screen), and
// returns the button that closed it. With a countdown the box shows the
// seconds left and at zero answers as if the default button were pressed.
// `secondLength` is how long one counted second lasts (tests shorten it).
MessageButton RunMessageBox(const MessageBoxRequest& box,
                            std::chrono::milliseconds secondLength = std::chrono::seconds(1));

// Where a box whose client area is `boxClient` goes: its frame centred on
// the owner's frame, the box's frame taken as thick as the owner's, then
// moved the least needed to lie within `screenArea` (when valid).
QPoint MessageBoxTopLeft(const QRect& ownerFrame, const QRect& ownerClient, const QSize& boxClient,
                         const QRect& screenArea);

}  // namespace quorvel
