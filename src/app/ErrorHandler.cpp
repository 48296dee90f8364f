/*
 * Reports errors in an Ok-only error box through the installed prompter, and makes the application
 * pass every event it dispatches through RunGuarded.
 */
#include "app/ErrorHandler.h"

#include "interaction/Prompter.h"

namespace quorvel {

void ShowApplicationError(const QString& message)
{
    // Without a prompter nobody could see the box: stop loudly instead.
    if (!HasPrompter())
        qFatal("No prompter installed to show the error: %s", qPrintable(message));
    MessageBoxRequest box;
    box.caption = QString::fromLatin1(kErrorBoxCaption);
    box.text = message;
    box.kind = MessageKind::Error;
    box.buttons = MessageButtons::Ok;
    ShowMessage(box);
}

QuorvelApplication::QuorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvelApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    // If the guarded call does not complete, handled keeps false and the event counts as
    // unhandled.
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace quorvel
