/*
 * Keeps a process-wide table from opaque window handles to message sinks, guarded by one mutex.
 * registerWindow hands out increasing integer ids cast to handles, and unregisterWindow erases
 * them. postMessage looks up the sink and delivers while holding the lock, so unregisterWindow
 * waits for any delivery in progress.
 */
#include "hwi/Messaging.h"

#include <mutex>
#include <unordered_map>

namespace talvane68 {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, MessageSink*> sinks;
    // Starting at 1 keeps the first handle from ever being nullptr.
    std::uintptr_t next = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

WindowHandle registerWindow(MessageSink* sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Handles are never reused, so a stale handle can never reach a new window.
    const std::uintptr_t id = r.next++;
    r.sinks.emplace(id, sink);
    return reinterpret_cast<WindowHandle>(id);
}

void unregisterWindow(WindowHandle handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.erase(reinterpret_cast<std::uintptr_t>(handle));
}

bool isWindow(WindowHandle handle) {
    if (handle == nullptr) {
        return false;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.sinks.count(reinterpret_cast<std::uintptr_t>(handle)) != 0;
}

bool postMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam) {
    if (handle == nullptr) {
        return false;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.sinks.find(reinterpret_cast<std::uintptr_t>(handle));
    // A sink registered as nullptr makes posts fail as if the handle were unregistered.
    if (it == r.sinks.end() || it->second == nullptr) {
        return false;
    }
    it->second->deliver(message, wParam, lParam);
    return true;
}

}  // namespace talvane68
