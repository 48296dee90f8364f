// Long SQLite work that a progress handler cannot break up (single
// instructions that walk a whole table or sort a whole index) run on a
// thread of its own, with a connection of its own, while the window's
// thread keeps asking the progress box.
#pragma once

#include <functional>

namespace quorvel {

// How often keepGoing is asked while the work runs.
constexpr int kAnswerPollMilliseconds = 5;

// Runs `work` on another thread and asks `keepGoing` (at least once) every
// kAnswerPollMilliseconds until the work is done; the first time it says
// stop, `stop` is called (from this thread) to cut the work short, as
// sqlite3_interrupt does for the work's connection. An empty keepGoing runs
// the work on this thread. Returns true when keepGoing said stop.
bool RunWhileAnswering(const std::function<void()>& work, const std::function<bool()>& keepGoing,
                       const std::function<void()>& stop);

}  // namespace quorvel
