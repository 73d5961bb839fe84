#pragma once

// Under a Wayland compositor, asks it to pass every key to one window, its
// own shortcuts included (Super, Alt+Tab, Print, the desktop's bindings),
// through the keyboard-shortcuts-inhibit protocol, for as long as the request
// is held. Elsewhere, or where the compositor lacks the protocol, nothing can
// be asked and start() says so.

#include <memory>

class QWindow;

namespace talvane68 {

class WaylandShortcutsInhibitor {
public:
    WaylandShortcutsInhibitor();
    ~WaylandShortcutsInhibitor();
    WaylandShortcutsInhibitor(const WaylandShortcutsInhibitor&) = delete;
    WaylandShortcutsInhibitor& operator=(const WaylandShortcutsInhibitor&) = delete;

    // Asks for window (replacing an earlier request). False, with nothing
    // asked, when the platform is not Wayland, the compositor does not offer
    // the protocol or the window has no surface yet.
    bool start(QWindow* window);
    // Withdraws the request; harmless when none is held.
    void stop();
    bool active() const;

private:
    struct Wayland;
    std::unique_ptr<Wayland> m_wayland;
};

}  // namespace talvane68
