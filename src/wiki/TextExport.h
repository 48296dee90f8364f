// The wiki as plain files: each page's Creole text as "<Title>.txt" (the
// same safe names as the web site), byte for byte as stored, and
// "manifest.json" listing every page's title, id, file and stamps, so the
// wiki can be kept in git, grepped, and read back by the import. The
// history, when asked for, goes into "history/<Title>/" as one dated file
// per replaced version.
#pragma once

#include "wiki/SiteExport.h"

#include <QString>

namespace quorvel {

class Database;

inline const QString kManifestFile = QStringLiteral("manifest.json");
inline const QString kHistoryFolder = QStringLiteral("history");

struct TextExportReport {
    bool ok = false;
    bool cancelled = false;
    QString error;
    int pages = 0;
    int versions = 0;  // history files written
};

// Writes into `folder` (created when missing). Every page is written, an
// empty one as an empty file. A history file is named after the day of
// the save that replaced it and its row id: "2011-01-17 #12.txt".
TextExportReport ExportText(Database& db, const QString& folder, bool withHistory,
                            const ExportProgress& progress = {});

// "Exported 24 pages (and 3 earlier versions) to FOLDER." or the error.
QString TextExportSummary(const TextExportReport& report, const QString& folder);

// A stored Julian day as "yyyy-MM-dd"; empty for a NULL (0.0) day.
QString IsoDayText(double julian);
// The Julian day of "yyyy-MM-dd"; 0.0 for an empty or malformed text.
double JulianOfIsoDay(const QString& text);

}  // namespace quorvel
