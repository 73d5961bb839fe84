#pragma once

// A second X client for the keyboard grab tests: types with XTest, owns a
// focused window that counts the keys it receives, and checks whether the
// keyboard can be grabbed. Xlib stays in its source file (its macros clash
// with Qt and GoogleTest).

namespace talvane68::test {

class OtherXClient {
public:
    OtherXClient();  // connects to DISPLAY
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    // Connected, and the server has XTest.
    bool usable() const;
    // Presses or releases the physical key (evdev code) and waits for the server.
    void type(unsigned evdevCode, bool press);
    // Maps a window, gives it the focus and starts counting its key events.
    void openFocusedWindow();
    // The key events the window received since the last call.
    int keysReceived();
    // Grabs the keyboard; false when another client holds it.
    bool grab();
    void ungrab();
    // True when no other client holds the keyboard (grabs and lets go).
    bool keyboardFree();

private:
    struct Connection;
    Connection* m_connection;
};

}  // namespace talvane68::test
