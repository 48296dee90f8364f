// One writer per wiki: the lock is refused while another holder lives (in
// this process or another one), names that holder, and is free again the
// moment its holder ends, however it ends.
#include "store/WikiLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

TEST(WikiLock, ASecondHolderIsRefusedAndToldWhoHoldsIt)
{
    QTemporaryDir dir;
    WikiLock first;
    ASSERT_EQ(first.tryLock(dir.path()), WikiLock::Status::Taken);
    EXPECT_TRUE(first.isHeld());
    WikiLock second;
    EXPECT_EQ(second.tryLock(dir.path()), WikiLock::Status::HeldElsewhere);
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(second.holder().pid, qint64(::getpid()));
    EXPECT_EQ(second.holder().host, LocalHostName());
    EXPECT_FALSE(second.holder().user.isEmpty());

    // Released: the next one takes it, and the file names no one meanwhile.
    first.release();
    QFile file(QDir(dir.path()).filePath(kWikiLockFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().isEmpty());
    EXPECT_EQ(second.tryLock(dir.path()), WikiLock::Status::Taken);
}

TEST(WikiLock, TwoWikisDoNotShareALock)
{
    QTemporaryDir one, two;
    WikiLock a, b;
    EXPECT_EQ(a.tryLock(one.path()), WikiLock::Status::Taken);
    EXPECT_EQ(b.tryLock(two.path()), WikiLock::Status::Taken);
}

TEST(WikiLock, AFolderWithoutRoomForTheFileIsUnavailable)
{
    QTemporaryDir dir;
    WikiLock lock;
    EXPECT_EQ(lock.tryLock(QDir(dir.path()).filePath("missing/folder")),
              WikiLock::Status::Unavailable);
    EXPECT_FALSE(lock.error().isEmpty());
    EXPECT_FALSE(lock.isHeld());
}

// A child process takes the lock, tells the parent through a pipe, and
// waits to be killed.
pid_t ChildHoldingTheLock(const QString& folder)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        WikiLock lock;
        const char answer = lock.tryLock(folder) == WikiLock::Status::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    const bool held = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    if (!held) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST(WikiLock, AnotherProcessHoldsItUntilItIsKilled)
{
    QTemporaryDir dir;
    const pid_t child = ChildHoldingTheLock(dir.path());
    ASSERT_GT(child, 0);
    WikiLock lock;
    EXPECT_EQ(lock.tryLock(dir.path()), WikiLock::Status::HeldElsewhere);
    EXPECT_EQ(lock.holder().pid, qint64(child));

    // Killed: no stale lock is left, and no waiting for one to age.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.tryLock(dir.path()), WikiLock::Status::Taken);
    EXPECT_EQ(lock.holder().pid, 0);
}

}  // namespace
}  // namespace quorvel
