#include "wiki/ExportFiles.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Most files go into a folder made already; only a failed open pays
        // for looking at the folder.
        MakeExportFolder(QFileInfo(path).absolutePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail(path, file.errorString());
    }
    // Not synced file by file: an export of thousands of pages would wait
    // on the disk for each. A file that cannot be written whole is removed,
    // so every file the export leaves is complete.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        Fail(path, written ? file.errorString() : reason);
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
