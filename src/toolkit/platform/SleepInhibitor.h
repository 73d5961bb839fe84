#pragma once

// Keeps the machine from sleeping, shutting down or going idle while
// something that must not be cut off runs (a firmware download). The
// program asks logind on the system bus (LogindInhibitor.h); where there is
// no logind the null inhibitor holds nothing and the work goes on all the
// same. Tests install another one, or a logind inhibitor on a private bus.

#include <QString>
#include <memory>

namespace talvane68 {

// Held while alive: destroying it lets the machine sleep again.
class InhibitorLock {
public:
    virtual ~InhibitorLock() = default;
};

class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // A lock for `why` (shown by the desktop), or nullptr when none can be
    // had; never blocks for long.
    virtual std::unique_ptr<InhibitorLock> inhibit(const QString& why) = 0;
};

class NullSleepInhibitor : public SleepInhibitor {
public:
    std::unique_ptr<InhibitorLock> inhibit(const QString&) override { return nullptr; }
};

// The inhibitor in use: logind on the system bus unless another was installed.
SleepInhibitor& sleepInhibitor();
// Installs an inhibitor (not owned); nullptr goes back to logind's.
void setSleepInhibitor(SleepInhibitor* inhibitor);

}  // namespace talvane68
