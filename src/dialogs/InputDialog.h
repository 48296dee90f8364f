// The one-line input dialog, built in code on every call and laid out in
// dialog units measured from its font.
#pragma once

#include "interaction/Prompter.h"  // EffectiveInputMaxLength, the limit the box applies

#include <QString>

class QFont;
class QSize;

namespace quorvel {

// Shows the dialog modally. True when closed with OK: `value` then holds the
// edit box text exactly as typed. False otherwise; `value` unchanged.
// With `complete`, the box offers what it gives for the text typed so far
// in a list under the field; choosing one with Enter or a click accepts the
// box with it.
bool RunInputBox(const QString& caption, const QString& prompt, QString& value, int maxLength,
                 const InputCompletions& complete = {});

// Dialog units of a font: average character width W and height H, from the
// extent of "A".."Z" followed by "a".."z".
struct DialogUnits {
    int charWidth = 0;   // W: extent width div 52
    int charHeight = 0;  // H: extent height
    int horizontal(int units) const;  // units * W / 4, rounded
    int vertical(int units) const;    // units * H / 8, rounded
};
DialogUnits MeasureDialogUnits(const QFont& font);

}  // namespace quorvel
