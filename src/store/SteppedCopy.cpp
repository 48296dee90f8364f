#include "store/SteppedCopy.h"

#include "store/Statement.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace quorvel {

namespace {

bool IsBusy(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

}  // namespace

int CopyDatabaseInSteps(sqlite3* destination, sqlite3* source, const std::function<bool()>& keepGoing,
                        bool& cancelled)
{
    cancelled = false;
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        return sqlite3_errcode(destination);
    int rc = SQLITE_OK;
    int attempt = 1;
    while (true) {
        rc = sqlite3_backup_step(backup, kCopyPagesPerStep);
        if (IsBusy(rc) && attempt < kStepAttempts) {
            ++attempt;
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepRetryMilliseconds));
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        attempt = 1;
        if (keepGoing && !keepGoing()) {
            cancelled = true;
            break;
        }
    }
    // Finishing an unfinished copy rolls the destination's write back; the
    // finish reports the step's error, which stays on the destination.
    sqlite3_backup_finish(backup);
    return rc;
}

}  // namespace quorvel
