#include "platform/SleepInhibitor.h"

#include "platform/LogindInhibitor.h"

namespace talvane68 {
namespace {

SleepInhibitor* g_installed = nullptr;

}  // namespace

SleepInhibitor& sleepInhibitor() {
    if (g_installed != nullptr) {
        return *g_installed;
    }
    // Made on first use, when the application object exists.
    static LogindInhibitor logind;
    return logind;
}

void setSleepInhibitor(SleepInhibitor* inhibitor) {
    g_installed = inhibitor;
}

}  // namespace talvane68
