/*
 * Checks, in order, whether the file system is mounted read-only, whether the file itself can be
 * written, and whether the folder can be written and searched. It returns the first check that
 * fails.
 */
#include "store/WriteAccess.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>
#include <unistd.h>

namespace quorvel {

WriteProblem FindWriteProblem(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    struct statvfs fs {};
    // A failed statvfs is not treated as a problem; the access checks below still run.
    if (::statvfs(file.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return WriteProblem::FileSystemReadOnly;
    if (::access(file.constData(), W_OK) != 0)
        return WriteProblem::FileReadOnly;
    // SQLite writes its journal beside the file.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return WriteProblem::FolderReadOnly;
    return WriteProblem::None;
}

}  // namespace quorvel
