// Pages in from a folder of notes: ".txt" files as Creole pages and ".md"
// files (an Obsidian vault or any Markdown notes) converted to Creole, each
// file a page titled by its name, subfolders included. A folder written by
// the plain-text export is read back with the titles, ids and stamps of its
// manifest. All pages go in in one transaction: either every page listed
// as added or replaced is in the wiki, or nothing changed.
#pragma once

#include "wiki/SaveEdits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

class Database;

// One file to become a page.
struct ImportNote {
    QString file;     // relative to the folder, "/" separated
    QString title;
    QByteArray text;  // Creole, UTF-8
    // From an export's manifest; unset for other notes.
    std::optional<std::int32_t> id;
    QString createdBy;
    double created = 0.0;  // Julian day, 0.0 when not known
    QString updatedBy;
    double updated = 0.0;
};

// A file or title left out, and why.
struct ImportSkip {
    QString what;  // the file, or the title
    QString reason;
};

// A picture a Markdown note shows, found in the folder of notes.
struct ImportPicture {
    QString source;       // absolute path
    QString destination;  // relative to the wiki folder, as the page names it
};

// Where the pictures of imported notes go in the wiki folder.
inline const QString kImportedPicturesFolder = QStringLiteral("pictures");

struct ImportPlan {
    bool ok = true;
    QString error;  // the folder cannot be read
    std::vector<ImportNote> notes;
    std::vector<ImportSkip> skipped;
    std::vector<ImportPicture> pictures;  // each once
};

// Reads every ".txt" and ".md" file below `folder`, shallower files first,
// then in path order; hidden
// files and folders (".obsidian", ".git") and an export's history folder
// are passed over. Files of no other kind are not mentioned. Skipped with a
// reason: an empty file, Markdown md4c refuses, a second file whose title
// matches one read before (letter case aside, except between the pages of
// a manifest). A picture a Markdown note shows is looked for beside the
// note, at the folder's top, and by its name anywhere in the folder (as
// Obsidian finds "![[picture.png]]"); one found is planned to be copied to
// "pictures/<its path in the folder>" and the page shows that copy. A
// note that opens with its title as a first-level heading loses that line:
// the page shows its title as its heading.
ImportPlan ReadImportFolder(const QString& folder);

struct ImportOptions {
    // Replace the text of a page whose title is already in the wiki; its
    // old text goes into the history (the Sandbox keeps none). Off: such a
    // page is left alone and reported.
    bool replace = false;
    SaveStamp stamp;  // who imports, and the day written on new rows
    // The wiki folder, where the plan's pictures are copied; empty: none
    // are copied.
    QString wikiFolder;
};

struct ImportReport {
    bool ok = false;
    QString error;          // nothing was imported
    QStringList added;      // titles
    QStringList replaced;   // titles
    std::vector<ImportSkip> skipped;
    int pictures = 0;       // copied into the wiki folder
};

// Writes the plan into the wiki in one transaction. A title matches a page
// as a link finds it (ASCII letters without case); a title from an export's
// manifest only a page of exactly that title. A new page keeps the
// manifest's id when that id is free, and the manifest's stamps; other
// notes are stamped with `options.stamp` as a new page is.
ImportReport ImportPages(Database& db, const ImportPlan& plan, const ImportOptions& options);

// How many notes of the plan would meet a page of their title (the ones
// ImportPages replaces or leaves alone).
int TitlesInWiki(Database& db, const ImportPlan& plan);

// "Imported from FOLDER: 3 pages added, 1 replaced, 2 skipped." and one line
// per skipped file or title with its reason.
QString ImportSummary(const ImportReport& report, const QString& folder);

}  // namespace quorvel
