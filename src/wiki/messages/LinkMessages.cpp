/*
 * Builds the boxes of following a link: the question for a missing page, the warning for a target
 * that is not handed on, and the error for a failed open. For that error, OpenFailureReason looks
 * up the reason by result code in kOpenFailureReasons.
 */
#include "wiki/messages/LinkMessages.h"

#include "wiki/messages/TimedOkMessage.h"

#include <array>
#include <utility>

namespace quorvel {

namespace {

// Pairs of result code and reason, searched in order by OpenFailureReason; the last four codes are
// named constants for outcomes of the desktop's opener.
constexpr std::array<std::pair<int, const char*>, 15> kOpenFailureReasons = {{
    {2, "file not found"},
    {3, "path not found"},
    {5, "access denied"},
    {8, "not enough memory"},
    {26, "sharing violation"},
    {27, "filename association incomplete or invalid"},
    {28, "DDE request timed out"},
    {29, "DDE transaction failed"},
    {30, "DDE busy"},
    {31, "no application associated with the given filename extension"},
    {32, "dynamic-link library not found"},
    // Outcomes of the desktop's opener, in words a reader can act on.
    {kOpenBadRequest, "the desktop could not make sense of the link's target"},
    {kOpenNoHandler, "no program on this computer is set up to open this kind of file or address"},
    {kOpenHandlerFailed,
     "the program set up to open this kind of file or address could not open it"},
    {kOpenOpenerMissing,
     "xdg-open, which hands files and web addresses to their programs, is not installed"},
}};

}  // namespace

MessageBoxRequest MissingPageQuestion(const QString& target)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("New WikiWord");
    box.text = QStringLiteral("WikiWord \"") + target
               + QStringLiteral("\" does not exist.\r\n\r\nDo you wish to create a new page?");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    // With No as both the default and the cancel button, Enter or Escape create no page.
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

QString OpenFailureReason(int code)
{
    // A linear scan over the fixed table; a code not in it, such as 99, falls through to
    // "unspecified, code: 99".
    for (const auto& [reasonCode, reason] : kOpenFailureReasons)
        if (reasonCode == code)
            return QString::fromLatin1(reason);
    return QStringLiteral("unspecified, code: ") + QString::number(code);
}

MessageBoxRequest LinkNotOpenedMessage(const QString& target)
{
    return TimedOkMessage(QStringLiteral("Link not opened"),
                          QStringLiteral("The link \"") + target
                              + QStringLiteral("\" was not opened. Quorvel opens web addresses "
                                               "(http, https, ftp), mail addresses (mailto) and "
                                               "documents, but no programs and no other kinds of "
                                               "address.\r\n\r\nPlease check the link in the wiki "
                                               "source."),
                          MessageKind::Warning);
}

MessageBoxRequest OpenFailureMessage(int code)
{
    // The reason follows "Error message: ", so code 5 gives "Error message: access denied".
    return TimedOkMessage(QStringLiteral("Unable to open file"),
                          QStringLiteral("Error message: ") + OpenFailureReason(code)
                              + QStringLiteral("\r\n\r\nPlease check the link in the wiki source."),
                          MessageKind::Error);
}

}  // namespace quorvel
