/*
 * Imports a folder of notes in two stages. ReadImportFolder walks the folder and turns each text
 * or Markdown file into a note, converting Markdown to Creole and letting PictureFinder rewrite
 * picture references and plan their copies. When the folder holds an export manifest, titles, ids,
 * authors and days come from it. TitlesInWiki counts planned notes whose titles already name a
 * page, so the caller can ask about replacing. ImportPages then inserts or replaces pages in one
 * transaction, copies pictures and updates links, and clears its lists if a store error
 * interrupts.
 */
#include "wiki/FolderImport.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "wiki/LinkTable.h"
#include "wiki/ExportFiles.h"
#include "wiki/MarkdownToCreole.h"
#include "wiki/SiteLinks.h"
#include "wiki/TextExport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace quorvel {

namespace {

// What an export's manifest says of one file.
struct ManifestEntry {
    QString title;
    // 0 when the manifest gives none; only a positive id reaches a note.
    std::int32_t id = 0;
    QString createdBy;
    // 0.0 means no day: BindOptionalDay then leaves the column unbound.
    double created = 0.0;
    QString updatedBy;
    double updated = 0.0;
};

QHash<QString, ManifestEntry> ReadManifest(const QDir& folder)
{
    QHash<QString, ManifestEntry> entries;
    QFile file(folder.filePath(kManifestFile));
    // A missing or unreadable manifest gives an empty map. An empty map also keeps the history
    // folder from being skipped.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // JSON that does not parse yields an empty object, and so no pages rather than an error.
    const QJsonArray pages =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("pages")).toArray();
    for (const QJsonValue& value : pages) {
        const QJsonObject page = value.toObject();
        const QString name = page.value(QStringLiteral("file")).toString();
        if (name.isEmpty())
            continue;
        // Keyed by the file path written in the manifest, which is later matched against each
        // file's path relative to the folder. A repeated path keeps the last entry.
        entries.insert(name, {page.value(QStringLiteral("title")).toString(),
                              page.value(QStringLiteral("id")).toInt(),
                              page.value(QStringLiteral("createdBy")).toString(),
                              JulianOfIsoDay(page.value(QStringLiteral("created")).toString()),
                              page.value(QStringLiteral("updatedBy")).toString(),
                              JulianOfIsoDay(page.value(QStringLiteral("updated")).toString())});
    }
    return entries;
}

// Notes are UTF-8; a file that is not (older Windows notes) is read as
// Latin-1 so that nothing is dropped.
QByteArray AsUtf8(QByteArray bytes)
{
    // A leading UTF-8 byte order mark is dropped whichever way the bytes are read.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return bytes;
    // Each byte maps to one character, so invalid UTF-8 such as a lone 0xE9 becomes "é" as two
    // UTF-8 bytes.
    return QString::fromLatin1(bytes).toUtf8();
}

bool IsHidden(const QString& relativePath)
{
    // Any segment that starts with a dot hides the whole path: "a/.b/c.md" and "a/.c.md" are both
    // left out.
    for (const QString& segment : relativePath.split(u'/'))
        if (segment.startsWith(u'.'))
            return true;
    return false;
}

QString KindOf(const QString& file)
{
    // Lower-cased, so "Note.MD" counts as Markdown.
    return QFileInfo(file).suffix().toLower();
}

// Notes often open with their title as a first-level heading; the page
// shows its title as its heading already, so that line is dropped.
QByteArray WithoutTitleHeading(const QByteArray& creole, const QString& title)
{
    // Removes only an exact match: a level-one heading with the title as written, single spaces
    // and CR LF. Example: for title "Plan", "= Plan =\r\n" and the blank lines after it are
    // dropped, and any other first line stays.
    const QByteArray heading = "= " + title.toUtf8() + " =\r\n";
    if (!creole.startsWith(heading))
        return creole;
    QByteArray rest = creole.mid(heading.size());
    while (rest.startsWith("\r\n"))
        rest.remove(0, 2);
    return rest;
}

