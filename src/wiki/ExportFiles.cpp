#include "wiki/ExportFiles.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("Cannot write \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), reason)
                        .toStdString());
}

// The system's words for an error number ("No space left on device").
QString SystemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

}  // namespace

void MakeExportFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    if (QFileInfo::exists(folder))
        Fail(folder, QStringLiteral("a file of that name is in the way"));
    if (!QDir().mkpath(folder))
        Fail(folder, QStringLiteral("the folder cannot be created"));
}

void WriteExportFile(const QString& path, const QByteArray& bytes)
{
    // Plain system calls: an export writes thousands of small files, and a
    // QFile per file costs as much again as the writing.
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        // Most files go into a folder made already; only a failed open pays
        // for looking at the folder.
        MakeExportFolder(QFileInfo(path).absolutePath());
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0)
        Fail(path, SystemError(errno));
    // Not synced file by file: an export would wait on the disk for each. A
    // file that cannot be written whole is removed, so every file the export
    // leaves is complete.
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        data += written;
        left -= written;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(name.constData());
        Fail(path, SystemError(error));
    }
}

void CopyExportFile(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read \"%1\": %2")
                            .arg(QDir::toNativeSeparators(source), in.errorString())
                            .toStdString());
    WriteExportFile(destination, in.readAll());
}

}  // namespace quorvel
