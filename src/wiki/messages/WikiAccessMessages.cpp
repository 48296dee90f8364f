/*
 * Builds the boxes and phrases for a wiki that this program may not change. HolderText turns a
 * lock holder into a phrase that both WikiInUseQuestion and ReadOnlyBecauseHeld use, so the
 * question and the read-only reason name the holder the same way. ReadOnlyBecause phrases a
 * WriteProblem with reference to the database path. Both reasons are lowercase clauses with no
 * final full stop, which fits ReadOnlyWikiMessage: it puts the reason mid-sentence and ends it
 * with its own full stop.
 */
#include "wiki/messages/WikiAccessMessages.h"

#include "wiki/messages/TimedOkMessage.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

namespace {

// "process 4711 of ann on desk-2", leaving out what the lock file did not say.
QString HolderText(const WikiLockHolder& holder)
{
    // A pid of zero or below means the lock named no process. The bare phrase is returned, and
    // user and host are dropped even if they were set.
    if (holder.pid <= 0)
        return QStringLiteral("another Quorvel");
    // Example: pid 12, user ann, empty host gives "another Quorvel (process 12 of ann)". Each
    // missing part is left out, with no empty "of" or "on".
    QString text = QStringLiteral("another Quorvel (process %1").arg(holder.pid);
    if (!holder.user.isEmpty())
        text += QStringLiteral(" of ") + holder.user;
    if (!holder.host.isEmpty())
        text += QStringLiteral(" on ") + holder.host;
    return text + u')';
}

}  // namespace

MessageBoxRequest WikiInUseQuestion(const QString& folder, const WikiLockHolder& holder)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Wiki in use");
    // cleanPath removes a trailing slash and "." or ".." parts before the separators are made
    // native. For example, "/srv/wiki/" is shown as "/srv/wiki".
    box.text = QStringLiteral("The wiki in \"") + QDir::toNativeSeparators(QDir::cleanPath(folder))
               + QStringLiteral("\" is open for changes in ") + HolderText(holder)
               + QStringLiteral(".\r\n\r\nDo you wish to open it read-only? You can read and "
                                "search it, but not change it.");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    // Yes is the default, so accepting the box opens the wiki read-only. No is the cancel button,
    // so cancelling means declining.
    box.defaultButton = MessageButton::Yes;
    box.cancelButton = MessageButton::No;
    return box;
}

QString ReadOnlyBecauseHeld(const WikiLockHolder& holder)
{
    return QStringLiteral("it is open for changes in ") + HolderText(holder);
}

QString ReadOnlyBecause(WriteProblem problem, const QString& databasePath)
{
    const QString file = QDir::toNativeSeparators(databasePath);
    // FolderReadOnly names the absolute folder that holds the file. The other cases name the
    // database file itself.
    switch (problem) {
    case WriteProblem::FileReadOnly:
        return QStringLiteral("the file \"") + file + QStringLiteral("\" is read-only");
    case WriteProblem::FolderReadOnly:
        return QStringLiteral("the folder \"")
               + QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath())
               + QStringLiteral("\" is read-only");
    case WriteProblem::FileSystemReadOnly:
        return QStringLiteral("the disk that holds \"") + file
               + QStringLiteral("\" is mounted read-only");
    // None is not a reason. It falls through to the empty string, as does any value the switch
    // does not list.
    case WriteProblem::None:
        break;
    }
    return {};
}

MessageBoxRequest ReadOnlyWikiMessage(const QString& reason)
{
    // The reason is placed between "read-only: " and the final full stop, so it should not end
    // with its own full stop.
    return TimedOkMessage(QStringLiteral("Read-only wiki"),
                          QStringLiteral("This wiki is open read-only: ") + reason
                              + QStringLiteral(".\r\n\r\nChanges cannot be saved."),
                          MessageKind::Warning);
}

QString ReadOnlyPanelText()
{
    return QStringLiteral("READ-ONLY");
}

}  // namespace quorvel
