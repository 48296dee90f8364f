/*
 * Builds the message boxes of editing as MessageBoxRequest values for the caller to show. Errors
 * go through ErrorBox and TimedOkMessage. The three save conflicts share SaveQuestion, which adds
 * the line about going on editing. The two find results share SearchCompleteBox, an information
 * box with OK only. The cancel question makes No both the default and the cancel button.
 */
#include "wiki/messages/EditMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

namespace {

MessageBoxRequest ErrorBox(const QString& caption, const QString& text)
{
    return TimedOkMessage(caption, text, MessageKind::Error);
}

MessageBoxRequest SearchCompleteBox(const QString& text)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Search complete");
    box.text = text;
    box.kind = MessageKind::Information;
    box.buttons = MessageButtons::Ok;
    return box;
}

}  // namespace

MessageBoxRequest LinkFormatMessage()
{
    return ErrorBox(QStringLiteral("Link format error"),
                    QStringLiteral("Links cannot contain leading or trailing spaces:\r\n"
                                   "    Right: [[Wiki Word]]\r\n"
                                   "  Wrong: [[  Wiki Word  ]]"));
}

MessageBoxRequest SaveFailureMessage(const QString& failure)
{
    // An empty failure text, as with the default argument, falls back to the generic guesses of a
    // locked database or an error in the page.
    if (!failure.isEmpty())
        return ErrorBox(QStringLiteral("Unable to save edits"),
                        QStringLiteral("Unable to save edits. ") + failure);
    return ErrorBox(QStringLiteral("Unable to save edits"),
                    QStringLiteral("Unable to save edits. The database may be locked by another "
                                   "user, or there is an error in your wiki page."));
}

namespace {

MessageBoxRequest SaveQuestion(const QString& caption, const QString& text)
{
    MessageBoxRequest box;
    box.caption = caption;
    // Appended here so that every save-conflict box ends by telling that No returns to the editor.
    box.text = text + QStringLiteral("\r\n\r\nChoose No to go on editing.");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    return box;
}

}  // namespace

MessageBoxRequest PageChangedQuestion(const QString& title, bool keepsHistory)
{
    // keepsHistory picks the last sentence: with history the other text is said to be kept,
    // without it the box says that text is replaced.
    return SaveQuestion(
        QStringLiteral("Page changed"),
        QStringLiteral("The page \"") + title
            + QStringLiteral("\" was changed by another program while you were editing it.\r\n\r\n")
            + (keepsHistory ? QStringLiteral("Save your text anyway? The other text is kept in the "
                                             "page history.")
                            : QStringLiteral("Save your text anyway? The other text is replaced: "
                                             "this page keeps no history.")));
}

MessageBoxRequest PageDeletedQuestion(const QString& title)
{
    return SaveQuestion(QStringLiteral("Page deleted"),
                        QStringLiteral("The page \"") + title
                            + QStringLiteral("\" was deleted by another program while you were "
                                             "editing it.\r\n\r\nSave your text as the page again?"));
}

MessageBoxRequest TitleTakenQuestion(const QString& title)
{
    return SaveQuestion(QStringLiteral("Page created meanwhile"),
                        QStringLiteral("A page \"") + title
                            + QStringLiteral("\" was created by another program while you were "
                                             "adding yours.\r\n\r\nSave your text into that page? "
                                             "Its text is kept in the page history."));
}

MessageBoxRequest SearchNotFoundMessage(const QString& findText)
{
    // The two not-found texts are worded differently: here the quoted text comes first, as in
    // "abc" not found, while the replace box reads Could not find "abc".
    return SearchCompleteBox(u'"' + findText + QStringLiteral("\" not found"));
}

MessageBoxRequest ReplaceNotFoundMessage(const QString& findText)
{
    return SearchCompleteBox(QStringLiteral("Could not find \"") + findText + u'"');
}

MessageBoxRequest DiscardChangesMessage(const QString& title)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Cancel edit");
    box.text = QStringLiteral("Discard your changes to \"") + title + QStringLiteral("\"?");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    // With No as both the default and the cancel button, Enter or Escape keep the changes; only an
    // explicit Yes discards them.
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

}  // namespace quorvel
