/*
 * Builds the boxes of export and import. Summaries are cut by Shortened to kSummaryLines lines,
 * the two yes-or-no questions have No as the default, and the folder error is an OK box. All OK
 * boxes pass 0 as OkMessage's last argument.
 */
#include "wiki/messages/ExportMessages.h"

#include "wiki/messages/TimedOkMessage.h"

#include <QStringList>

namespace quorvel {

namespace {

QString Shortened(const QString& summary)
{
    // The split is on '\n' only, so lines ending in \r\n keep their '\r', and a trailing line
    // break counts as one more, empty line.
    QStringList lines = summary.split(u'\n');
    if (lines.size() <= kSummaryLines)
        return summary;
    // For 23 lines, rest is 3: the first 20 are kept and "  ... and 3 more" becomes the 21st line.
    const qsizetype rest = lines.size() - kSummaryLines;
    lines.resize(kSummaryLines);
    lines << QStringLiteral("  ... and %1 more").arg(rest);
    return lines.join(u'\n');
}

}  // namespace

MessageBoxRequest ExportSummaryMessage(const QString& summary, bool failed)
{
    return OkMessage(QStringLiteral("Export"), Shortened(summary),
                     failed ? MessageKind::Error : MessageKind::Information, 0);
}

MessageBoxRequest ImportSummaryMessage(const QString& summary, bool failed)
{
    return OkMessage(QStringLiteral("Import"), Shortened(summary),
                     failed ? MessageKind::Error : MessageKind::Information, 0);
}

MessageBoxRequest ReplaceTitlesQuestion(int count)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Titles already in the wiki");
    box.text = QStringLiteral("%1 of the notes have titles already in the wiki.\r\n\r\n"
                              "Replace the text of those pages? Their old text is kept in the "
                              "page history. No leaves them as they are.")
                   .arg(count);
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    // No is the default, so Enter leaves pages with taken titles alone; no cancel button is set
    // here.
    box.defaultButton = MessageButton::No;
    return box;
}

MessageBoxRequest TextHistoryQuestion()
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Export as text files");
    box.text = QStringLiteral("Write the earlier versions of each page too, as dated files in "
                              "the folder \"history\"?");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    box.defaultButton = MessageButton::No;
    return box;
}

MessageBoxRequest ExportFolderNotCreatedMessage(const QString& folder, const QString& reason)
{
    return OkMessage(QStringLiteral("Folder error"),
                     QStringLiteral("The folder \"%1\" could not be created: %2").arg(folder, reason),
                     MessageKind::Error, 0);
}

}  // namespace quorvel
