#pragma once

// One Talvane68 per user. The first start takes a lock file and listens on a
// local socket, both in the user's own lock folder (DeviceLock's: a private
// $XDG_RUNTIME_DIR, else a 0700 folder of the user's cache). A later start
// finds the lock held, connects, asks the running program to show its window
// and ends. A socket left by a crashed run (its lock is free again) is taken
// over. Nothing that is not a socket of this user's own, with a peer of this
// user's own, is ever connected to or removed: the program then runs without
// the service, as it did before (the keyboard's own lock then stops a
// second program from writing to it).

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace talvane68 {

class DeviceLock;

class SingleInstance : public QObject {
public:
    enum class Role {
        First,   // listening: later starts reach this one
        Second,  // a running one was asked to show its window: end now
        Alone,   // neither (no usable folder, a foreign socket, no answer)
    };

    // In folder (empty: DeviceLock::defaultDirectory()).
    explicit SingleInstance(QString folder = QString());
    ~SingleInstance() override;

    // Decides the role; call once, before any window opens.
    Role start();
    Role role() const { return m_role; }
    // Why the role is Alone, for a note on stderr.
    const QString& problem() const { return m_problem; }

    // Called in the first when a later start asks it to show its window.
    void setShowRequested(std::function<void()> show) { m_show = std::move(show); }

    QString socketPath() const;
    QString lockPath() const;

    // How long a later start waits for the running one to take its request
    // (it answers from its event loop).
    static constexpr int kAnswerTimeoutMs = 3000;

private:
    Role askRunningOne();
    Role listen();
    void serve(class QLocalSocket* client);

    QString m_folder;
    Role m_role = Role::Alone;
    QString m_problem;
    std::unique_ptr<DeviceLock> m_lock;
    QLocalServer m_server;
    std::function<void()> m_show;
};

// The socket's owner and type, as the first and later starts check them:
// true when path is a socket (not a link) owned by this user.
bool isSocketOfOurs(const QString& path);
// True when the process at the other end of a connected local socket runs
// as this user.
bool peerIsUs(qintptr socketDescriptor);

}  // namespace talvane68
