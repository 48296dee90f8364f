// Builds small wiki files for tests: the template wiki or an empty one with
// the program's schema, then pages and history rows added by field instead
// of hand-written INSERT text. Header-only so every suite can use it.
#pragma once

#include "store/Resources.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quorvel::test {

// One WikiPages row, built by field:
//   PageSeed("Title", "text").withId(5).updated("bob", 2455579.5)
// Unset stamps are stored as NULL; without an id SQLite picks the next one.
struct PageSeed {
    PageSeed(QString title, QString content) : title(std::move(title)), content(std::move(content)) {}
    PageSeed& withId(std::int32_t value) { id = value; return *this; }
    PageSeed& created(std::optional<QString> by, std::optional<double> date)
    {
        createdBy = std::move(by);
        createdByDate = date;
        return *this;
    }
    PageSeed& updated(std::optional<QString> by, std::optional<double> date)
    {
        updatedBy = std::move(by);
        updatedByDate = date;
        return *this;
    }

    std::optional<std::int32_t> id;
    QString title;
    QString content;
    std::optional<QString> createdBy = QStringLiteral("tester");
    std::optional<double> createdByDate = 2455578.5;
    std::optional<QString> updatedBy;
    std::optional<double> updatedByDate;
};

// One WikiPagesHx row: HistorySeed(wikiId, "Title", "old text").on("bob", day).
struct HistorySeed {
    HistorySeed(std::int32_t wikiId, QString title, QString content)
        : wikiId(wikiId), title(std::move(title)), content(std::move(content)) {}
    HistorySeed& withId(std::int32_t value) { id = value; return *this; }
    HistorySeed& on(std::optional<QString> by, std::optional<double> date)
    {
        updatedBy = std::move(by);
        updatedByDate = date;
        return *this;
    }

    std::optional<std::int32_t> id;
    std::int32_t wikiId = 0;
    QString title;
    QString content;
    std::optional<QString> updatedBy = QStringLiteral("tester");
    std::optional<double> updatedByDate = 2455578.5;
};

class WikiFile {
public:
    // An empty wiki (schema only) in a fresh temporary folder, or the
    // template wiki the program writes on first start.
    enum class Start { Empty, Template };

    explicit WikiFile(Start start = Start::Empty)
    {
        EXPECT_TRUE(folder_.isValid());
        path_ = DatabaseFilePath(folder_.path());
        if (start == Start::Template) {
            SaveResourceAsFile(kDatabaseResourceName, kDatabaseResourceType, path_);
        } else {
            exec("CREATE TABLE \"WikiPages\" (\"Content\" TEXT,\"CreatedBy\" TEXT,"
                 "\"CreatedByDate\" REAL,\"wiki_id\" INTEGER PRIMARY KEY ,\"UpdatedBy\" TEXT,"
                 "\"UpdatedByDate\" REAL,\"WikiWord\" TEXT);"
                 "CREATE TABLE \"WikiPagesHx\" (\"Content\" TEXT,\"id\" INTEGER PRIMARY KEY ,"
                 "\"wiki_id\" INTEGER,\"UpdatedBy\" TEXT,\"UpdatedByDate\" REAL,\"WikiWord\" TEXT);"
                 "CREATE TABLE \"WikiAttachment\" (\"Content\" BLOB,\"id\" INTEGER PRIMARY KEY ,"
                 "\"wiki_id\" INTEGER);");
        }
    }

    const QString& path() const { return path_; }
    QString folder() const { return folder_.path(); }

    // Adds a page and returns its id.
    std::int32_t add(const PageSeed& page)
    {
        return insert("INSERT INTO WikiPages (wiki_id, WikiWord, Content, CreatedBy, "
                      "CreatedByDate, UpdatedBy, UpdatedByDate) VALUES (?,?,?,?,?,?,?)",
                      [&](sqlite3_stmt* st) {
                          bindInt(st, 1, page.id);
                          bindText(st, 2, page.title);
                          bindText(st, 3, page.content);
                          bindText(st, 4, page.createdBy);
                          bindDouble(st, 5, page.createdByDate);
                          bindText(st, 6, page.updatedBy);
                          bindDouble(st, 7, page.updatedByDate);
                      });
    }

    // Adds a history row and returns its id.
    std::int32_t add(const HistorySeed& row)
    {
        return insert("INSERT INTO WikiPagesHx (id, wiki_id, WikiWord, Content, "
                      "UpdatedBy, UpdatedByDate) VALUES (?,?,?,?,?,?)",
                      [&](sqlite3_stmt* st) {
                          bindInt(st, 1, row.id);
                          sqlite3_bind_int(st, 2, row.wikiId);
                          bindText(st, 3, row.title);
                          bindText(st, 4, row.content);
                          bindText(st, 5, row.updatedBy);
                          bindDouble(st, 6, row.updatedByDate);
                      });
    }

    // Runs SQL on a separate connection (for checks and odd setups).
    void exec(const std::string& sql)
    {
        sqlite3* db = openRaw(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in: " << sql;
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The first column of the first row of `sql` as text ("" when no row).
    QString scalar(const std::string& sql)
    {
        sqlite3* db = openRaw();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << " in: " << sql;
        QString value;
        if (st && sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // Every character as stored, a leading byte-order mark too.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
            value = decoder.decode(QByteArrayView(text, sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    int count(const std::string& sql) { return scalar(sql).toInt(); }

private:
    // Runs one INSERT on its own connection and returns the new row's id.
    template <typename Bind>
    std::int32_t insert(const char* sql, Bind&& bind)
    {
        sqlite3* db = openRaw();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        bind(st);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        const auto id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(db));
        sqlite3_close(db);
        return id;
    }

    sqlite3* openRaw(int flags = SQLITE_OPEN_READWRITE)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path_.toUtf8().constData(), &db, flags, nullptr), SQLITE_OK);
        return db;
    }
    static void bindInt(sqlite3_stmt* st, int i, const std::optional<std::int32_t>& v)
    {
        v ? sqlite3_bind_int(st, i, *v) : sqlite3_bind_null(st, i);
    }
    static void bindDouble(sqlite3_stmt* st, int i, const std::optional<double>& v)
    {
        v ? sqlite3_bind_double(st, i, *v) : sqlite3_bind_null(st, i);
    }
    static void bindText(sqlite3_stmt* st, int i, const std::optional<QString>& v)
    {
        if (!v) {
            sqlite3_bind_null(st, i);
            return;
        }
        const QByteArray utf8 = v->toUtf8();
        sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    QTemporaryDir folder_;
    QString path_;
};

}  // namespace quorvel::test
