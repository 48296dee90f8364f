// The generated wiki the benchmarks run on: pages of about 2 KB of Creole
// with headings, emphasis, bullet lists and links to other pages, written
// from a fixed random seed so that every run meets the same wiki.
#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
namespace quorvel {
class Database;
}

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kPageBytes = 2000;
constexpr int kLogEntryPages = 60;    // daily log entries, the last pages added
constexpr int kMarkedPages = 100;     // pages holding kMarkerWord, spread evenly
constexpr double kFirstDay = 2455578.5;  // 17 January 2011
inline const char* const kMarkerWord = "quorvelmarker";

// The title of topic page `number` (1 to pages - kLogEntryPages).
std::string PageTitle(int number);

enum class WikiStart {
    Empty,     // creates the file with the program's schema
    Existing,  // adds the pages to the wiki file already at the path
};

// Writes `pages` pages: topic pages first, then kLogEntryPages daily log
// entries ("News$_" and a day). Exits the program on a database error.
void GenerateWiki(const QString& path, int pages, WikiStart start);

// Exits the program with the database's message unless rc is OK or DONE.
void CheckSqlite(int rc, sqlite3* db, const char* what);

// The statement alone on the connection: prepared, texts then numbers bound
// in order, stepped as a listing steps it (up to one step past `limit`
// rows), the first column fetched, finalized. Returns the rows taken.
int BareScan(quorvel::Database& db, const char* sql, const std::vector<QByteArray>& texts,
             const std::vector<double>& numbers, int limit);
