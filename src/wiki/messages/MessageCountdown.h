// The message-box catalogue: every box the program shows is built by one
// function in this folder (one file per concern), so the code that shows it
// and the tests that check it use the same caption, text, icon and buttons.
#pragma once

namespace quorvel {

// Seconds after which a warning or error box closes by itself, as if its
// default button had been pressed. Confirmations have no countdown.
constexpr int kMessageCountdownSeconds = 10;

}  // namespace quorvel
