// Compacting the wiki file: it is rebuilt without its free pages.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace quorvel {

class Database;

struct CompactResult {
    bool compacted = false;  // the file is compact now
    bool rewritten = false;  // VACUUM ran: there were free pages to give back
    bool cancelled = false;  // stopped by the user; the file is as it was
    qint64 sizeBefore = 0;  // bytes of the wiki file
    qint64 sizeAfter = 0;
    QString error;          // the database's error text when not compacted
};

// Rebuilds the wiki without its free pages (a compacted copy, then copied
// over the file in steps), retrying a busy or locked database like a
// statement step, unless the file has no free page: then nothing is
// rewritten. `keepGoing` is asked every few milliseconds throughout; false
// stops the work. On failure or cancel the file is as it was.
CompactResult CompactDatabase(Database& db, const std::function<bool()>& keepGoing = {});

// The compact command: compacts with the progress box and shows the sizes
// before and after, that there was nothing to reclaim, or the error, through
// the current prompter. A cancel shows nothing more.
CompactResult RunCompact(Database& db);

}  // namespace quorvel
