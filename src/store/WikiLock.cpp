#include "store/WikiLock.h"

#include "store/UserName.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace quorvel {

namespace {

// An exclusive lock on the whole file, without waiting. Open-file locks
// belong to this open file, not to the process, so a second WikiLock in
// the same process is refused like another program. Kernels without them
// fall back to process locks.
bool LockWholeFile(int fd, bool* heldByOther)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    if (rc != 0 && errno == EINVAL)
        rc = ::fcntl(fd, F_SETLK, &lock);
    *heldByOther = rc != 0 && (errno == EAGAIN || errno == EACCES);
    return rc == 0;
}

WikiLockHolder ParseHolder(const QByteArray& contents)
{
    // Three lines: process id, machine, user.
    const QStringList lines = QString::fromUtf8(contents).split(u'\n');
    WikiLockHolder holder;
    if (lines.size() > 0)
        holder.pid = lines[0].trimmed().toLongLong();
    if (lines.size() > 1)
        holder.host = lines[1].trimmed();
    if (lines.size() > 2)
        holder.user = lines[2].trimmed();
    return holder;
}

QByteArray ReadAll(int fd)
{
    QByteArray contents;
    char buffer[512];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n <= 0 || contents.size() > 4096)
            break;
        contents.append(buffer, n);
        offset += n;
    }
    return contents;
}

void WriteHolder(int fd)
{
    const QByteArray contents = QByteArray::number(qint64(::getpid())) + '\n'
                                + LocalHostName().toUtf8() + '\n'
                                + GetUserFromWindows().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0)
        return;
    // Who holds it is only shown to the user; a failed write changes nothing.
    if (::pwrite(fd, contents.constData(), size_t(contents.size()), 0) == contents.size())
        ::fsync(fd);
}

}  // namespace

QString LocalHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QStringLiteral("localhost");
    return QString::fromLocal8Bit(name);
}

WikiLock::~WikiLock() { release(); }

WikiLock::Status WikiLock::tryLock(const QString& folder)
{
    release();
    holder_ = {};
    error_.clear();
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kWikiLockFileName)));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        // A folder that cannot be written still lets a lock file someone
        // else made be read, so a writer elsewhere can be named.
        const int openError = errno;
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            holder_ = ParseHolder(ReadAll(fd));
            ::close(fd);
        }
        error_ = QString::fromLocal8Bit(std::strerror(openError));
        return Status::Unavailable;
    }
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Status::Unavailable;
    }
    bool heldByOther = false;
    if (!LockWholeFile(fd, &heldByOther)) {
        const int lockError = errno;
        holder_ = ParseHolder(ReadAll(fd));
        ::close(fd);
        if (heldByOther)
            return Status::HeldElsewhere;
        error_ = QString::fromLocal8Bit(std::strerror(lockError));
        return Status::Unavailable;
    }
    fd_ = fd;
    held_ = true;
    WriteHolder(fd_);
    return Status::Taken;
}

void WikiLock::release()
{
    if (fd_ < 0)
        return;
    // Emptied first: a later reader never names a holder that is gone.
    ::ftruncate(fd_, 0);
    ::close(fd_);  // drops the lock
    fd_ = -1;
    held_ = false;
}

}  // namespace quorvel
