/*
 * Runs work on a second thread while this thread polls keepGoing, so a stop request can interrupt
 * work that reports no progress.
 */
#include "store/WorkWhileAnswering.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace quorvel {

bool RunWhileAnswering(const std::function<void()>& work, const std::function<bool()>& keepGoing,
                       const std::function<void()>& stop)
{
    if (!keepGoing) {
        work();
        return false;
    }
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    bool stopped = false;
    // The do-while asks keepGoing at least once, even for instant work. After the first stop it is
    // not asked again, and the loop only waits for the work to finish.
    do {
        if (!stopped && !keepGoing()) {
            stopped = true;
            stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerPollMilliseconds));
    } while (!done);
    worker.join();
    return stopped;
}

}  // namespace quorvel
