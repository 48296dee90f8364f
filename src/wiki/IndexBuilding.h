// Building the indexes and the link table a wiki file lacks (one written by
// an older program or by hand), once, when the program opens it with write
// access; and reading again the pages another program changed. Long builds
// show the progress box; Cancel leaves the file as it was, the wiki works
// by scanning the pages, and the next start offers the build again.
#pragma once

#include "store/SearchIndex.h"

#include <QString>

namespace quorvel {

class Database;

inline const QString kIndexBuildCaption = QStringLiteral("Preparing the wiki");
inline const QString kIndexBuildText =
    QStringLiteral("Indexing the pages for quick search and listings. This is done once.");

IndexBuild BuildIndexesWithProgress(Database& db);

}  // namespace quorvel
