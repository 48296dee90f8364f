/*
 * Writes the benchmarks' wiki straight through the SQLite C API, and times a single statement on a
 * connection. GenerateWiki draws everything from one seeded mt19937. Vocabulary takes the first
 * draws, then each page takes its day, its text from PageText and its update roll in turn, so
 * adding or reordering any draw changes every page after it. PageTitle names both the topic pages
 * and the links to them. CheckSqlite ends the process at the first failing call.
 */
#include "GeneratedWiki.h"

#include "store/Database.h"
#include "store/Dates.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace quorvel;

// The words pages are written with: syllables joined at random, so the scan
// meets ordinary lower-case text.
std::vector<std::string> Vocabulary(std::mt19937& random)
{
    // The distribution below picks indexes 0 to 19, so it must match the twenty syllables here.
    const char* syllables[] = {"ka", "lo", "mi", "ne", "ro", "ta", "vu", "shi", "den", "gar",
                               "pol", "ster", "wen", "bri", "qua", "tor", "ly", "ex", "an", "is"};
    std::uniform_int_distribution<int> pick(0, 19);
    std::uniform_int_distribution<int> length(1, 4);
    std::vector<std::string> words;
    // 400 words of one to four syllables each; nothing removes repeats, so the same word can
    // appear twice.
    for (int i = 0; i < 400; ++i) {
        std::string word;
        for (int n = length(random); n > 0; --n)
            word += syllables[pick(random)];
        words.push_back(word);
    }
    return words;
}

// About kPageBytes of Creole: headings, paragraphs with emphasis and links to
// other pages, a bullet list, CR LF line breaks.
std::string PageText(std::mt19937& random, const std::vector<std::string>& words, int pages,
                     bool marked)
{
    // `pages` is the count of topic pages, so every link names a topic page and none names a daily
    // log entry.
    std::uniform_int_distribution<size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> page(1, pages);
    std::uniform_int_distribution<int> roll(0, 99);
    std::string text = "== " + words[word(random)] + " " + words[word(random)] + " ==\r\n";
    int paragraph = 0;
    // The loop stops only once kPageBytes is reached, so each page ends a little past it, after
    // the paragraph or list that crossed it.
    while (text.size() < kPageBytes) {
        if (++paragraph % 4 == 0) {
            for (int item = 0; item < 3; ++item)
                text += "* " + words[word(random)] + " [[" + PageTitle(page(random)) + "]]\r\n";
            text += "\r\n";
            continue;
        }
        for (int n = 0; n < 40; ++n) {
            // Out of each 100 rolls, 0-3 make a link, 4-5 a bold word and the rest a plain word.
            const int r = roll(random);
            if (r < 4)
                text += "[[" + PageTitle(page(random)) + "]] ";
            else if (r < 6)
                text += "**" + words[word(random)] + "** ";
            else
                text += words[word(random)] + " ";
        }
        // Paragraph 2 is never a list, since lists fall on multiples of 4, so a marked page holds
        // the marker once, at the end of its second paragraph.
        if (marked && paragraph == 2)
            text += std::string(kMarkerWord) + " ";
        text += "\r\n\r\n";
    }
    return text;
}

}  // namespace

std::string PageTitle(int number)
{
    return "Topic Page " + std::to_string(number);
}

