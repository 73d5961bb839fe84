/*
 * Holds at most one keyboard-shortcuts-inhibit request for a window on Qt's own Wayland
 * connection. start() first withdraws any earlier request. It then finds Qt's wl_display, sets up
 * a private event queue and binds the inhibit manager and a seat from the registry, and finally
 * asks the manager to inhibit shortcuts for the window's surface. The inhibitor pointer is the
 * state that start, stop and active share, and destroying it withdraws the request. Without
 * Wayland support every call does nothing and reports false.
 */
#include "platform/WaylandShortcutsInhibitor.h"

#include <QGuiApplication>
#include <QWindow>

#if TALVANE68_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#endif

namespace talvane68 {

#if TALVANE68_WAYLAND

// The protocol's objects live on an event queue of their own on Qt's
// connection, so their events never mix with Qt's.
struct WaylandShortcutsInhibitor::Wayland {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwp_keyboard_shortcuts_inhibit_manager_v1* manager = nullptr;
    zwp_keyboard_shortcuts_inhibitor_v1* inhibitor = nullptr;

    // The inhibitor goes first and the queue last, after every proxy that was created on it.
    ~Wayland() {
        release();
        if (manager != nullptr) {
            zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(manager);
        }
        if (seat != nullptr) {
            wl_seat_destroy(seat);
        }
        if (registry != nullptr) {
            wl_registry_destroy(registry);
        }
        if (queue != nullptr) {
            wl_event_queue_destroy(queue);
        }
    }

    void release() {
        if (inhibitor != nullptr) {
            zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor);
            inhibitor = nullptr;
            // Flushed at once so the withdrawal reaches the compositor now rather than with Qt's
            // next write.
            wl_display_flush(display);
        }
    }

    // Runs during the roundtrip in connect(). It binds version 1 of the first inhibit manager and
    // the first seat announced, and the null checks ignore any later ones.
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* self = static_cast<Wayland*>(data);
        if (std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) == 0 &&
            self->manager == nullptr) {
            self->manager = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat == nullptr) {
            self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }
    // A removed global is not tracked, so a seat or manager bound earlier stays in use.
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    // Finds the protocol and the seat once; false when either is missing.
    bool connect() {
        // Once display is set, the earlier discovery's result stands and nothing is asked again; a
        // non-Wayland platform leaves display null and is checked anew on each call.
        if (display != nullptr) {
            return manager != nullptr && seat != nullptr;
        }
        auto* native = QGuiApplication::platformNativeInterface();
        if (native == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            return false;
        }
        display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
        if (display == nullptr) {
            return false;
        }
        queue = wl_display_create_queue(display);
        // The registry is made through a wrapper proxy bound to the private queue, so the registry
        // and every object bound from it dispatch on that queue, not on Qt's. The wrapper is
        // needed only for that one request.
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
        registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        static const wl_registry_listener listener{&Wayland::global, &Wayland::globalRemove};
        wl_registry_add_listener(registry, &listener, this);
        // One roundtrip on the private queue delivers every global already announced, so manager
        // and seat are known when it returns.
        wl_display_roundtrip_queue(display, queue);
        return manager != nullptr && seat != nullptr;
    }
};

WaylandShortcutsInhibitor::WaylandShortcutsInhibitor() : m_wayland(std::make_unique<Wayland>()) {}

WaylandShortcutsInhibitor::~WaylandShortcutsInhibitor() = default;

bool WaylandShortcutsInhibitor::start(QWindow* window) {
    // Dropping the earlier request first keeps at most one inhibitor alive, even when this call
    // then fails.
    stop();
    if (window == nullptr || !m_wayland->connect()) {
        return false;
    }
    auto* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (surface == nullptr) {
        return false;
    }
    m_wayland->inhibitor = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(
        m_wayland->manager, surface, m_wayland->seat);
    // Flushed so the request reaches the compositor now instead of waiting for Qt's next write.
    wl_display_flush(m_wayland->display);
    return m_wayland->inhibitor != nullptr;
}

void WaylandShortcutsInhibitor::stop() {
    m_wayland->release();
}

bool WaylandShortcutsInhibitor::active() const {
    return m_wayland->inhibitor != nullptr;
}

#else

// Built without Wayland support: nothing can be asked.
struct WaylandShortcutsInhibitor::Wayland {};

WaylandShortcutsInhibitor::WaylandShortcutsInhibitor() = default;
WaylandShortcutsInhibitor::~WaylandShortcutsInhibitor() = default;
bool WaylandShortcutsInhibitor::start(QWindow*) {
    return false;
}
void WaylandShortcutsInhibitor::stop() {}
bool WaylandShortcutsInhibitor::active() const {
    return false;
}

#endif

}  // namespace talvane68
