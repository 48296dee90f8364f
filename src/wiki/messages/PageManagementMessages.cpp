/*
 * Builds the message boxes for renaming, deleting, creating and going to a page. Every box except
 * DeleteConfirmation goes through TimedBox, so it has one OK button and closes by itself after
 * kMessageCountdownSeconds. DeleteConfirmation is filled in field by field as a Yes/No question
 * and sets no countdown. Page names are put in double quotes by Quoted. InvalidTitleBox serves
 * both rename and create, so the two refusals share one text and differ only in their caption.
 * RenameDoneMessage picks singular or plural wording from its counts.
 */
#include "wiki/messages/PageManagementMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

namespace {

// Adds quote marks on both sides and escapes nothing, so a name that already holds a quote is
// shown as it is: Home becomes "Home".
QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An OK box that closes by itself after the usual countdown.
MessageBoxRequest TimedBox(const char* caption, const QString& text, MessageKind kind)
{
    // The caption arrives as a char pointer and is read as Latin-1, so captions passed here must
    // stay within that character set.
    return TimedOkMessage(QString::fromLatin1(caption), text, kind);
}

// Shared by every rename failure box, so they all carry the same caption.
constexpr const char* kRenameFailedCaption = "Unable to rename page";

}  // namespace

MessageBoxRequest RenameProtectedMessage(const QString& wikiWord)
{
    // A warning, not an error: the page exists and the refusal is expected.
    return TimedBox("Protected page",
                    QStringLiteral("The ") + Quoted(wikiWord)
                        + QStringLiteral(" page is protected. It cannot be renamed."),
                    MessageKind::Warning);
}

MessageBoxRequest RenameBlankNameMessage()
{
    // A warning, like the protected-page box, while a name already in use is reported as an error.
    return TimedBox(kRenameFailedCaption, QStringLiteral("The new name cannot be blank."),
                    MessageKind::Warning);
}

MessageBoxRequest RenameNameInUseMessage(const QString& newWord)
{
    // The clashing name is quoted, so a name with leading or trailing spaces can still be seen in
    // the box.
    return TimedBox(kRenameFailedCaption,
                    QStringLiteral("The WikiWord ") + Quoted(newWord)
                        + QStringLiteral(" is already being used."),
                    MessageKind::Error);
}

namespace {

// Builds the refusal for a title; the caption alone tells rename from create. It only builds the
// box and does not test the word for the sequences it names.
MessageBoxRequest InvalidTitleBox(const char* caption, const QString& word)
{
    // Control characters are shown as such, not acted upon by the box.
    QString shown = word;
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            c = QChar(0xfffd);
    return TimedBox(caption,
                    QStringLiteral("The WikiWord ") + Quoted(shown)
                        + QStringLiteral(" cannot be used: a WikiWord cannot hold [[, ]], |, {{, }}, "
                                         "line breaks or control characters."),
                    MessageKind::Error);
}

}  // namespace

MessageBoxRequest RenameInvalidTitleMessage(const QString& newWord)
{
    return InvalidTitleBox(kRenameFailedCaption, newWord);
}

// Same text as the rename refusal; only the caption differs.
MessageBoxRequest CreateInvalidTitleMessage(const QString& wikiWord)
{
    return InvalidTitleBox("Unable to create page", wikiWord);
}

// Worked results: links 3, pages 1 gives "3 links in 1 page were rewritten."; links 1, pages 1
// gives "1 link in 1 page was rewritten."; links 0 gives the no-link sentence.
MessageBoxRequest RenameDoneMessage(const QString& oldWord, const QString& newWord, int links, int pages)
{
    // The first line and the count line are joined by CRLF, as in the other boxes of this file.
    QString text = QStringLiteral("The page ") + Quoted(oldWord) + QStringLiteral(" is now ") + Quoted(newWord)
                   + QStringLiteral(".\r\n");
    // When links is zero, pages is not read. Any other value, negative ones included, takes the
    // counting branch.
    if (links == 0)
        text += QStringLiteral("No page linked to it: no link was rewritten.");
    else
        text += (links == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(links))
                + (pages == 1 ? QStringLiteral(" in 1 page") : QStringLiteral(" in %1 pages").arg(pages))
                + (links == 1 ? QStringLiteral(" was rewritten.") : QStringLiteral(" were rewritten."));
    // Information, since the rename succeeded.
    return TimedBox("Page renamed", text, MessageKind::Information);
}

MessageBoxRequest RenameFailedMessage(const QString& errorText)
{
    // The error text is shown exactly as given, with no prefix and no page name.
    return TimedBox(kRenameFailedCaption, errorText, MessageKind::Error);
}

MessageBoxRequest RenameNotPreparedMessage(const QString& wikiWord)
{
    // A warning: nothing was changed, because the user stopped the indexing that renaming needs.
    return TimedBox(kRenameFailedCaption,
                    QStringLiteral("The page ") + Quoted(wikiWord)
                        + QStringLiteral(" was not renamed: the links to it must be indexed first, and that was "
                                         "cancelled. Nothing was changed."),
                    MessageKind::Warning);
}

MessageBoxRequest DeleteProtectedMessage(const QString& wikiWord)
{
    return TimedBox("Protected page",
                    QStringLiteral("The ") + Quoted(wikiWord)
                        + QStringLiteral(" page is protected.  It cannot be deleted."),
                    MessageKind::Warning);
}

MessageBoxRequest DeleteConfirmation(const QString& wikiWord, int linkingPages)
{
    // Fields not set below keep the defaults of MessageBoxRequest.
    MessageBoxRequest box;
    box.caption = QStringLiteral("Confirm Delete");
    box.text = QStringLiteral("Are you sure you wish to delete the page:\r\n   ") + Quoted(wikiWord)
               + QLatin1Char('?');
    // Zero or negative counts add nothing. One gets the singular line. For example, 3 adds a blank
    // line and then "3 pages link to it; their links will lead to a missing page."
    if (linkingPages == 1)
        box.text += QStringLiteral("\r\n\r\n1 page links to it; that link will lead to a missing page.");
    else if (linkingPages > 1)
        box.text += QStringLiteral("\r\n\r\n%1 pages link to it; their links will lead to a missing page.")
                        .arg(linkingPages);
    // The error icon marks a destructive question, even though the box asks rather than reports.
    box.kind = MessageKind::Error;
    box.buttons = MessageButtons::YesNo;
    // No is both the default button and the cancel button, so accepting the default or cancelling
    // both keep the page.
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

MessageBoxRequest DeleteFailedMessage(const QString& wikiWord, const QString& failure)
{
    QString text = QStringLiteral("Unable to delete the page:\r\n   ") + Quoted(wikiWord);
    // With no failure text, the box holds only the two lines naming the page.
    if (!failure.isEmpty())
        text += QStringLiteral("\r\n\r\n") + failure;
    return TimedBox("Delete Error", text, MessageKind::Error);
}

MessageBoxRequest GoToNotFoundMessage(const QString& answer)
{
    // The answer is quoted exactly as typed; nothing is trimmed here.
    return TimedBox("WikiWord not found",
                    QStringLiteral("WikiWord ") + Quoted(answer) + QStringLiteral(" not found"),
                    MessageKind::Information);
}

}  // namespace quorvel
