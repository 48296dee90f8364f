/*
 * Installs a SQLite progress handler that calls the caller's function while the scope lives, and
 * removes it on destruction. Only a pointer is kept, so the function must outlive the scope.
 */
#include "store/ProgressHandler.h"

#include <sqlite3.h>

namespace quorvel {

namespace {

int AskToGoOn(void* keepGoing)
{
    // A nonzero answer makes SQLite interrupt the statement, so false maps to 1.
    return (*static_cast<const std::function<bool()>*>(keepGoing))() ? 0 : 1;
}

}  // namespace

ProgressHandlerScope::ProgressHandlerScope(sqlite3* db, const std::function<bool()>& keepGoing)
    : db_(db), keepGoing_(keepGoing ? &keepGoing : nullptr)
{
    if (keepGoing_)
        sqlite3_progress_handler(db_, kProgressInstructions, AskToGoOn,
                                 const_cast<std::function<bool()>*>(keepGoing_));
}

ProgressHandlerScope::~ProgressHandlerScope()
{
    if (keepGoing_)
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

}  // namespace quorvel
