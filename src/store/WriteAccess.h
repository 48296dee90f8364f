// Whether the wiki file can be written at all: a read-only file, a folder
// where SQLite cannot make its journal, or a file system mounted read-only
// make every change fail, which the program says at start rather than at
// the first save.
#pragma once

#include <QString>

namespace quorvel {

enum class WriteProblem { None, FileReadOnly, FolderReadOnly, FileSystemReadOnly };

// The first reason the database file at `path` cannot be changed.
WriteProblem FindWriteProblem(const QString& path);

}  // namespace quorvel
