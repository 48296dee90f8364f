#include "store/SearchIndex.h"

#include "store/Database.h"
#include "store/FoldedCase.h"
#include "store/ProgressHandler.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QString>
#include <sqlite3.h>

#include <unordered_map>

namespace quorvel {

#define QUORVEL_SEARCH_INDEX "WikiSearchIndex"
const char* const kSearchIndexName = QUORVEL_SEARCH_INDEX;
const char* const kTitleSearchIndexName = "WikiTitleSearchIndex";
const char* const kRecentChangesIndexName = "WikiPagesRecentChanges";
const char* const kHistoryIndexName = "WikiPagesHxWikiId";

namespace {

// The index keeps no copy of the text (content=WikiPages) and no positions
// (detail=none): it answers which pages hold a run of three characters,
// and the program checks each such page against the whole pattern. The
// trigram tokenizer folds case itself, so the triggers need nothing but
// SQL.
// The titles alone have an index of their own, for the titles-only search:
// a run found in so many page texts may be in few titles.
#define QUORVEL_TITLE_SEARCH_INDEX "WikiTitleSearchIndex"
#define QUORVEL_DELETE_FROM_INDEXES                                                                      \
    "INSERT INTO " QUORVEL_SEARCH_INDEX "(" QUORVEL_SEARCH_INDEX ", rowid, WikiWord, Content) "          \
    "VALUES ('delete', old.wiki_id, old.WikiWord, old.Content); "                                        \
    "INSERT INTO " QUORVEL_TITLE_SEARCH_INDEX "(" QUORVEL_TITLE_SEARCH_INDEX ", rowid, WikiWord) "       \
    "VALUES ('delete', old.wiki_id, old.WikiWord); "
#define QUORVEL_INSERT_INTO_INDEXES                                                                      \
    "INSERT INTO " QUORVEL_SEARCH_INDEX "(rowid, WikiWord, Content) "                                    \
    "VALUES (new.wiki_id, new.WikiWord, new.Content); "                                                  \
    "INSERT INTO " QUORVEL_TITLE_SEARCH_INDEX "(rowid, WikiWord) VALUES (new.wiki_id, new.WikiWord); "

const char* const kSearchIndexSql =
    "CREATE VIRTUAL TABLE " QUORVEL_SEARCH_INDEX " USING fts5(WikiWord, Content, "
    "content='WikiPages', content_rowid='wiki_id', tokenize='trigram', detail='none');"
    "CREATE VIRTUAL TABLE " QUORVEL_TITLE_SEARCH_INDEX " USING fts5(WikiWord, "
    "content='WikiPages', content_rowid='wiki_id', tokenize='trigram', detail='none');"
    "CREATE TRIGGER " QUORVEL_SEARCH_INDEX "Insert AFTER INSERT ON WikiPages BEGIN "
    QUORVEL_INSERT_INTO_INDEXES "END;"
    "CREATE TRIGGER " QUORVEL_SEARCH_INDEX "Delete AFTER DELETE ON WikiPages BEGIN "
    QUORVEL_DELETE_FROM_INDEXES "END;"
    "CREATE TRIGGER " QUORVEL_SEARCH_INDEX "Update AFTER UPDATE OF wiki_id, WikiWord, Content ON WikiPages BEGIN "
    QUORVEL_DELETE_FROM_INDEXES QUORVEL_INSERT_INTO_INDEXES "END;"
    // Row by row rather than FTS5's 'rebuild', which runs as one step:
    // between rows the progress box redraws and may stop the work.
    "INSERT INTO " QUORVEL_SEARCH_INDEX "(rowid, WikiWord, Content) "
    "SELECT wiki_id, WikiWord, Content FROM WikiPages;"
    "INSERT INTO " QUORVEL_TITLE_SEARCH_INDEX "(rowid, WikiWord) SELECT wiki_id, WikiWord FROM WikiPages;";

// Newest update first with NULL last, ties in page order: the order the
// recent-changes statement gives, read straight from the index with the
// two dates and the title it lists, so no page row is touched.
const char* const kRecentChangesIndexSql =
    "CREATE INDEX IF NOT EXISTS WikiPagesRecentChanges ON WikiPages"
    "(UpdatedByDate DESC, wiki_id, CreatedByDate, WikiWord);";
const char* const kHistoryIndexSql = "CREATE INDEX IF NOT EXISTS WikiPagesHxWikiId ON WikiPagesHx(wiki_id);";

int CountSchema(Database& db, const char* type, const QString& name)
{
    Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type=? AND name=?");
    st.bindText(1, QString::fromLatin1(type));
    st.bindText(2, name);
    st.step();
    return st.columnInt(0);
}

bool Has(Database& db, const char* type, const char* name)
{
    return CountSchema(db, type, QString::fromLatin1(name)) > 0;
}

bool HasSearchIndex(Database& db)
{
    const QString base = QString::fromLatin1(kSearchIndexName);
    return CountSchema(db, "table", base) > 0 && CountSchema(db, "table", QStringLiteral(QUORVEL_TITLE_SEARCH_INDEX)) > 0
           && CountSchema(db, "trigger", base + "Insert") > 0
           && CountSchema(db, "trigger", base + "Delete") > 0 && CountSchema(db, "trigger", base + "Update") > 0;
}

}  // namespace

bool SearchIndexPresent(Database& db)
{
    return HasSearchIndex(db);
}

bool ListingIndexesPresent(Database& db)
{
    return Has(db, "index", kRecentChangesIndexName) && Has(db, "index", kHistoryIndexName);
}

IndexBuild BuildMissingIndexes(Database& db, const std::function<bool()>& keepGoing)
{
    try {
        const bool search = HasSearchIndex(db);
        const bool listings = ListingIndexesPresent(db);
        if (search && listings)
            return IndexBuild::Present;
        if (sqlite3_db_readonly(db.handle(), "main") == 1)
            return IndexBuild::Failed;
        sqlite3* handle = db.handle();
        // Every few rows the caller may redraw and stop.
        const ProgressHandlerScope progress(handle, keepGoing);
        db.exec("BEGIN IMMEDIATE");
        try {
            if (!listings) {
                db.exec(kRecentChangesIndexSql);
                db.exec(kHistoryIndexSql);
            }
            if (!search) {
                // A half-made set (a trigger dropped by hand) is made whole.
                db.exec("DROP TRIGGER IF EXISTS " QUORVEL_SEARCH_INDEX "Insert;"
                        "DROP TRIGGER IF EXISTS " QUORVEL_SEARCH_INDEX "Delete;"
                        "DROP TRIGGER IF EXISTS " QUORVEL_SEARCH_INDEX "Update;"
                        "DROP TABLE IF EXISTS " QUORVEL_SEARCH_INDEX ";"
                        "DROP TABLE IF EXISTS " QUORVEL_TITLE_SEARCH_INDEX ";");
                db.exec(kSearchIndexSql);
            }
            db.exec("COMMIT");
        } catch (const SqliteError& error) {
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            return error.code() == SQLITE_INTERRUPT ? IndexBuild::Cancelled : IndexBuild::Failed;
        }
        return IndexBuild::Built;
    } catch (const StoreError&) {
        return IndexBuild::Failed;
    }
}

bool IndexFoldsLikeProgram(char32_t c)
{
    const std::vector<char32_t>& variants = CaseVariants(c);
    if (variants.size() < 2)
        return true;
    static std::unordered_map<char32_t, bool> known;
    const char32_t key = variants.front();
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    // Ask SQLite: one row per variant, each the only trigram "#v#"; the
    // query for the first variant must find them all.
    static sqlite3* probe = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK
            || sqlite3_exec(db, "CREATE VIRTUAL TABLE p USING fts5(x, tokenize='trigram', detail='none')",
                            nullptr, nullptr, nullptr)
                   != SQLITE_OK) {
            sqlite3_close(db);
            return static_cast<sqlite3*>(nullptr);
        }
        return db;
    }();
    bool same = false;
    if (probe) {
        sqlite3_exec(probe, "DELETE FROM p", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(probe, "INSERT INTO p(x) VALUES (?)", -1, &insert, nullptr);
        for (const char32_t v : variants) {
            const QByteArray row = (u'#' + QString::fromUcs4(&v, 1) + u'#').toUtf8();
            sqlite3_bind_text(insert, 1, row.constData(), int(row.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(probe, "SELECT count(*) FROM p WHERE p MATCH ?", -1, &query, nullptr);
        const QByteArray term = (QStringLiteral("\"#") + QString::fromUcs4(&key, 1) + QStringLiteral("#\"")).toUtf8();
        sqlite3_bind_text(query, 1, term.constData(), int(term.size()), SQLITE_TRANSIENT);
        same = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == int(variants.size());
        sqlite3_finalize(query);
    }
    known.emplace(key, same);
    return same;
}

}  // namespace quorvel
