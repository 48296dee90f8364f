// The one font of the program: the window, its menus and every dialog.
#pragma once

#include <QFont>

namespace quorvel {

// Tahoma 8 point where it is installed; otherwise a sans-serif of similar
// width (DejaVu Sans, fontconfig's usual stand-in, runs wider and clips the
// fixed-width status panels).
QFont ApplicationFont();

}  // namespace quorvel
