#include "store/SteppedCopy.h"

#include "store/Statement.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel {

namespace {

// Steps between two flushes of what the copy wrote: a few megabytes.
constexpr int kStepsPerFlush = 16;

void FlushToDisk(const std::string& path)
{
    // A sync through any descriptor of the file writes out all of its data.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::close(fd);
}

// The commit of the last step syncs the destination and its journal, all
// that the copy wrote since the last sync: on a large wiki half a second
// and more in one call, with the window waiting. Syncing as the copy goes
// leaves that call only the last few steps' writes. (More syncs than
// SQLite's own never endanger the file.)
void FlushWritten(sqlite3* destination)
{
    const char* file = sqlite3_db_filename(destination, "main");
    if (!file || !*file)
        return;
    FlushToDisk(file);
    FlushToDisk(std::string(file) + "-journal");
}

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
    int steps = 0;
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
        if (++steps % kStepsPerFlush == 0)
            FlushWritten(destination);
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
