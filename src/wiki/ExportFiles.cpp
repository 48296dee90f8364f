#include "wiki/ExportFiles.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("Cannot write \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), reason)
                        .toStdString());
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
    MakeExportFolder(QFileInfo(path).absolutePath());
    // Written beside the file and renamed over it once complete. Not synced
    // to disk file by file: an export of thousands of pages would wait on
    // the disk for each, and an export cut short is simply run again.
    const QString part = path + QStringLiteral(".part~");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail(path, file.errorString());
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(part);
        Fail(path, written ? file.errorString() : reason);
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        Fail(path, why);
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