bool IsWebSource(const QString& source)
{
    return source.contains(QLatin1String("://")) ||
           source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

// Finds the pictures notes show and plans their copies.
class PictureFinder {
public:
    PictureFinder(const QDir& folder, ImportPlan& plan) : folder_(folder), plan_(plan) {}

    // What the page writes for `written` in the note at `noteFile`.
    QString source(const QString& noteFile, const QString& written)
    {
        // Empty, web and absolute sources are kept as written, and no copy is planned for them.
        if (written.isEmpty() || IsWebSource(written) || QDir::isAbsolutePath(written))
            return written;
        // Percent escapes are decoded first, so "my%20pic.png" is looked for as "my pic.png".
        const QString decoded = QUrl::fromPercentEncoding(written.toUtf8());
        QString found;
        // Tried in order: beside the note, then from the import folder's top. The first path that
        // is a file wins.
        for (const QString& candidate :
             {QFileInfo(folder_.filePath(noteFile)).dir().filePath(decoded), folder_.filePath(decoded)})
            if (found.isEmpty() && QFileInfo(candidate).isFile())
                found = QFileInfo(candidate).canonicalFilePath();
        if (found.isEmpty())
            found = byName().value(QFileInfo(decoded).fileName());
        const QString relative = QDir(folder_.canonicalPath()).relativeFilePath(found);
        // A file found outside the folder, or no file at all, leaves the reference exactly as the
        // note wrote it.
        if (found.isEmpty() || relative.startsWith(QLatin1String("..")))
            return written;  // not in the folder: left as the note wrote it
        const QString destination = kImportedPicturesFolder + u'/' + relative;
        // Each source file is planned for copying once, however many notes show it, and each of
        // those notes gets the same destination.
        if (!listed_.contains(found)) {
            listed_.insert(found);
            plan_.pictures.push_back({found, destination});
        }
        return destination;
    }

private:
    // Every file below the folder by its name (the shallowest first).
    const QHash<QString, QString>& byName()
    {
        // Built on first need only, so a folder whose pictures are all found by path is never
        // walked for names.
        if (!indexed_) {
            indexed_ = true;
            QDirIterator it(folder_.path(), QDir::Files, QDirIterator::Subdirectories);
            QStringList files;
            while (it.hasNext())
                files << it.next();
            std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
                // Sorted by depth, then by name. Because the first file of a name is kept, "a.png"
                // at the top beats "sub/a.png".
                return a.count(u'/') != b.count(u'/') ? a.count(u'/') < b.count(u'/') : a < b;
            });
            for (const QString& file : files)
                if (!byName_.contains(QFileInfo(file).fileName()))
                    byName_.insert(QFileInfo(file).fileName(), QFileInfo(file).canonicalFilePath());
        }
        return byName_;
    }

    // Held by reference, so the finder must not outlive the folder and plan it was built with.
    const QDir& folder_;
    ImportPlan& plan_;
    bool indexed_ = false;
    QHash<QString, QString> byName_;
    QSet<QString> listed_;
};

}  // namespace

ImportPlan ReadImportFolder(const QString& folderPath)
{
    ImportPlan plan;
    const QDir folder(folderPath);
    if (!QFileInfo(folderPath).isDir()) {
        plan.ok = false;
        plan.error = QStringLiteral("\"%1\" is no folder").arg(QDir::toNativeSeparators(folderPath));
        return plan;
    }
    const QHash<QString, ManifestEntry> manifest = ReadManifest(folder);
    QStringList files;
    QDirIterator it(folderPath, {QStringLiteral("*.txt"), QStringLiteral("*.md"),
                                 QStringLiteral("*.TXT"), QStringLiteral("*.MD")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = folder.relativeFilePath(it.next());
        if (IsHidden(relative))
            continue;
        // A history folder is skipped only when a manifest marks the folder as an export. Without
        // a manifest it is imported like any other folder.
        if (!manifest.isEmpty() && relative.startsWith(kHistoryFolder + u'/'))
            continue;  // the export's earlier versions, not pages
        files << relative;
    }
    // Nearer the top first, so that of two notes with one title the one a
    // note tool would link to (the shallower) becomes the page.
    files.removeDuplicates();
    // Example: "a.md" and "sub/a.md" share a title. "a.md" sorts first and becomes the page, and
    // the other is skipped naming it.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const qsizetype depthA = a.count(u'/'), depthB = b.count(u'/');
        return depthA != depthB ? depthA < depthB : a < b;
    });

    PictureFinder pictures(folder, plan);
    QHash<QString, QString> fileByTitle;  // title as a link finds it: the file
    for (const QString& relative : files) {
        QFile file(folder.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            plan.skipped.push_back({relative, QStringLiteral("cannot be read: ") + file.errorString()});
            continue;
        }
        ImportNote note;
        note.file = relative;
        const auto entry = manifest.constFind(relative);
        if (entry != manifest.constEnd()) {
            note.title = entry->title;
            // A missing or zero id leaves the note matched and inserted as a plain note would be,
            // though its title and dates still come from the manifest.
            note.id = entry->id > 0 ? std::optional<std::int32_t>(entry->id) : std::nullopt;
            note.createdBy = entry->createdBy;
            note.created = entry->created;
            note.updatedBy = entry->updatedBy;
            note.updated = entry->updated;
        } else {
            // Without a manifest entry, the title is the file name up to its last dot, trimmed: "
            // Plan.v2.md" gives "Plan.v2".
            note.title = QFileInfo(relative).completeBaseName().trimmed();
        }
        const QByteArray bytes = AsUtf8(file.readAll());
        if (KindOf(relative) == u"md") {
            const auto source = [&](const QString& written) {
                return pictures.source(relative, written);
            };
            // Picture references in the Markdown are resolved against this note's own folder
            // through the finder.
            if (!MarkdownToCreole(WithoutFrontMatter(bytes), note.text, source)) {
                plan.skipped.push_back({relative, QStringLiteral("the Markdown could not be read")});
                continue;
            }
            note.text = WithoutTitleHeading(note.text, note.title);
        } else {
            // Plain text files keep their bytes, already UTF-8 by now, without conversion.
            note.text = bytes;
        }
        if (note.title.isEmpty()) {
            plan.skipped.push_back({relative, QStringLiteral("its name gives no title")});
            continue;
        }
        // An empty file is skipped only when the manifest does not list it; a listed page keeps
        // its empty text.
        if (note.text.trimmed().isEmpty() && entry == manifest.constEnd()) {
            plan.skipped.push_back({relative, QStringLiteral("the file is empty")});
            continue;
        }
        // Pages of an export's manifest stood side by side in their wiki
        // even when their titles differ in case alone; other notes are
        // matched as a link finds a page.
        const QString key = note.id ? QStringLiteral("=") + note.title
                                    : SiteLinks::LinkLookupKey(note.title);
        // The first file with a key wins, and each later one is skipped with a reason that names
        // it.
        if (fileByTitle.contains(key)) {
            plan.skipped.push_back(
                {relative, QStringLiteral("same title as %1").arg(fileByTitle.value(key))});
            continue;
        }
        fileByTitle.insert(key, relative);
        plan.notes.push_back(std::move(note));
    }
    return plan;
}

