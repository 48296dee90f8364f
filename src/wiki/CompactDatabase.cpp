#include "wiki/CompactDatabase.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/ProgressHandler.h"
#include "store/Statement.h"
#include "store/SteppedCopy.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "store/WorkWhileAnswering.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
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

// Removing a file of hundreds of megabytes frees all its blocks in one
// call (a fifth of a second at 100,000 pages); shortened a slice at a time,
// the window answers in between. The work is done by then: a Cancel
// meanwhile changes nothing.
void RemoveInSlices(const QString& fileName, const std::function<bool()>& keepGoing)
{
    constexpr qint64 kSliceBytes = qint64(32) << 20;
    for (qint64 size = QFileInfo(fileName).size(); size > kSliceBytes;) {
        size -= kSliceBytes;
        if (!QFile::resize(fileName, size))
            break;
        if (keepGoing)
            keepGoing();
    }
    QFile::remove(fileName);
}

// In the default journal mode (delete), switches to keeping the journal
// file after each commit; true when it did. Other modes (WAL, set by
// another tool) are left alone.
bool KeepJournalWhileCopying(Database& db)
{
    Statement mode(db, "PRAGMA journal_mode");
    if (!mode.step() || mode.columnText(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return false;
    db.exec("PRAGMA journal_mode=PERSIST");
    return true;
}

// Shortens the kept journal (no longer hot: its header is zeroed) in
// slices, then goes back to the delete mode, which removes what is left.
void RemoveKeptJournal(Database& db, const std::function<bool()>& keepGoing)
{
    const QString journal = db.fileName() + QStringLiteral("-journal");
    // The compact is done by now: a failure here only leaves the journal
    // to be removed in one call by the switch back below.
    try {
        // Held meanwhile, the write lock keeps any other writer from
        // starting a journal in the file being shortened.
        Transaction writeLock(db);
        constexpr qint64 kSliceBytes = qint64(32) << 20;
        for (qint64 size = QFileInfo(journal).size(); size > kSliceBytes;) {
            size -= kSliceBytes;
            if (!QFile::resize(journal, size))
                break;
            if (keepGoing)
                keepGoing();
        }
        writeLock.commit();
    } catch (const StoreError&) {
    }
    db.exec("PRAGMA journal_mode=DELETE");
}

// Writes the wiki compacted into the empty file `target`: VACUUM INTO on a
// read-only connection of its own, on a thread of its own, as SQLite sorts
// a whole index or copies a whole table in single instructions that no
// progress handler breaks up. Raises SqliteError (SQLITE_INTERRUPT when
// keepGoing said stop).
void VacuumInto(const QString& wikiFile, const QByteArray& target, const std::function<bool()>& keepGoing)
{
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(wikiFile).constData(), &reader, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        const std::string message = reader ? sqlite3_errmsg(reader) : "out of memory";
        const int code = reader ? sqlite3_errcode(reader) : SQLITE_NOMEM;
        sqlite3_close(reader);
        throw SqliteError(code, message);
    }
    // Waits for another program's write like a statement's retries do.
    sqlite3_busy_timeout(reader, kStepAttempts * kStepRetryMilliseconds);
    int rc = SQLITE_OK;
    std::string message;
    const bool stopped = RunWhileAnswering(
        [&] {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(reader, "VACUUM INTO ?", -1, &st, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_STATIC);
                rc = sqlite3_step(st);
            }
            if (rc != SQLITE_DONE)
                message = sqlite3_errmsg(reader);
            sqlite3_finalize(st);
        },
        keepGoing, [reader] { sqlite3_interrupt(reader); });
    sqlite3_close(reader);
    if (stopped)
        throw SqliteError(SQLITE_INTERRUPT, sqlite3_errstr(SQLITE_INTERRUPT));
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, message);
}

// VACUUM ends by copying its result over the file in one call, seconds at
// a large wiki, during which the window could not answer. So the compacted
// copy is written beside the wiki with VACUUM INTO (the window answering
// all the way), then copied over the wiki's pages in steps through the
// online backup, in one write transaction: a cancel or failure before the
// last step rolls it back and leaves the file as it was. Where no file can
// be made beside the wiki, plain VACUUM does the work.
void CompactInSteps(Database& db, const std::function<bool()>& keepGoing)
{
    QTemporaryFile compacted(QFileInfo(db.fileName()).absolutePath() +
                             QStringLiteral("/.quorvel-compact-XXXXXX"));
    if (!compacted.open()) {
        const ProgressHandlerScope progress(db.handle(), keepGoing);
        VacuumWithRetries(db);
        return;
    }
    compacted.close();
    const QByteArray path = QFile::encodeName(compacted.fileName());
    VacuumInto(db.fileName(), path, keepGoing);
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string message = source ? sqlite3_errmsg(source) : "out of memory";
        const int code = source ? sqlite3_errcode(source) : SQLITE_NOMEM;
        sqlite3_close(source);
        throw SqliteError(code, message);
    }
    bool cancelled = false;
    // The copy's journal holds every page of the wiki: deleting it at the
    // commit frees all its blocks in one call, a quarter of a second at
    // 100,000 pages. Kept (header zeroed) instead, it is shortened in slices
    // afterwards, the window answering in between.
    const bool journalKept = KeepJournalWhileCopying(db);
    const int rc = CopyDatabaseInSteps(db.handle(), source, keepGoing, cancelled);
    sqlite3_close(source);
    if (journalKept)
        RemoveKeptJournal(db, keepGoing);
    RemoveInSlices(compacted.fileName(), keepGoing);
    if (cancelled)
        throw SqliteError(SQLITE_INTERRUPT, sqlite3_errstr(SQLITE_INTERRUPT));
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, sqlite3_errstr(rc));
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
            CompactInSteps(db, keepGoing);
            result.rewritten = true;
        }
        result.compacted = true;
    } catch (const SqliteError& error) {
        result.cancelled = error.code() == SQLITE_INTERRUPT;
        result.error = DescribeFailure(error);
    } catch (const StoreError& error) {
        result.error = DescribeFailure(error);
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
