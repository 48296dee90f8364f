// How this start may use its wiki: for changes (it took the wiki's lock),
// read-only, or not at all because the program that holds the wiki came to
// the front or the user declined to read it.
#pragma once

#include <QString>
#include <functional>

namespace quorvel {

class WikiLock;

struct WikiAccess {
    enum class Kind {
        Write,          // the lock is taken: open for changes
        ReadOnly,       // open read-only; readOnlyReason says why
        RaisedRunning,  // the program holding it came to the front: end, status 0
        Declined,       // the user would not open it read-only: end, status 0
    };
    Kind kind = Kind::Write;
    QString readOnlyReason;
};

// Takes `lock` on the wiki in `folder` (whose database is `databasePath`).
// When another program holds it on this machine, `raiseRunning` asks that
// program to come to the front; when that is not possible (another machine,
// another user, no answer) a box names the holder and offers to open the
// wiki read-only. A folder where no lock can be made is opened read-only.
WikiAccess ClaimWiki(const QString& folder, const QString& databasePath, WikiLock& lock,
                     const std::function<bool()>& raiseRunning);

}  // namespace quorvel
