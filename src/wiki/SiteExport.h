// The whole wiki as a static web site: one HTML file per page, composed
// exactly as the window composes it (same head, style sheet, special
// headers and heading line), links between pages pointing at the files,
// links to missing pages marked, the logo and the pictures the pages show
// copied beside them, "index.html" listing every page and What's New as
// the log the window shows. The site opens in a browser straight from disk.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quorvel {

class Database;

// Told after each file written: files done and files in all. Returning
// false stops the export (what was written stays).
using ExportProgress = std::function<bool(int done, int total)>;

inline const QString kSiteIndexFile = QStringLiteral("index.html");
inline const QString kSiteIndexTitle = QStringLiteral("All Pages");

struct SiteExportReport {
    bool ok = false;
    bool cancelled = false;
    QString error;                   // what went wrong when not ok
    int pages = 0;                   // page files written
    int files = 0;                   // pictures and documents copied, the logo included
    QStringList missingLinks;        // "Title (linked from A, B)"
    QStringList missingFiles;        // "Page: name"
};

// Writes the site into `siteFolder` (created when missing; files of an
// earlier export are replaced). `wikiFolder` holds "logo.jpg" and the
// pictures named relatively. A page whose text is empty is left out, as
// the window cannot show it; links to it count as missing.
SiteExportReport ExportSite(Database& db, const QString& wikiFolder, const QString& siteFolder,
                            const ExportProgress& progress = {});

// "Exported 24 pages and 1 other file to FOLDER." with the missing links
// and files after it, one per line.
QString SiteExportSummary(const SiteExportReport& report, const QString& siteFolder);

}  // namespace quorvel
