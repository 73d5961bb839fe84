#include "platform/LogindInhibitor.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

namespace talvane68 {
namespace {

// The inhibition lasts as long as logind's file descriptor stays open here.
class LogindLock : public InhibitorLock {
public:
    explicit LogindLock(QDBusUnixFileDescriptor fd) : m_fd(std::move(fd)) {}

private:
    QDBusUnixFileDescriptor m_fd;
};

}  // namespace

LogindInhibitor::LogindInhibitor() : LogindInhibitor(QDBusConnection::systemBus()) {}

LogindInhibitor::LogindInhibitor(const QDBusConnection& bus, QString who)
    : m_bus(bus), m_who(std::move(who)) {}

std::unique_ptr<InhibitorLock> LogindInhibitor::inhibit(const QString& why) {
    if (!m_bus.isConnected()) {
        return nullptr;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown:idle") << m_who << why << QStringLiteral("block");
    // Not auto-started: a machine without logind must not wait for an
    // activation that never comes.
    call.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return nullptr;
    }
    const auto fd = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    if (!fd.isValid()) {
        return nullptr;
    }
    return std::make_unique<LogindLock>(fd);
}

}  // namespace talvane68
