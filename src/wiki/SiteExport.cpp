/*
 * Exports every page as an HTML file, then an index of all titles and a list of pages not written
 * yet, then the logo and the files the pages use. NamePages gives each page the file stem that
 * SiteLinks links to. SiteLinks is told each page's title before that page is composed, and at the
 * end it supplies the missing links and the files to copy. A store error ends the export with an
 * error report, and the progress callback can cancel after any page.
 */
#include "wiki/SiteExport.h"

#include "markup/MarkupEngine.h"
#include "store/Database.h"
#include "store/Resources.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ExportFiles.h"
#include "wiki/PageDisplay.h"
#include "wiki/PageDocument.h"
#include "wiki/PageFileNames.h"
#include "wiki/SiteLinks.h"
#include "wiki/WhatsNewListing.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

// One exported page; stem is its file name without extension, filled in by NamePages.
struct SitePage {
    std::int32_t id = 0;
    QString title;
    QString stem;
};

// Every page, in id order: a page with an empty text is still a page (the
// window shows it under its heading); What's New shows its log whatever it
// stores.
std::vector<SitePage> ReadSitePages(Database& db)
{
    std::vector<SitePage> pages;
    Statement st(db, "SELECT wiki_id, WikiWord FROM WikiPages ORDER BY wiki_id");
    while (st.step())
        pages.push_back({st.columnInt(0), st.columnText(1), {}});
    return pages;
}

// Names every page; the first page of a title (the one a link finds) owns
// the lookup key. Two pages of one exact title get their id after the name.
QHash<QString, QString> NamePages(std::vector<SitePage>& pages)
{
    QStringList titles;
    for (const SitePage& page : pages)
        titles << page.title;
    const PageFileNames names(titles, {QStringLiteral("index"), QStringLiteral("missing"),
                                       QStringLiteral("logo")});
    QSet<QString> taken;
    QHash<QString, QString> stemsByKey;
    for (SitePage& page : pages) {
        page.stem = names.stem(page.title);
        // Stems are compared case-folded, so no two files differ only in case. A stem already
        // taken gets the page id added, so page 7 becomes "name-7".
        if (taken.contains(page.stem.toCaseFolded()))
            page.stem += u'-' + QString::number(page.id);
        taken.insert(page.stem.toCaseFolded());
        const QString key = SiteLinks::LinkLookupKey(page.title);
        // Pages come in id order, so the lowest id takes each lookup key and links lead to it;
        // later pages with the same key still get a file.
        if (!stemsByKey.contains(key))
            stemsByKey.insert(key, page.stem);
    }
    return stemsByKey;
}

QByteArray ComposeForSite(const PageSnapshot& page, const SiteLinks& links)
{
    MarkupSettings settings;
    settings.format = links.format();
    if (std::optional<QByteArray> document = ComposePageDocument(page, settings))
        return *document;
    return EmptyPageDocument(page);  // a page too large to convert shows its heading
}

QString IndexText(const std::vector<SitePage>& pages)
{
    QStringList titles;
    for (const SitePage& page : pages)
        titles << page.title;
    // Case-insensitive order with ties broken by exact comparison, giving for example "Apple",
    // "apple", "Banana".
    std::sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    QString text;
    for (const QString& title : titles)
        text += QStringLiteral("* [[") + title + QStringLiteral("]]\r\n");
    return text;
}

QString MissingPageText(const SiteLinks& links)
{
    QString text = QStringLiteral("This page has not been written yet.\r\n\r\n");
    if (links.missingLinks().empty())
        return text;
    text += QStringLiteral("Pages not written yet, and the pages that link to them:\r\n");
    for (const auto& [title, from] : links.missingLinks()) {
        text += QStringLiteral("* {{{") + title + QStringLiteral("}}} from ");
        QStringList fromLinks;
        for (const QString& page : from)
            fromLinks << QStringLiteral("[[") + page + QStringLiteral("]]");
        text += fromLinks.join(QStringLiteral(", ")) + QStringLiteral("\r\n");
    }
    return text;
}

void WriteLogo(const QString& wikiFolder, const QString& siteFolder)
{
    const QString logo = QDir(wikiFolder).filePath(kLogoFileName);
    const QString target = QDir(siteFolder).filePath(kLogoFileName);
    // A logo file in the wiki folder is copied; otherwise the built-in resource is written.
    if (QFileInfo(logo).isFile())
        CopyExportFile(logo, target);
    else
        WriteExportFile(target, ResourceBytes(kLogoResourceName, kLogoResourceType));
}

}  // namespace

