#include "keymap/KeyCapture.h"

#include <QString>

#include "hwi/KeyboardHook.h"
#include "language/InterfaceLanguage.h"
#include "platform/Messages.h"

namespace talvane68 {
namespace {

// The device library's keyboard hook.
class HookBackend : public KeyCaptureBackend {
public:
    bool start(WindowHandle window) override { return InstallHook(window); }
    void stop() override { UninstallHook(); }
    bool keyDown(int vk) const override { return hookKeyDown(vk); }
};

KeyCaptureBackend*& installedBackend() {
    static KeyCaptureBackend* backend = nullptr;
    return backend;
}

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
        return true;
    }
    messages::show(&window, language,
                   {u"无法取得键盘（可能有其他程序正在独占它），录制没有开始。",
                    u"The keyboard cannot be taken (another program may hold it); recording did not start."});
    return false;
}

void stopKeyCapture() {
    backend().stop();
}

bool shiftDown(bool left) {
    return backend().keyDown(left ? 160 : 161);
}

}  // namespace talvane68
