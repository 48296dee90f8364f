#include "wiki/CompactDatabase.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace quorvel {

namespace {

qint64 FileSize(const QString& fileName)
{
    return QFileInfo(fileName).size();  // a fresh QFileInfo: no cached size
}

void VacuumWithRetries(Database& db)
{
    for (int attempt = 1;; ++attempt) {
        try {
            db.exec("VACUUM");
            return;
        } catch (const SqliteError& error) {
            const int code = error.code() & 0xff;
            if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || attempt >= kStepAttempts)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepRetryMilliseconds));
    }
}

}  // namespace

CompactResult CompactDatabase(Database& db)
{
    CompactResult result;
    result.sizeBefore = FileSize(db.fileName());
    try {
        VacuumWithRetries(db);
        result.compacted = true;
    } catch (const StoreError& error) {
        result.error = QString::fromStdString(error.what());
    }
    result.sizeAfter = FileSize(db.fileName());
    return result;
}

CompactResult RunCompact(Database& db)
{
    const CompactResult result = CompactDatabase(db);
    ShowMessage(result.compacted ? CompactDoneMessage(result.sizeBefore, result.sizeAfter)
                                 : CompactFailedMessage(result.error));
    return result;
}

}  // namespace quorvel
