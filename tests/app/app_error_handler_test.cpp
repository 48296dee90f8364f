/*
 * Checks that an exception thrown by guarded code ends only that piece of work and is shown once,
 * through the installed ScriptedPrompter, as an error box. The program keeps running afterwards.
 * The first test calls RunGuarded directly and checks the exact shape of the box. The second
 * connects a throwing handler with ConnectGuarded and checks that the connection still works after
 * the handler has failed.
 */
#include "app/ErrorHandler.h"
#include "support/ScriptedPrompter.h"
#include "store/StoreError.h"

#include <QAction>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ErrorHandler, UncaughtErrorEndsTheActionAndIsShownInAnErrorBox)
{
    ScriptedPrompter prompter;
    ScopedPrompter use(prompter);
    bool finished = false;
    // RunGuarded returns false when the body throws; the assignment after the throw never runs.
    EXPECT_FALSE(RunGuarded([&] {
        throw SqliteError(1, "no such table: WikiPages");
        finished = true;
    }));
    EXPECT_FALSE(finished);
    // A body that returns normally gives true and adds no box: the count checked next stays at
    // one.
    EXPECT_TRUE(RunGuarded([] {}));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, QStringLiteral("Quorvel"));
    // The text comes from the SqliteError's code and message, with no caption repeated inside it.
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("SQLite Error 1 - no such table: WikiPages"));
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
    // A countdown of 0 means the box waits for the user, unlike the timed notices.
    EXPECT_EQ(prompter.messages[0].countdownSeconds, 0);
}

// A receiver whose handler fails the first time it runs.
class FailingOnce : public QObject {
public:
    void Handle()
    {
        // Throws only on the first call, so the second trigger shows whether the connection
        // survived.
        if (++calls == 1)
            throw FileError("Cannot create file \"x\". Permission denied");
    }
    int calls = 0;
};

TEST(ErrorHandler, GuardedHandlerKeepsTheProgramRunning)
{
    ScriptedPrompter prompter;
    ScopedPrompter use(prompter);
    QAction action;
    FailingOnce receiver;
    ConnectGuarded(&action, &QAction::triggered, &receiver, &FailingOnce::Handle);
    action.trigger();
    action.trigger();
    // Two calls prove that the first exception did not break the signal connection. Only one box
    // appears, because the second call returned normally.
    EXPECT_EQ(receiver.calls, 2);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The FileError's message is shown word for word.
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Cannot create file \"x\". Permission denied"));
}

}  // namespace
}  // namespace quorvel
