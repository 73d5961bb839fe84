#include "platform/KeyboardEventSources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/X11KeyboardGrab.h"

namespace talvane68 {
namespace {

// X11 and Wayland (xkb) native scan codes are the evdev codes plus 8.
constexpr quint32 kScanCodeOffset = 8;

bool& takesDesktopShortcuts() {
    static bool takes = true;
    return takes;
}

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
        takesDesktopShortcuts() = true;
    } else {
        m_source = std::make_unique<FocusKeyboardSource>();
    }
    setKeyboardEventSource(m_source.get());
}

PlatformKeyboardSource::~PlatformKeyboardSource() {
    setKeyboardEventSource(nullptr);
}

bool captureTakesDesktopShortcuts() {
    return takesDesktopShortcuts();
}

FocusKeyboardSource::FocusKeyboardSource(std::chrono::milliseconds idleTime) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTime);
    QObject::connect(&m_idle, &QTimer::timeout, [] { releaseHookBySource(); });
}

bool FocusKeyboardSource::start() {
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    QCoreApplication::instance()->installEventFilter(this);
    m_started = true;
    // The window that has the keyboard now (the one whose button started
    // the capture) gets the compositor's shortcuts too.
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        window = QGuiApplication::modalWindow();
    }
    takesDesktopShortcuts() = m_inhibitor.start(window);
    m_idle.start();
    return true;
}

void FocusKeyboardSource::stop() {
    m_idle.stop();
    m_inhibitor.stop();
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
        m_idle.start();
        feedHookKey(key->nativeScanCode() - kScanCodeOffset, press,
                    static_cast<std::uint32_t>(key->timestamp()));
    }
    return true;
}

void releaseHookWhenClosed(QWidget* window, WindowHandle handle) {
    new HookReleaser(window, handle);
}

}  // namespace talvane68
