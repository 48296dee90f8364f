// The link table's figures on a generated wiki: building it for a file
// that lacks it, backlinks, Up, a rename that rewrites the links of many
// pages, and the wanted and orphaned listings. Shared by the application
// benchmark (10,000 pages) and the link benchmark (any size, its wiki kept
// in /tmp).
#pragma once

#include <QString>

namespace quorvel {
class Database;
}

// Adds to the wiki at `path` (plain SQLite, no program function) the page
// `hubTitle` with a link to it appended to `linkingPages` topic pages, and
// the page `childTitle` whose one parent is the last page of the table.
void AddLinkBenchPages(const QString& path, const QString& hubTitle, int linkingPages,
                       const QString& childTitle);

// Prints one row per action, with its goal. Drops and builds the link table
// once (the build figure); renames the hub back and forth, so it keeps its
// title.
void PrintLinkTableFigures(quorvel::Database& db, const QString& hubTitle, const QString& childTitle);
