/*
 * Exercises Transaction on the TemplateWiki fixture's copy of the template wiki at path. A
 * Transaction begins when it is constructed, commit() keeps its writes, and leaving scope without
 * commit rolls them back, whether through normal exit, an exception, a closed connection or a
 * refused ROLLBACK. Second connections, opened as another Database or through the raw API, show
 * what a reader outside the transaction sees and hold a competing write lock. Database's
 * changes(), lastInsertRowId() and exec() are checked against plain statements.
 */
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "StoreTestSupport.h"

#include <sqlite3.h>

#include <string>

namespace quorvel {
namespace {

using TransactionTest = test::TemplateWiki;

// count(*) always yields exactly one row, so the step result needs no check.
int PageCount(Database& db)
{
    Statement st(db, "SELECT count(*) FROM WikiPages");
    st.step();
    return st.columnInt(0);
}

void InsertPage(Database& db, const char* title)
{
    // Only the title is bound; wiki_id comes from the INTEGER PRIMARY KEY, so each call adds one
    // row.
    Statement st(db, "INSERT INTO WikiPages (WikiWord, Content) VALUES (?, 'x')");
    st.bindText(1, QString::fromUtf8(title));
    st.execute();
}

TEST_F(TransactionTest, CommittedWritesStayAndUncommittedOnesAreRolledBack)
{
    Database db(path);
    const int before = PageCount(db);
    {
        Transaction t(db);
        InsertPage(db, "Kept");
        t.commit();
        EXPECT_TRUE(t.committed());
    }
    EXPECT_EQ(PageCount(db), before + 1);
    {
        Transaction t(db);
        InsertPage(db, "Dropped");
        EXPECT_EQ(PageCount(db), before + 2);  // visible inside the transaction
    }
    EXPECT_EQ(PageCount(db), before + 1);
    // The connection is back in autocommit: a plain write stays.
    InsertPage(db, "Plain");
    // A separate connection sees only committed data, so before + 2 shows that "Plain" was
    // autocommitted and "Dropped" is gone.
    Database other(path);
    EXPECT_EQ(PageCount(other), before + 2);
}

TEST_F(TransactionTest, AnErrorInsideUnwindsToARollback)
{
    Database db(path);
    const int before = PageCount(db);
    // Preparing a statement on a missing table throws before commit, so the Transaction is
    // destroyed during unwinding and rolls back the "Half" insert.
    EXPECT_THROW(
        {
            Transaction t(db);
            InsertPage(db, "Half");
            Statement bad(db, "UPDATE NoSuchTable SET x=1");
            t.commit();
        },
        SqliteError);
    EXPECT_EQ(PageCount(db), before);
}

TEST_F(TransactionTest, BeginFailsWhileAnotherConnectionHoldsTheWriteLock)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so constructing a Transaction on db must throw
    // SqliteError with SQLITE_BUSY.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database db(path);
    try {
        Transaction t(db);
        ADD_FAILURE() << "the transaction began under another writer's lock";
    } catch (const SqliteError& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY);
    }
    // The lock must be released before the final Transaction, or that one would fail too.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone a transaction begins.
    Transaction t(db);
    t.commit();
}

// Refuses ROLLBACK statements, so that a rollback fails as it might on a
// damaged file.
int DenyRollback(void*, int action, const char* arg, const char*, const char*, const char*)
{
    // For SQLITE_TRANSACTION the authorizer gets the verb as its first argument; only ROLLBACK is
    // refused, so BEGIN and COMMIT still pass.
    return action == SQLITE_TRANSACTION && arg && std::string(arg) == "ROLLBACK" ? SQLITE_DENY
                                                                                : SQLITE_OK;
}

TEST_F(TransactionTest, ARollbackNeverReopensAClosedConnection)
{
    Database db(path);
    const int before = PageCount(db);
    {
        Transaction t(db);
        InsertPage(db, "Unwound");
        // The Transaction destructor then runs on a closed connection and must not reopen it to
        // roll back.
        db.close();  // closing rolls the open transaction back
    }
    EXPECT_FALSE(db.isOpen()) << "the rollback opened the file again";
    Database other(path);
    EXPECT_EQ(PageCount(other), before);
}

TEST_F(TransactionTest, AFailedRollbackStillLeavesNoWriteAndNoOpenTransaction)
{
    Database db(path);
    const int before = PageCount(db);
    // handle() exposes the raw connection, so the authorizer sits on the very connection the
    // Transaction uses.
    ASSERT_EQ(sqlite3_set_authorizer(db.handle(), DenyRollback, nullptr), SQLITE_OK);
    {
        Transaction t(db);
        InsertPage(db, "Refused");
    }
    // The writes are gone for every reader, and the connection takes a new
    // transaction (a transaction left open would refuse BEGIN).
    Database other(path);
    EXPECT_EQ(PageCount(other), before);
    Transaction again(db);
    InsertPage(db, "Next");
    again.commit();
    // The count rises by exactly one, so "Refused" never reached the file while "Next" did.
    EXPECT_EQ(PageCount(other), before + 1);
}

TEST_F(TransactionTest, ChangesAndLastInsertRowIdReportTheLastWrite)
{
    Database db(path);
    InsertPage(db, "Counted");
    // The id must match the wiki_id the select finds; changes() counts the one inserted row and
    // drops to 0 after an UPDATE that matches nothing.
    const std::int64_t id = db.lastInsertRowId();
    Statement byTitle(db, "SELECT wiki_id FROM WikiPages WHERE WikiWord='Counted'");
    ASSERT_TRUE(byTitle.step());
    EXPECT_EQ(id, byTitle.columnInt(0));
    EXPECT_EQ(db.changes(), 1);
    Statement none(db, "UPDATE WikiPages SET Content='y' WHERE wiki_id=-5");
    none.execute();
    EXPECT_EQ(db.changes(), 0);
}

TEST_F(TransactionTest, ExecReportsTheDatabaseError)
{
    Database db(path);
    db.exec("CREATE TABLE Extra (a)");
    try {
        db.exec("CREATE TABLE Extra (a)");
        ADD_FAILURE() << "a second CREATE TABLE succeeded";
    } catch (const SqliteError& e) {
        // SQLite's own message must appear in what(), so exec has to pass the database's error
        // text through.
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quorvel
