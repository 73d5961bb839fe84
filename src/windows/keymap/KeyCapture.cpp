/*
 * Chooses what holds the keyboard for the key assignment window. By default this is the device
 * library's hook; a backend set through setKeyCaptureBackend replaces it. Starting, stopping and
 * Shift queries all go through that choice. startKeyCaptureOrSay also tells the user once per
 * process when the desktop keeps its own shortcuts, and tells them whenever the keyboard cannot be
 * taken.
 */
#include "keymap/KeyCapture.h"

#include <QString>

#include "hwi/KeyboardHook.h"
#include "language/InterfaceLanguage.h"
#include "platform/KeyboardEventSources.h"
#include "platform/Messages.h"

namespace talvane68 {
namespace {

// The device library's keyboard hook.
class HookBackend : public KeyCaptureBackend {
public:
    bool start(WindowHandle window) override { return InstallHook(window); }
    void stop() override { UninstallHook(); }
    bool keyDown(int vk) const override { return hookKeyDown(vk); }
    bool takesDesktopShortcuts() const override { return captureTakesDesktopShortcuts(); }
};

// One flag for the whole process; only resetDesktopShortcutsNotice clears it.
bool& desktopShortcutsNoticeShown() {
    static bool shown = false;
    return shown;
}

KeyCaptureBackend*& installedBackend() {
    static KeyCaptureBackend* backend = nullptr;
    return backend;
}

// An installed backend wins; the hook backend is a static object created on first use.
KeyCaptureBackend& backend() {
    static HookBackend hook;
    KeyCaptureBackend* installed = installedBackend();
    return installed != nullptr ? *installed : hook;
}

}  // namespace

void setKeyCaptureBackend(KeyCaptureBackend* replacement) {
    installedBackend() = replacement;
}

bool startKeyCapture(WindowHandle window) {
    return backend().start(window);
}

bool startKeyCaptureOrSay(QWidget& window, WindowHandle handle, const std::string& language) {
    if (startKeyCapture(handle)) {
        if (!backend().takesDesktopShortcuts() && !desktopShortcutsNoticeShown()) {
            // The flag is set before the recursive call, so that call skips this branch and the
            // recursion goes one level deep. If the restart fails, the call shows the failure
            // message and returns false.
            desktopShortcutsNoticeShown() = true;
            // Said with the keyboard let go, so the message can be answered
            // by a key too; the capture starts again afterwards.
            stopKeyCapture();
            messages::show(
                &window, language,
                {u"这个桌面不把它自己的快捷键交给程序：Super、Alt+Tab、Print "
                 u"和桌面的其他快捷键在这里无法录制，"
                 u"其他按键照常录制。",
                 u"This desktop keeps its own shortcuts from programs: Super, Alt+Tab, Print and the "
                 u"desktop's other shortcuts cannot be recorded here; every other key is recorded as "
                 u"usual."});
            return startKeyCaptureOrSay(window, handle, language);
        }
        return true;
    }
    messages::show(&window, language,
                   {u"无法取得键盘（可能有其他程序正在独占它），录制没有开始。",
                    u"The keyboard cannot be taken (another program may hold it); recording did not start."});
    return false;
}

void resetDesktopShortcutsNotice() {
    desktopShortcutsNoticeShown() = false;
}

void stopKeyCapture() {
    backend().stop();
}

// 160 and 161 are the left and right Shift keys, as the backend's keyDown expects.
bool shiftDown(bool left) {
    return backend().keyDown(left ? 160 : 161);
}

}  // namespace talvane68
