#pragma once

// A sleep inhibitor from logind: org.freedesktop.login1.Manager.Inhibit
// with what "sleep:shutdown:idle" and mode "block", on the system bus
// through QtDBus. logind keeps the inhibition while we hold the file
// descriptor it returns, so a crashed program never leaves it behind.
// Without a system bus or a logind on it, inhibit() gives nullptr at once
// and says nothing.

#include <QDBusConnection>

#include "platform/SleepInhibitor.h"

namespace talvane68 {

class LogindInhibitor : public SleepInhibitor {
public:
    // On the system bus.
    LogindInhibitor();
    // On another bus (tests: a private bus with a mock logind).
    explicit LogindInhibitor(const QDBusConnection& bus, QString who = QStringLiteral("Talvane68"));

    std::unique_ptr<InhibitorLock> inhibit(const QString& why) override;

    // How long a call to logind may take before the work goes on without it.
    static constexpr int kCallTimeoutMs = 2000;

private:
    QDBusConnection m_bus;
    QString m_who;
};

}  // namespace talvane68
