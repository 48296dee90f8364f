/*
 * Turns the result of WikiLock::tryLock into a WikiAccess, asking the running holder to come
 * forward, or else the user, before settling on read-only.
 */
#include "app/WikiAccess.h"

#include "store/WikiLock.h"
#include "wiki/messages/WikiAccessMessages.h"

namespace quorvel {

WikiAccess ClaimWiki(const QString& folder, const QString& databasePath, WikiLock& lock,
                     const std::function<bool()>& raiseRunning)
{
    switch (lock.tryLock(folder)) {
    case WikiLock::Status::Taken:
        return {WikiAccess::Kind::Write, {}};
    case WikiLock::Status::Unavailable:
        // Nothing can be written where no lock file can be made.
        return {WikiAccess::Kind::ReadOnly,
                ReadOnlyBecause(WriteProblem::FolderReadOnly, databasePath)};
    case WikiLock::Status::HeldElsewhere:
        break;
    }
    const WikiLockHolder holder = lock.holder();
    // A holder with no host name counts as this machine.
    const bool sameMachine = holder.host.isEmpty() || holder.host == LocalHostName();
    // An empty raiseRunning, or one that returns false, falls through to the question.
    if (sameMachine && raiseRunning && raiseRunning())
        return {WikiAccess::Kind::RaisedRunning, {}};
    // Any answer but Yes declines.
    if (ShowMessage(WikiInUseQuestion(folder, holder)) != MessageButton::Yes)
        return {WikiAccess::Kind::Declined, {}};
    return {WikiAccess::Kind::ReadOnly, ReadOnlyBecauseHeld(holder)};
}

}  // namespace quorvel
