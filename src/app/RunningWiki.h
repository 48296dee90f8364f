// A second start on a wiki this machine already has open brings the running
// window to the front instead of opening the wiki twice. The program that
// holds a wiki listens on a local socket named after the wiki folder (and
// the user); a later start asks it to raise its window and ends.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace quorvel {

// The socket name for the wiki in `folder`: the same for every spelling of
// the folder (its canonical path), different for every user.
QString RunningWikiName(const QString& folder);

// Asks the program that serves `name` to bring its window to the front.
// True when it answered within `timeoutMilliseconds`.
bool AskRunningWikiToRaise(const QString& name, int timeoutMilliseconds = 3000);

// Serves the requests of later starts: each one runs `raise`.
class RunningWikiServer : public QObject {
    Q_OBJECT
public:
    RunningWikiServer(const QString& name, std::function<void()> raise, QObject* parent = nullptr);
    ~RunningWikiServer() override;
    // False when the socket could not be set up (later starts then show the
    // box that names this program instead).
    bool isListening() const;

private:
    void answer();

    QLocalServer* server_;
    std::function<void()> raise_;
};

}  // namespace quorvel
