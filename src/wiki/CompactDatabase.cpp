#include "wiki/CompactDatabase.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/ProgressHandler.h"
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

int FreePages(Database& db)
{
    Statement st(db, "PRAGMA freelist_count");
    st.step();
    return st.columnInt(0);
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

CompactResult CompactDatabase(Database& db, const std::function<bool()>& keepGoing)
{
    CompactResult result;
    result.sizeBefore = FileSize(db.fileName());
    try {
        // Rewriting a file without free pages gives nothing back and costs
        // three times its size in writes.
        if (FreePages(db) > 0) {
            const ProgressHandlerScope progress(db.handle(), keepGoing);
            VacuumWithRetries(db);
            result.rewritten = true;
        }
        result.compacted = true;
    } catch (const SqliteError& error) {
        result.cancelled = error.code() == SQLITE_INTERRUPT;
        result.error = QString::fromStdString(error.what());
    } catch (const StoreError& error) {
        result.error = QString::fromStdString(error.what());
    }
    result.sizeAfter = FileSize(db.fileName());
    return result;
}

CompactResult RunCompact(Database& db)
{
    CompactResult result;
    {
        const std::unique_ptr<ProgressBox> box = CurrentPrompter().startProgress(CompactProgress());
        result = CompactDatabase(db, [&] { return box->keepGoing(); });
    }
    if (result.cancelled)
        return result;
    if (!result.compacted)
        ShowMessage(CompactFailedMessage(result.error));
    else if (!result.rewritten)
        ShowMessage(CompactNothingToReclaimMessage(result.sizeBefore));
    else
        ShowMessage(CompactDoneMessage(result.sizeBefore, result.sizeAfter));
    return result;
}

}  // namespace quorvel
