// Files written by the exports: each one complete or not at all (a file
// that fails part way is removed), its folders made as needed. A failure raises FileError naming the file and the
// reason, so a full disk or a refused folder reaches the user as words.
#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

// Writes `bytes` to `path`, replacing the file.
void WriteExportFile(const QString& path, const QByteArray& bytes);

// Copies the file `source` to `destination`, replacing it.
void CopyExportFile(const QString& source, const QString& destination);

// Makes `folder` with its missing parents; raises FileError when it cannot.
void MakeExportFolder(const QString& folder);

}  // namespace quorvel
