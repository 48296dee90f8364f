/*
 * Builds the two yes-or-no boxes for a leftover draft. Question sets the shared caption, text,
 * confirmation kind and buttons, and each public function then chooses the default button and the
 * button that closing the box gives.
 */
#include "wiki/messages/DraftMessages.h"

namespace quorvel {

namespace {

MessageBoxRequest Question(const QString& caption, const QString& text)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    return box;
}

}  // namespace

MessageBoxRequest DraftFoundQuestion(const QString& title, const QString& savedAt)
{
    MessageBoxRequest box = Question(
        QStringLiteral("Unsaved draft"),
        QStringLiteral("Quorvel ended while you were editing the page \"") + title
            + QStringLiteral("\". Your text was kept as a draft at ") + savedAt
            + QStringLiteral(".\r\n\r\nRestore it in the editor? Choose No to discard it."));
    // Closing the box restores: a stray Escape loses nothing.
    box.defaultButton = MessageButton::Yes;
    box.cancelButton = MessageButton::Yes;
    return box;
}

MessageBoxRequest DiscardDraftQuestion(const QString& title)
{
    MessageBoxRequest box = Question(
        QStringLiteral("Discard draft"),
        QStringLiteral("Discard the draft of the page \"") + title
            + QStringLiteral("\"? Its text cannot be brought back."));
    // Here No is both the default and the cancel button, the reverse of the draft offer, so Enter
    // or Escape keep the draft.
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

}  // namespace quorvel