namespace {

struct ExistingPage {
    std::int32_t id = 0;
    QString title;
    QByteArray text;
};

// The wiki's titles, read once: a lookup per note would scan the page table
// each time in a wiki without a title index.
class WikiTitles {
public:
    explicit WikiTitles(Database& db)
    {
        // Ordered by id, and add keeps the first id per key, so each title maps to the least id
        // among its pages.
        Statement st(db, "SELECT wiki_id, WikiWord FROM WikiPages ORDER BY wiki_id");
        while (st.step())
            add(st.columnInt(0), st.columnText(1));
    }

    // The first page a note's title meets: exactly for a manifest's page,
    // else as a link finds it (ASCII letters without case); 0 for none.
    std::int32_t find(const ImportNote& note) const
    {
        // A note with an id is matched by its exact title; any other note is matched by the link
        // lookup key.
        return note.id ? exact_.value(note.title) : folded_.value(SiteLinks::LinkLookupKey(note.title));
    }

    void add(std::int32_t id, const QString& title)
    {
        // An existing key is never overwritten, so both maps keep the earliest id read or added.
        if (!exact_.contains(title))
            exact_.insert(title, id);
        const QString key = SiteLinks::LinkLookupKey(title);
        if (!folded_.contains(key))
            folded_.insert(key, id);
    }

private:
    QHash<QString, std::int32_t> exact_;
    QHash<QString, std::int32_t> folded_;
};

ExistingPage ReadExisting(Database& db, std::int32_t id)
{
    Statement st(db, "SELECT WikiWord, Content FROM WikiPages WHERE wiki_id=?");
    st.bindInt(1, id);
    st.step();
    return {id, st.columnText(0), st.columnUtf8(1)};
}

bool IdIsFree(Database& db, std::int32_t id)
{
    Statement st(db, "SELECT 1 FROM WikiPages WHERE wiki_id=?");
    st.bindInt(1, id);
    // The id is free when the query returns no row.
    return !st.step();
}

void BindOptionalText(Statement& st, int position, const QString& text)
{
    // Empty text leaves the parameter unbound.
    if (!text.isEmpty())
        st.bindText(position, text);
}

void BindOptionalDay(Statement& st, int position, double day)
{
    if (day != 0.0)
        st.bindDouble(position, day);
}

std::int32_t InsertNote(Database& db, const ImportNote& note, const SaveStamp& stamp)
{
    // A manifest id is kept only when no page uses it. Otherwise wiki_id is left unbound, and
    // lastInsertRowId reports the id the database used.
    const bool keepId = note.id && IdIsFree(db, *note.id);
    Statement st(db, "INSERT INTO WikiPages (wiki_id, WikiWord, Content, CreatedBy, CreatedByDate, "
                     "UpdatedBy, UpdatedByDate) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (keepId)
        st.bindInt(1, *note.id);
    st.bindText(2, note.title);
    st.bindUtf8(3, note.text);
    const bool fromManifest = note.id.has_value();
    // Manifest pages keep their own authors and days. Plain notes get the importer and today as
    // their creation, and their update columns are left unbound.
    if (fromManifest) {
        BindOptionalText(st, 4, note.createdBy);
        BindOptionalDay(st, 5, note.created);
        BindOptionalText(st, 6, note.updatedBy);
        BindOptionalDay(st, 7, note.updated);
    } else {
        st.bindText(4, stamp.user);
        st.bindDouble(5, DateToJulian(stamp.today));
    }
    st.execute();
    return std::int32_t(db.lastInsertRowId());
}

void ReplaceText(Database& db, const ExistingPage& page, const ImportNote& note,
                 const SaveStamp& stamp)
{
    // The page's current text is saved to the history table before it is overwritten, except for
    // the sandbox page.
    if (page.id != kSandboxPageId) {
        Statement history(db, "INSERT INTO WikiPagesHx (Content, wiki_id, UpdatedBy, "
                              "UpdatedByDate, WikiWord) VALUES (?, ?, ?, ?, ?)");
        history.bindUtf8(1, page.text);
        history.bindInt(2, page.id);
        history.bindText(3, stamp.user);
        history.bindDouble(4, DateToJulian(stamp.today));
        history.bindText(5, page.title);
        history.execute();
    }
    Statement update(db, "UPDATE WikiPages SET Content=?, UpdatedBy=?, UpdatedByDate=? "
                         "WHERE wiki_id=?");
    update.bindUtf8(1, note.text);
    update.bindText(2, stamp.user);
    update.bindDouble(3, DateToJulian(stamp.today));
    update.bindInt(4, page.id);
    update.execute();
}

}  // namespace

ImportReport ImportPages(Database& db, const ImportPlan& plan, const ImportOptions& options)
{
    ImportReport report;
    report.skipped = plan.skipped;
    // A plan that could not be read imports nothing, but its skips are still reported.
    if (!plan.ok) {
        report.error = plan.error;
        return report;
    }
    try {
        // Every insert, replacement and link update happens in this transaction and is committed
        // together at the end.
        Transaction transaction(db);
        WikiTitles titles(db);
        for (const ImportNote& note : plan.notes) {
            const std::int32_t found = titles.find(note);
            if (found == 0) {
                // The new page joins the title maps at once, so a later note with a matching title
                // meets this page instead of inserting another.
                titles.add(InsertNote(db, note, options.stamp), note.title);
                report.added << note.title;
                continue;
            }
            const ExistingPage existing = ReadExisting(db, found);
            if (!options.replace) {
                report.skipped.push_back(
                    {note.file, QStringLiteral("\"%1\" is already in the wiki").arg(existing.title)});
            } else if (existing.text == note.text) {
                report.skipped.push_back(
                    {note.file, QStringLiteral("\"%1\" has the same text already").arg(existing.title)});
            } else {
                ReplaceText(db, existing, note, options.stamp);
                report.replaced << existing.title;
            }
        }
        // Pictures are copied only when a wiki folder is given, since their destinations are
        // relative to it.
        if (!options.wikiFolder.isEmpty())
            for (const ImportPicture& picture : plan.pictures) {
                CopyExportFile(picture.source, QDir(options.wikiFolder).filePath(picture.destination));
                ++report.pictures;
            }
        // Links of changed pages are updated inside the transaction, before the commit.
        UpdateLinksOfChangedPages(db);
        transaction.commit();
        report.ok = true;
    } catch (const StoreError& error) {
        report.error = QString::fromStdString(error.what());
        // An error before the commit skips it, and the lists are emptied so the summary reports
        // that nothing was imported, along with the error.
        report.added.clear();
        report.replaced.clear();
        report.pictures = 0;
    }
    return report;
}

int TitlesInWiki(Database& db, const ImportPlan& plan)
{
    const WikiTitles titles(db);
    int count = 0;
    // Uses the same find rule as ImportPages, against the titles in the wiki before any note is
    // added.
    for (const ImportNote& note : plan.notes)
        if (titles.find(note) != 0)
            ++count;
    return count;
}

QString ImportSummary(const ImportReport& report, const QString& folder)
{
    const QString where = QDir::toNativeSeparators(folder);
    if (!report.ok)
        return QStringLiteral("Nothing was imported from %1: %2").arg(where, report.error);
    QString text = QStringLiteral("Imported from %1: %2 added, %3 replaced, %4 skipped.")
                       .arg(where)
                       .arg(report.added.size())
                       .arg(report.replaced.size())
                       .arg(report.skipped.size());
    if (report.pictures > 0)
        text.insert(text.size() - 1, QStringLiteral(", %1 %2 copied")
                                         .arg(report.pictures)
                                         .arg(report.pictures == 1 ? QStringLiteral("picture")
                                                                   : QStringLiteral("pictures")));
    // Each skip follows on its own indented line, naming the file and the reason.
    for (const ImportSkip& skip : report.skipped)
        text += QStringLiteral("\n  %1: %2").arg(skip.what, skip.reason);
    return text;
}

}  // namespace quorvel
