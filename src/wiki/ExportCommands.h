// The File menu's exports and import as whole commands: the folder chooser,
// the question where one is needed, the work, and the summary box, all
// through the current prompter, so the window only hands over the database
// and a progress callback.
#pragma once

#include "wiki/SiteExport.h"

#include <QString>

namespace quorvel {

class Database;

enum class ExchangeOutcome { Cancelled, Done, Failed };

// File > Export as web site: the site's folder (first offered: "site" in
// the wiki folder), then the export.
ExchangeOutcome RunSiteExport(Database& db, const QString& wikiFolder,
                              const ExportProgress& progress = {});

// File > Export as text files: the folder (first offered: "text" in the
// wiki folder), whether to write the history, then the export.
ExchangeOutcome RunTextExport(Database& db, const QString& wikiFolder,
                              const ExportProgress& progress = {});

// File > Import notes: the folder of notes, and when some of their titles
// are in the wiki already, whether to replace those pages.
ExchangeOutcome RunFolderImport(Database& db, const QString& wikiFolder);

}  // namespace quorvel
