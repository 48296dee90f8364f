/*
 * Lets the program holding a wiki answer later starts over a local socket named by
 * RunningWikiName. The holder builds RunningWikiServer on that name, and a later start calls
 * AskRunningWikiToRaise with the same name. The exchange is one line each way, after which the
 * server drops the connection.
 */
#include "app/RunningWiki.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace quorvel {

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kRaiseAnswer = QByteArrayLiteral("raised\n");

}  // namespace

QString RunningWikiName(const QString& folder)
{
    // A folder that does not exist has no canonical path; its cleaned absolute path is used
    // instead.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorvel-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
}

bool AskRunningWikiToRaise(const QString& name, int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    QByteArray reply;
    // Each wait may take the whole timeout, so the call as a whole can last longer than
    // timeoutMilliseconds.
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMilliseconds))
        reply += socket.readAll();
    return reply == kRaiseAnswer;
}

RunningWikiServer::RunningWikiServer(const QString& name, std::function<void()> raise,
                                     QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), raise_(std::move(raise))
{
    // Only this user's programs may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The caller holds the wiki's lock, so a socket left under this name
    // belongs to a program that was killed: it is taken over.
    if (!server_->listen(name)) {
        // If listening fails again, isListening reports false.
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, &RunningWikiServer::answer);
}

RunningWikiServer::~RunningWikiServer() = default;

bool RunningWikiServer::isListening() const
{
    return server_->isListening();
}

void RunningWikiServer::answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Any line but the request closes the connection without raising.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRaiseRequest) {
                // Raising comes before the answer, so a true from AskRunningWikiToRaise means
                // raise_ has run; an empty raise_ still gets the answer.
                if (raise_)
                    raise_();
                socket->write(kRaiseAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

}  // namespace quorvel
