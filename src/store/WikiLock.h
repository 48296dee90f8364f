// One writer per wiki: a lock file in the wiki folder that the program
// holding the wiki open for writing keeps locked. The lock is the kernel's
// (an open-file lock), so it goes with its process however that ends: a
// killed program leaves no stale lock behind, and network file systems
// that pass locks on (NFS, SMB) keep a second machine out as well. The file
// names its holder (process, machine, user) for the box a second start
// shows.
#pragma once

#include <QString>

namespace quorvel {

inline const char* const kWikiLockFileName = ".quorvel-writer.lock";

// Who holds a wiki, as its lock file says.
struct WikiLockHolder {
    qint64 pid = 0;
    QString host;
    QString user;
};

// The name of this machine, as lock files write it.
QString LocalHostName();

class WikiLock {
public:
    enum class Status {
        Taken,      // this program now holds the wiki
        HeldElsewhere,  // another program holds it; holder() says which
        Unavailable,    // no lock file can be made (a read-only folder); error() says why
    };

    WikiLock() = default;
    ~WikiLock();  // releases the lock
    WikiLock(const WikiLock&) = delete;
    WikiLock& operator=(const WikiLock&) = delete;

    // Tries once, without waiting, to take the lock of the wiki in `folder`.
    Status tryLock(const QString& folder);
    void release();
    bool isHeld() const { return held_; }

    // After HeldElsewhere: the holder the file names (empty fields while the
    // holder has not written them yet).
    const WikiLockHolder& holder() const { return holder_; }
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    WikiLockHolder holder_;
    QString error_;
};

}  // namespace quorvel
