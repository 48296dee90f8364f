/*
 * Writes each page's stored text to its own file, optionally with each page's replaced versions
 * under the history folder, and last a JSON manifest describing them. ExportText reads the pages'
 * stamps and gives each page a unique stem through NamePages. It then walks a second statement
 * over the texts in the same wiki_id order, so the two result sets must stay aligned row for row.
 * Progress is reported after each page and may stop the loop; a StoreError ends the export with
 * its message. IsoDayText and JulianOfIsoDay convert stored Julian days to and from the manifest's
 * day strings.
 */
#include "wiki/TextExport.h"

#include "store/Dates.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ExportFiles.h"
#include "wiki/PageFileNames.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <vector>

namespace quorvel {

namespace {

// One WikiPages row without its text, plus the stem that NamePages assigns.
struct TextPage {
    std::int32_t id = 0;
    QString title;
    QString createdBy;
    double created = 0.0;
    QString updatedBy;
    double updated = 0.0;
    QString stem;
};

// Contents are not read here. ExportText reads them one row at a time, so all texts are never held
// in memory together.
std::vector<TextPage> ReadTextPages(Database& db)
{
    std::vector<TextPage> pages;
    Statement st(db, "SELECT wiki_id, WikiWord, CreatedBy, CreatedByDate, UpdatedBy, "
                     "UpdatedByDate FROM WikiPages ORDER BY wiki_id");
    while (st.step())
        pages.push_back({st.columnInt(0), st.columnText(1), st.columnText(2),
                         st.columnDouble(3), st.columnText(4), st.columnDouble(5), {}});
    return pages;
}

// Stems are compared case-folded, so stems that differ only in case cannot overwrite each other on
// a case-insensitive disk. If two pages get "foo" and "Foo", the later one in id order becomes
// "Foo-17" when its id is 17.
void NamePages(std::vector<TextPage>& pages)
{
    QStringList titles;
    for (const TextPage& page : pages)
        titles << page.title;
    // "manifest" is passed to the namer with the titles; it is the stem of the manifest file.
    const PageFileNames names(titles, {QStringLiteral("manifest")});
    QSet<QString> taken;
    for (TextPage& page : pages) {
        page.stem = names.stem(page.title);
        if (taken.contains(page.stem.toCaseFolded()))
            page.stem += u'-' + QString::number(page.id);
        taken.insert(page.stem.toCaseFolded());
    }
}

// Empty creators and missing days become JSON null rather than an empty string.
QJsonValue OptionalText(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// The replaced versions of one page, oldest first.
int WriteHistory(Database& db, const TextPage& page, const QDir& folder)
{
    Statement st(db, "SELECT id, Content, UpdatedByDate FROM WikiPagesHx WHERE wiki_id=? "
                     "ORDER BY id");
    st.bindInt(1, page.id);
    int written = 0;
    while (st.step()) {
        // Each version goes under history/<stem>/, using the page's unique stem. A version without
        // a date is named "undated #<id>.txt", and the row id keeps such names apart.
        const QString day = IsoDayText(st.columnDouble(2));
        const QString name = QStringLiteral("%1 #%2.txt")
                                 .arg(day.isEmpty() ? QStringLiteral("undated") : day)
                                 .arg(st.columnInt(0));
        WriteExportFile(folder.filePath(kHistoryFolder + u'/' + page.stem + u'/' + name),
                        st.columnUtf8(1));
        ++written;
    }
    return written;
}

}  // namespace

QString IsoDayText(double julian)
{
    // A NULL day is stored as 0.0 and yields an empty string, which OptionalText turns into null.
    if (julian == 0.0)
        return {};
    return QDateFromDateTime(JulianToDate(julian)).toString(Qt::ISODate);
}

double JulianOfIsoDay(const QString& text)
{
    // fromString rejects empty or malformed text, which gives 0.0, the value IsoDayText reads as
    // no day.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? DateToJulian(DateTimeFromQDate(day)) : 0.0;
}

TextExportReport ExportText(Database& db, const QString& folderPath, bool withHistory,
                            const ExportProgress& progress)
{
    TextExportReport report;
    try {
        MakeExportFolder(folderPath);
        const QDir folder(folderPath);
        std::vector<TextPage> pages = ReadTextPages(db);
        NamePages(pages);
        QJsonArray manifest;
        int done = 0;
        // The texts in the order of `pages`, read by one statement.
        Statement texts(db, "SELECT Content FROM WikiPages ORDER BY wiki_id");
        // Each step of texts yields the Content of the row matching page, because both statements
        // order by wiki_id.
        for (const TextPage& page : pages) {
            const QString file = page.stem + QStringLiteral(".txt");
            texts.step();
            WriteExportFile(folder.filePath(file), texts.columnUtf8(0));
            QJsonObject entry{{QStringLiteral("id"), page.id},
                              {QStringLiteral("title"), page.title},
                              {QStringLiteral("file"), file},
                              {QStringLiteral("createdBy"), OptionalText(page.createdBy)},
                              {QStringLiteral("created"), OptionalText(IsoDayText(page.created))},
                              {QStringLiteral("updatedBy"), OptionalText(page.updatedBy)},
                              {QStringLiteral("updated"), OptionalText(IsoDayText(page.updated))}};
            // The history key is set only when at least one version was written, so the manifest
            // never names an empty folder.
            if (withHistory) {
                const int versions = WriteHistory(db, page, folder);
                report.versions += versions;
                if (versions > 0)
                    entry.insert(QStringLiteral("history"),
                                 kHistoryFolder + u'/' + page.stem + u'/');
            }
            manifest.append(entry);
            ++report.pages;
            // Cancelling breaks only after the current page is complete, so its text and history
            // are already written and counted.
            if (progress && !progress(++done, int(pages.size()))) {
                report.cancelled = true;
                break;
            }
        }
        // Written last: a manifest names only files that are there.
        WriteExportFile(folder.filePath(kManifestFile),
                        QJsonDocument(QJsonObject{{QStringLiteral("pages"), manifest}})
                            .toJson(QJsonDocument::Indented));
        // A cancelled export still writes its manifest but is not ok. A StoreError skips the
        // manifest and leaves ok false with the message.
        report.ok = !report.cancelled;
    } catch (const StoreError& error) {
        report.error = QString::fromStdString(error.what());
    }
    return report;
}

QString TextExportSummary(const TextExportReport& report, const QString& folder)
{
    // A cancel leaves ok false without being an error, so both flags are tested here. For example,
    // 1 page and 2 versions read "Exported 1 page and 2 earlier versions to FOLDER."
    if (!report.ok && !report.cancelled)
        return QStringLiteral("The export stopped: %1").arg(report.error);
    const QString where = QDir::toNativeSeparators(folder);
    if (report.cancelled)
        return QStringLiteral("Export cancelled after %1 pages; they and their manifest are in %2.")
            .arg(report.pages)
            .arg(where);
    QString text = QStringLiteral("Exported %1 %2").arg(report.pages).arg(
        report.pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    if (report.versions > 0)
        text += QStringLiteral(" and %1 earlier %2").arg(report.versions).arg(
            report.versions == 1 ? QStringLiteral("version") : QStringLiteral("versions"));
    return text + QStringLiteral(" to %1.").arg(where);
}

}  // namespace quorvel
