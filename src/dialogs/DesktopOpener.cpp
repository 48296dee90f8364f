/*
 * Runs xdg-open on a target with all three standard streams tied to the null device, and turns the
 * way it ended into the program's open result codes.
 */
#include "dialogs/DesktopOpener.h"

#include "interaction/Prompter.h"

#include <QProcess>

namespace quorvel {

namespace {

// How long the opener may take to start before it counts as missing; this is separate from the
// wait for it to finish.
constexpr int kStartMilliseconds = 5000;

}  // namespace

int OpenerExitResult(int exitStatus)
{
    switch (exitStatus) {
    case 0:
        return kOpenSucceeded;
    case 1:
        return kOpenBadRequest;
    case 2:
        return kOpenFileNotFound;
    case 3:
        return kOpenNoHandler;
    case 4:
        return kOpenHandlerFailed;
    default:
        return exitStatus;
    }
}

int RunDesktopOpener(const QString& target, int waitMilliseconds)
{
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Not started in time: the object is deleted here, because no finished signal will ever come
    // to delete it.
    if (!process->waitForStarted(kStartMilliseconds)) {
        delete process;
        return kOpenOpenerMissing;
    }
    if (process->waitForFinished(waitMilliseconds)) {
        // Only a normal exit is mapped through OpenerExitResult; after a crash the raw exit code
        // is returned as it is.
        const int result = process->exitStatus() == QProcess::NormalExit
                               ? OpenerExitResult(process->exitCode())
                               : process->exitCode();
        delete process;
        return result;
    }
    // The handler runs on; the process object goes when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return kOpenSucceeded;
}

}  // namespace quorvel
