/*
 * Turns a stored page row into what the viewer shows. StampPanelTexts formats the row's Julian
 * dates and names for the status bar, and WithPageRow loads the row into a snapshot.
 * ComposePageDocument runs the snapshot's markup through ConvertMarkup and frames the HTML with
 * BuildPageDocument; EmptyPageDocument builds the same frame with no body.
 */
#include "wiki/PageDisplay.h"

#include "markup/MarkupEngine.h"
#include "store/Dates.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"

namespace quorvel {

namespace {

QString DayText(double julian)
{
    return ShortDateText(JulianToDate(julian));
}

}  // namespace

std::array<QString, 4> StampPanelTexts(const PageRow& row)
{
    return {QStringLiteral("Created: ") + DayText(row.createdByDate),
            QStringLiteral("by: ") + row.createdBy,
            QStringLiteral("Updated: ") + DayText(row.updatedByDate),
            QStringLiteral("by: ") + row.updatedBy};
}

PageSnapshot WithPageRow(PageSnapshot page, const PageRow& row, const QString& title)
{
    // The numeric row id becomes the text id that IsSpecialPageId and SpecialHeader compare
    // against.
    page.wikiId = QString::number(row.wikiId);
    page.title = title;
    // Stored text may have any line ends; ToCrLf returns it shared when it is already CR LF.
    page.text = ToCrLf(row.content);
    return page;
}

std::optional<QByteArray> ComposePageDocument(const PageSnapshot& page,
                                              const MarkupSettings& settings,
                                              std::int32_t* resultCode)
{
    QByteArray body;
    // Ordinary pages get their heading line prepended here, while special pages are converted as
    // stored.
    const std::int32_t code =
        ConvertMarkup(PageMarkup(page.title, page.wikiId, page.text).toUtf8(),
                      settings.format ? settings.format : markup::HtmlOutputFormat(), body,
                      settings.flags, settings.fontSize, settings.hooks);
    // Set before the failure check, so a caller that gets nothing back can still tell an
    // output-too-large page from another failure.
    if (resultCode)
        *resultCode = code;
    if (code != markup::MarkupOk)
        return std::nullopt;
    return BuildPageDocument(HeadingLine(page.title), page.wikiId, body);
}

QByteArray EmptyPageDocument(const PageSnapshot& page)
{
    return BuildPageDocument(HeadingLine(page.title), page.wikiId, QByteArray());
}

}  // namespace quorvel
