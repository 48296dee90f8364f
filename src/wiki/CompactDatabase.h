// Compacting the wiki file: VACUUM rebuilds it without its free pages.
#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvel {

class Database;

struct CompactResult {
    bool compacted = false;
    qint64 sizeBefore = 0;  // bytes of the wiki file
    qint64 sizeAfter = 0;
    QString error;          // the database's error text when not compacted
};

// Runs VACUUM on the wiki, retrying a busy or locked database like a
// statement step. On failure the file is as it was.
CompactResult CompactDatabase(Database& db);

// The compact command: compacts and shows the sizes before and after, or
// the error, through the current prompter.
CompactResult RunCompact(Database& db);

}  // namespace quorvel
