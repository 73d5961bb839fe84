/*
 * Lets one run per user act as the first instance and later runs hand over to it. start() takes a
 * file lock in a private folder. The holder listens on a local socket beside the lock and, for
 * each same-user client sending the show line, calls m_show and replies with the shown line. A run
 * that misses the lock connects to that socket, sends the request and becomes Second on the exact
 * answer. Every failure returns Alone and leaves its reason in m_problem.
 */
#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include "hwi/DeviceLock.h"

namespace talvane68 {
namespace {

const QString kSocketName = QStringLiteral("talvane68-instance.socket");
const QString kLockName = QStringLiteral("talvane68-instance.lock");
const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "shown\n";
// A first start may still be setting its socket up when a later one looks.
constexpr int kConnectTimeoutMs = 2000;

}  // namespace

// lstat does not follow a symlink, so a link at the path fails S_ISSOCK; the owner must also be
// the effective user.
bool isSocketOfOurs(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool peerIsUs(qintptr socketDescriptor) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    // SO_PEERCRED gives the uid of the process at the other end; the length check rejects a short
    // result.
    return ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof peer && peer.uid == ::geteuid();
}

SingleInstance::SingleInstance(QString folder) : m_folder(std::move(folder)) {
    // With no folder given, DeviceLock's default directory is used; if that fails the folder stays
    // empty and start() returns Alone.
    if (m_folder.isEmpty()) {
        std::string problem;
        const std::string directory = DeviceLock::defaultDirectory(problem);
        if (problem.empty()) {
            m_folder = QString::fromStdString(directory);
        } else {
            m_problem = QString::fromStdString("no private folder for the instance socket: " + problem);
        }
    }
}

SingleInstance::~SingleInstance() {
    if (m_role == Role::First) {
        m_server.close();  // removes the socket file
    }
}

QString SingleInstance::socketPath() const {
    return m_folder + QLatin1Char('/') + kSocketName;
}

QString SingleInstance::lockPath() const {
    return m_folder + QLatin1Char('/') + kLockName;
}

SingleInstance::Role SingleInstance::start() {
    if (m_folder.isEmpty()) {
        return m_role = Role::Alone;
    }
    // The lock file sits in the same folder as the socket; held() tells whether this run got it.
    m_lock = std::make_unique<DeviceLock>(DeviceLock::File{m_folder.toStdString(), kLockName.toStdString()});
    if (m_lock->held()) {
        return m_role = listen();
    }
    // The lock that was not obtained is dropped before the running instance is asked.
    m_lock.reset();
    return m_role = askRunningOne();
}

SingleInstance::Role SingleInstance::listen() {
    const QString path = socketPath();
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(encoded.constData(), &st) == 0) {
        // Whoever holds the lock owns the socket: this one is left by a run
        // that ended without removing it. Only a socket of ours is removed.
        if (!isSocketOfOurs(path)) {
            m_problem = path + QStringLiteral(" is not a socket of this user's; it is left alone");
            return Role::Alone;
        }
        ::unlink(encoded.constData());
    }
    // UserAccessOption limits the socket file to this user.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(path)) {
        m_problem = path + QStringLiteral(": ") + m_server.errorString();
        return Role::Alone;
    }
    QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One newConnection may announce several clients, so the loop drains them until
        // nextPendingConnection returns nullptr.
        while (QLocalSocket* client = m_server.nextPendingConnection()) {
            serve(client);
        }
    });
    return Role::First;
}

void SingleInstance::serve(QLocalSocket* client) {
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    // A client of another user is cut off without reading anything from it.
    if (!peerIsUs(client->socketDescriptor())) {
        client->abort();
        client->deleteLater();
        return;
    }
    QObject::connect(client, &QLocalSocket::readyRead, this, [this, client] {
        // Until a full line has arrived, the partial data stays buffered for the next readyRead.
        if (!client->canReadLine()) {
            return;
        }
        // Any other line gets no show and no answer and is simply disconnected.
        if (client->readLine() == kShowRequest) {
            if (m_show) {
                m_show();
            }
            client->write(kShownAnswer);
            client->flush();
        }
        // One line per connection; the disconnected signal connected above then deletes the
        // client.
        client->disconnectFromServer();
    });
}

SingleInstance::Role SingleInstance::askRunningOne() {
    const QString path = socketPath();
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    // Retries every 50 ms until a connection succeeds or more than kConnectTimeoutMs has elapsed;
    // because one attempt may itself wait up to 2000 ms, the total can run past 2000 ms by up to
    // one such wait.
    while (true) {
        // Checked before every attempt: a path that is not our socket is
        // never connected to.
        if (isSocketOfOurs(path)) {
            socket.connectToServer(path);
            if (socket.waitForConnected(kConnectTimeoutMs)) {
                break;
            }
        }
        if (waited.elapsed() > kConnectTimeoutMs) {
            m_problem = QStringLiteral("another Talvane68 holds ") + lockPath() +
                        QStringLiteral(" but does not answer on ") + path;
            return Role::Alone;
        }
        QThread::msleep(50);
    }
    // The server's uid is checked before anything is sent.
    if (!peerIsUs(socket.socketDescriptor())) {
        socket.abort();
        m_problem = path + QStringLiteral(" is served by another user's program; it is left alone");
        return Role::Alone;
    }
    socket.write(kShowRequest);
    socket.flush();
    QByteArray answer;
    // Reads until the answer ends with a newline, or until one wait of kAnswerTimeoutMs brings
    // nothing; each wait starts its timeout afresh.
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kAnswerTimeoutMs)) {
        answer += socket.readAll();
    }
    // An exact comparison, so a partial answer or extra bytes count as no answer.
    if (answer != kShownAnswer) {
        m_problem = QStringLiteral("the running Talvane68 did not answer");
        return Role::Alone;
    }
    return Role::Second;
}

}  // namespace talvane68
