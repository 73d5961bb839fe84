/*
 * Starts dbus-daemon on a Unix socket inside a temporary directory, reads back the address it
 * prints, and opens a uniquely named QDBusConnection to it. Then, if asked, it runs python3's
 * dbusmock with the logind template, with that bus set as the system bus, and polls until
 * org.freedesktop.login1 is registered. m_available is set only after every step has succeeded;
 * otherwise m_why names the step that failed. inhibitors() queries the mock over the same
 * connection. inhibitCalls() reads dbusmock's call log from the shared directory instead.
 */
#pragma once

// A private D-Bus bus of the test's own (dbus-daemon) with python3-dbusmock's
// logind on it, for the sleep inhibitor's tests. Both processes are started
// here and stopped when the object goes. When dbus-daemon or dbusmock is
// missing, available() is false and why() says so (the tests skip then).

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace talvane68 {

class MockLogind {
public:
    // With withLogind false only the bus runs: a system without logind.
    explicit MockLogind(bool withLogind = true) {
        if (!startBus()) {
            return;
        }
        // Each instance takes a fresh name from the counter, for example "mock-logind-2" for the
        // second one in a process, because connectToBus hands back an existing connection when the
        // name is already in use.
        m_bus =
            QDBusConnection::connectToBus(m_address, QStringLiteral("mock-logind-%1").arg(++s_connections));
        if (!m_bus.isConnected()) {
            m_why = QStringLiteral("cannot connect to the private bus");
            return;
        }
        // When withLogind is false, the object counts as available once the bus alone is up.
        if (withLogind && !startLogind()) {
            return;
        }
        m_available = true;
    }
    ~MockLogind() {
        // Logind is stopped before the daemon it talks to. Each process gets terminate first, then
        // kill if it has not exited within 3 s. A process that never started is NotRunning and is
        // skipped.
        for (QProcess* process : {&m_logind, &m_daemon}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished(3000);
                }
            }
        }
        QDBusConnection::disconnectFromBus(m_bus.name());
    }
    MockLogind(const MockLogind&) = delete;
    MockLogind& operator=(const MockLogind&) = delete;

    bool available() const { return m_available; }
    const QString& why() const { return m_why; }
    const QDBusConnection& bus() const { return m_bus; }

    // What, who, why and mode of every inhibitor logind holds now.
    QList<QStringList> inhibitors() const {
        // This is a blocking call. When logind is absent, the reply is an error message, so the
        // loop below is skipped and the list comes back empty.
        const QDBusMessage reply = m_bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors")));
        QList<QStringList> found;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return found;
        }
        // Each array element is a struct of four strings and two unsigned ints. uid and pid must
        // still be read to move past each struct, but they are dropped.
        const auto list = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            list.beginStructure();
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            found.push_back({what, who, why, mode});
        }
        list.endArray();
        return found;
    }

    // How many times Inhibit was called.
    int inhibitCalls() const {
        // The spaces on both sides keep ListInhibitors lines out of the count. A log that does not
        // exist yet, because no call was made or logind was never started, gives 0.
        QFile log(m_dir.filePath(QStringLiteral("calls.log")));
        if (!log.open(QIODevice::ReadOnly)) {
            return 0;
        }
        return QString::fromUtf8(log.readAll()).count(QStringLiteral(" Inhibit "));
    }

private:
    bool startBus() {
        // --nofork keeps the daemon a direct child, so terminate and kill reach it.
        // --print-address=1 writes the client address to standard output, where it is read below.
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
        m_daemon.start();
        // Waiting for readable output means waiting until the address line has been printed. Each
        // wait is capped at 5 s.
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
            m_why = QStringLiteral("dbus-daemon did not start (package dbus-daemon)");
            return false;
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    bool startLogind() {
        // dbusmock's logind template goes on the system bus: this one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Pointing the child's system bus at the private bus puts the logind template there
        // instead of on the machine's real system bus.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        m_logind.setProcessEnvironment(environment);
        m_logind.setProgram(QStringLiteral("/usr/bin/python3"));
        m_logind.setArguments({QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                               QStringLiteral("logind"), QStringLiteral("-l"),
                               m_dir.filePath(QStringLiteral("calls.log"))});
        // The mock's error output goes straight to the test log, so its start-up errors stay
        // visible.
        m_logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_logind.start();
        QElapsedTimer timer;
        timer.start();
        // Polls every 50 ms for up to 10 s. It stops early when python exits, for example because
        // the dbusmock module is missing, so that case fails quickly instead of waiting out the
        // timeout.
        while (timer.elapsed() < 10000) {
            if (m_bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"))) {
                return true;
            }
            if (m_logind.state() == QProcess::NotRunning) {
                break;
            }
            QThread::msleep(50);
        }
        m_why = QStringLiteral("python3-dbusmock's logind did not start (package python3-dbusmock)");
        return false;
    }

    // Shared by every instance in the process and only ever increased, so connection names never
    // repeat.
    static inline int s_connections = 0;
    // Holds the bus socket and calls.log. It is declared first, so it is destroyed last, after the
    // processes that use it.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_logind;
    QString m_address;
    // Stays unconnected until the constructor connects it.
    QDBusConnection m_bus{QString()};
    bool m_available = false;
    QString m_why;
};

}  // namespace talvane68
