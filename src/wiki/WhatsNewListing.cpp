/*
 * Builds the What's New log from the news entries in WikiPages and decides what the Add New Entry
 * button does. WhatsNewListing runs the statement with the title pattern bound and appends one
 * Creole block per row through AppendEntry. WhatsNewPage wraps that text, with CR LF line breaks,
 * as the generated page. AddNewEntryStep forms today's title and checks whether a page with that
 * title is stored.
 */
#include "wiki/WhatsNewListing.h"

#include "wiki/WikiWordText.h"

#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/ListingText.h"
#include "wiki/PageDocument.h"
#include "wiki/PageRows.h"

namespace quorvel {

const char* const kWhatsNewStatement =
    "SELECT WikiWord,CreatedByDate,CreatedBy,UpdatedBy,Content FROM WikiPages WHERE WikiWord "
    "LIKE? ORDER BY CreatedByDate DESC;";
// "_" is LIKE's any-one-character: "News$" in any ASCII case and at least
// one more character.
const char* const kWhatsNewTitlePattern = "News$_%";

namespace {

void AppendEntry(const Statement& st, QByteArray& text)
{
    text += "=== Date: ";
    text += ListingTitleLink(st.columnText(0), ListingDay(st.columnDouble(1))).toUtf8();
    text += " - ";
    text += " Created by: ";
    text += st.columnUtf8(2);
    text += " - ";
    text += " Updated by: ";
    text += st.columnUtf8(3);
    text += " ===";
    text += "\r\n\r\n";
    text += " ";
    text += st.columnUtf8(4);
    text += "\r\n";
    text += "----";
}

}  // namespace

QByteArray WhatsNewListing(Database& db)
{
    QByteArray text;
    // Any StoreError discards the entries already appended, so a partial log is never returned.
    try {
        Statement st(db, kWhatsNewStatement);
        st.bindUtf8(1, QByteArray(kWhatsNewTitlePattern));
        int entries = 0;
        // The count is tested after step, so a 51st row is still fetched before the loop ends at
        // 50 entries.
        while (st.step() && entries < kWhatsNewEntryLimit) {
            ++entries;
            AppendEntry(st, text);
        }
    } catch (const StoreError&) {
        // The page then shows only its header and button.
        return QByteArray();
    }
    return text;
}

bool IsWhatsNewTitle(const QString& word)
{
    // The comparison is exact and case-sensitive.
    return word == kWhatsNewTitle;
}

GeneratedPage WhatsNewPage(Database& db)
{
    GeneratedPage page;
    page.wikiId = kWhatsNewId;
    page.title = kWhatsNewTitle;
    page.text = ToCrLf(QString::fromUtf8(WhatsNewListing(db)));
    page.panels = {QStringLiteral("Created: "), QStringLiteral("by: "), QStringLiteral("Updated: "),
                   QStringLiteral("by: ")};
    return page;
}

QString CreateWhatsNewWikiWord(DateTime today)
{
    return kNewsPrefix + ShortDateText(today);
}

NewEntryStep AddNewEntryStep(Database& db, DateTime today)
{
    const QString word = CreateWhatsNewWikiWord(today);
    // Only the page's existence matters here; its content is not used.
    const bool exists = ReadPageByWord(db, word).has_value();
    return {exists ? NewEntryStep::Action::ShowEntry : NewEntryStep::Action::CreateEntry, word};
}

}  // namespace quorvel