void CheckSqlite(int rc, sqlite3* db, const char* what)
{
    // SQLITE_DONE counts as success so that stepping an INSERT can be checked; SQLITE_ROW would
    // end the program.
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A new file gets the program's schema with a 1024-byte page size like the
// template's. Pages get creation days, most an update day; a few marked
// pages are spread evenly through the table; the daily log entries last.
void GenerateWiki(const QString& path, int pages, WikiStart start)
{
    sqlite3* db = nullptr;
    CheckSqlite(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    // page_size only takes effect before the file's first write, so it comes before the tables; an
    // Existing file keeps its own page size and schema.
    if (start == WikiStart::Empty)
        CheckSqlite(sqlite3_exec(db,
                       "PRAGMA page_size=1024;"
                       "CREATE TABLE \"WikiPages\" (\"Content\" TEXT,\"CreatedBy\" TEXT,"
                       "\"CreatedByDate\" REAL,\"wiki_id\" INTEGER PRIMARY KEY ,\"UpdatedBy\" TEXT,"
                       "\"UpdatedByDate\" REAL,\"WikiWord\" TEXT);"
                       "CREATE TABLE \"WikiPagesHx\" (\"Content\" TEXT,\"id\" INTEGER PRIMARY KEY ,"
                       "\"wiki_id\" INTEGER,\"UpdatedBy\" TEXT,\"UpdatedByDate\" REAL,"
                       "\"WikiWord\" TEXT);",
                       nullptr, nullptr, nullptr),
          db, "schema");
    CheckSqlite(sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* insert = nullptr;
    CheckSqlite(sqlite3_prepare_v2(db,
                             "INSERT INTO WikiPages (WikiWord, Content, CreatedBy, CreatedByDate, "
                             "UpdatedBy, UpdatedByDate) VALUES (?,?,?,?,?,?)",
                             -1, &insert, nullptr),
          db, "prepare");
    std::mt19937 random(20261211);
    const std::vector<std::string> words = Vocabulary(random);
    std::uniform_int_distribution<int> day(0, 700);
    std::uniform_int_distribution<int> roll(0, 99);
    const int topics = pages - kLogEntryPages;
    // With 100,000 pages there are 99,940 topics and markEvery is 999, so pages 999, 1998, ...,
    // 99,900 are marked: 100 pages. The `<= kMarkedPages` test cuts the count at 100 when the
    // division leaves more multiples, e.g. 1,050 topics give 105 multiples of 10.
    const int markEvery = topics / kMarkedPages;
    for (int number = 1; number <= pages; ++number) {
        const bool logEntry = number > topics;
        std::string title;
        double created;
        if (logEntry) {
            // The 60 log entries take consecutive days, 366 to 425 days after kFirstDay, so their
            // News$_ titles all differ.
            created = kFirstDay + 365 + (number - topics);
            title = "News$_" + ShortDateText(JulianToDate(created)).toStdString();
        } else {
            created = kFirstDay + day(random);
            title = PageTitle(number);
        }
        const bool marked = !logEntry && number % markEvery == 0 && number / markEvery <= kMarkedPages;
        const std::string text = PageText(random, words, topics, marked);
        // Reset keeps the previous bindings; every parameter is rebound below, the NULLs included,
        // so nothing carries over from the page before.
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, title.data(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, "writer", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, created);
        if (roll(random) < 70) {
            sqlite3_bind_text(insert, 5, "editor", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 6, created + day(random));
        } else {
            sqlite3_bind_null(insert, 5);
            sqlite3_bind_null(insert, 6);
        }
        CheckSqlite(sqlite3_step(insert), db, "insert");
    }
    sqlite3_finalize(insert);
    CheckSqlite(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}


// The statement alone on the same connection: prepared, bound, stepped as
// the listing steps it (up to one step past the row limit), the title column
// fetched, finalized.
int BareScan(quorvel::Database& db, const char* sql, const std::vector<QByteArray>& texts,
             const std::vector<double>& numbers, int limit)
{
    sqlite3* handle = db.handle();
    sqlite3_stmt* st = nullptr;
    CheckSqlite(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), handle, "prepare");
    int position = 1;
    for (const QByteArray& text : texts)
        sqlite3_bind_text(st, position++, text.constData(), int(text.size()), SQLITE_STATIC);
    for (double number : numbers)
        sqlite3_bind_double(st, position++, number);
    int rows = 0;
    // The step comes before the limit test: with limit 100 and more rows, the statement is stepped
    // 101 times and 100 rows are counted. Fewer rows end the loop at SQLITE_DONE.
    while (sqlite3_step(st) == SQLITE_ROW && rows < limit) {
        ++rows;
        (void)sqlite3_column_text(st, 0);
    }
    sqlite3_finalize(st);
    return rows;
}