SiteExportReport ExportSite(Database& db, const QString& wikiFolder, const QString& siteFolder,
                            const ExportProgress& progress)
{
    SiteExportReport report;
    try {
        MakeExportFolder(siteFolder);
        const QDir site(siteFolder);
        std::vector<SitePage> pages = ReadSitePages(db);
        SiteLinks links(NamePages(pages), wikiFolder);
        // Two steps beyond the pages, for the index and the missing-page list: 40 pages give a
        // total of 42.
        const int total = int(pages.size()) + 2;
        int done = 0;
        // With no callback nothing cancels; a callback that returns false stops the export.
        const auto advance = [&] { return !progress || progress(++done, total); };

        // The texts in the order of `pages`, read by one statement.
        Statement texts(db, "SELECT Content FROM WikiPages ORDER BY wiki_id");
        for (const SitePage& page : pages) {
            // Both statements order by wiki_id, which is what pairs this row with `page`.
            texts.step();
            PageSnapshot snapshot;
            snapshot.wikiId = QString::number(page.id);
            snapshot.title = page.title;
            // What's New is exported as the log the window shows, not its stored text.
            snapshot.text = page.id == kWhatsNewPageId ? WhatsNewPage(db).text
                                                       : ToCrLf(texts.columnText(0));
            // Set before composing, so any missing link found is recorded as coming from this
            // page.
            links.startPage(page.title);
            WriteExportFile(site.filePath(page.stem + QStringLiteral(".html")),
                            ComposeForSite(snapshot, links));
            ++report.pages;
            if (!advance()) {
                // A cancel returns at once: no index, missing page, logo or copied files are
                // written, and ok stays false.
                report.cancelled = true;
                return report;
            }
        }

        PageSnapshot index;
        index.title = kSiteIndexTitle;
        index.text = IndexText(pages);
        links.startPage(kSiteIndexTitle);
        WriteExportFile(site.filePath(kSiteIndexFile), ComposeForSite(index, links));
        // The last two steps ignore the callback's answer.
        advance();

        PageSnapshot missing;
        missing.title = QStringLiteral("Missing Page");
        // Composed after every page and the index, so it lists the missing links gathered from all
        // of them.
        missing.text = MissingPageText(links);
        links.startPage(missing.title);
        WriteExportFile(site.filePath(kMissingPageFile), ComposeForSite(missing, links));
        advance();

        WriteLogo(wikiFolder, siteFolder);
        // The logo counts as the first file.
        report.files = 1;
        for (const SiteFile& file : links.files()) {
            CopyExportFile(file.source, site.filePath(file.destination));
            ++report.files;
        }
        for (const auto& [title, from] : links.missingLinks())
            report.missingLinks << QStringLiteral("%1 (linked from %2)")
                                       .arg(title, from.join(QStringLiteral(", ")));
        report.missingFiles = links.missingFiles();
        report.ok = true;
    } catch (const StoreError& error) {
        // Pages written before the error stay on disk, and ok stays false.
        report.error = QString::fromStdString(error.what());
    }
    return report;
}

QString SiteExportSummary(const SiteExportReport& report, const QString& siteFolder)
{
    // A cancelled report also has ok false, so it is kept out of the failure message.
    if (!report.ok && !report.cancelled)
        return QStringLiteral("The export stopped: %1").arg(report.error);
    if (report.cancelled)
        return QStringLiteral("Export cancelled after %1 pages; the files written so far are in %2.")
            .arg(report.pages)
            .arg(QDir::toNativeSeparators(siteFolder));
    // For 1 page and 3 files this gives "Exported 1 page and 3 other files to" and then the folder
    // in native separators.
    QString text = QStringLiteral("Exported %1 %2 and %3 other %4 to %5.")
               .arg(report.pages)
               .arg(report.pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
               .arg(report.files)
               .arg(report.files == 1 ? QStringLiteral("file") : QStringLiteral("files"))
               .arg(QDir::toNativeSeparators(siteFolder));
    if (!report.missingLinks.isEmpty())
        text += QStringLiteral("\nLinks to pages not written yet (%1):\n  ")
                    .arg(report.missingLinks.size()) +
                report.missingLinks.join(QStringLiteral("\n  "));
    if (!report.missingFiles.isEmpty())
        text += QStringLiteral("\nPictures and documents not found (%1):\n  ")
                    .arg(report.missingFiles.size()) +
                report.missingFiles.join(QStringLiteral("\n  "));
    return text;
}

}  // namespace quorvel
