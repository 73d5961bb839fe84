#include "platform/KeyboardEventSources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/X11KeyboardGrab.h"

namespace talvane68 {
namespace {

// X11 and Wayland (xkb) native scan codes are the evdev codes plus 8.
constexpr quint32 kScanCodeOffset = 8;

// Watches one window and removes the hook it holds when it goes away.
class HookReleaser : public QObject {
public:
    HookReleaser(QWidget* window, WindowHandle handle) : QObject(window), m_handle(handle) {
        window->installEventFilter(this);
    }
    // Destroyed with the window.
    ~HookReleaser() override { release(); }

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
            release();
        }
        return false;
    }
    void release() const {
        if (isHookInstalled() && hookWindow() == m_handle) {
            UninstallHook();
        }
    }

    WindowHandle m_handle;
};

}  // namespace

PlatformKeyboardSource::PlatformKeyboardSource() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_source = std::make_unique<X11KeyboardGrab>();
    } else {
        m_source = std::make_unique<FocusKeyboardSource>();
    }
    setKeyboardEventSource(m_source.get());
}

PlatformKeyboardSource::~PlatformKeyboardSource() {
    setKeyboardEventSource(nullptr);
}

bool FocusKeyboardSource::start() {
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    QCoreApplication::instance()->installEventFilter(this);
    m_started = true;
    return true;
}

void FocusKeyboardSource::stop() {
    if (m_started && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    m_started = false;
}

bool FocusKeyboardSource::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // A held key is reported as repeated presses only.
    if ((press || !key->isAutoRepeat()) && key->nativeScanCode() >= kScanCodeOffset) {
        feedHookKey(key->nativeScanCode() - kScanCodeOffset, press,
                    static_cast<std::uint32_t>(key->timestamp()));
    }
    return true;
}

void releaseHookWhenClosed(QWidget* window, WindowHandle handle) {
    new HookReleaser(window, handle);
}

}  // namespace talvane68
