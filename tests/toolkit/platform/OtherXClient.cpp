/*
 * Wraps one Xlib connection and at most one window in an opaque Connection, so Xlib's headers stay
 * in this source file. The constructor retries the connection and leaves the display null if every
 * attempt fails. The other methods pass the display to Xlib as it is, so callers check usable()
 * first, as the grab tests' SetUp does. keysReceived counts only after openFocusedWindow has
 * mapped and focused the window, and keyboardFree is built from grab followed by ungrab.
 */
#include "tests/toolkit/platform/OtherXClient.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace talvane68::test {

struct OtherXClient::Connection {
    Display* display = nullptr;
    Window window = 0;
};

OtherXClient::OtherXClient() : m_connection(new Connection) {
    // Connections are refused now and then on a loaded virtual display.
    for (int attempt = 0; attempt < 20 && m_connection->display == nullptr; ++attempt) {
        m_connection->display = XOpenDisplay(nullptr);
    }
}

OtherXClient::~OtherXClient() {
    if (m_connection->display != nullptr) {
        XCloseDisplay(m_connection->display);
    }
    delete m_connection;
}

bool OtherXClient::usable() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return m_connection->display != nullptr &&
           XTestQueryExtension(m_connection->display, &event, &error, &major, &minor);
}

void OtherXClient::type(unsigned evdevCode, bool press) {
    // The server's keycode is the evdev code plus 8, so evdev 30 goes out as keycode 38. XSync
    // returns only once the server has handled the fake event.
    XTestFakeKeyEvent(m_connection->display, evdevCode + 8, press ? True : False, CurrentTime);
    XSync(m_connection->display, False);
}

void OtherXClient::openFocusedWindow() {
    Display* d = m_connection->display;
    m_connection->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(d, m_connection->window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(d, m_connection->window);
    XEvent event;
    do {
        // Focus is set only after MapNotify arrives, because an unmapped window cannot take the
        // input focus.
        XNextEvent(d, &event);
    } while (event.type != MapNotify);
    XSetInputFocus(d, m_connection->window, RevertToParent, CurrentTime);
    XSync(d, False);
}

int OtherXClient::keysReceived() {
    Display* d = m_connection->display;
    // XSync first, so that events caused by earlier requests are already queued. Draining the
    // queue is what makes each call count only the events since the previous call.
    XSync(d, False);
    int keys = 0;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        keys += event.type == KeyPress || event.type == KeyRelease ? 1 : 0;
    }
    return keys;
}

bool OtherXClient::grab() {
    Display* d = m_connection->display;
    return XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
           GrabSuccess;
}

void OtherXClient::ungrab() {
    XUngrabKeyboard(m_connection->display, CurrentTime);
    XSync(m_connection->display, False);
}

bool OtherXClient::keyboardFree() {
    // A failed grab means some other client holds the keyboard. A successful one is undone at
    // once, so the check itself leaves the keyboard free.
    if (!grab()) {
        return false;
    }
    ungrab();
    return true;
}

}  // namespace talvane68::test
