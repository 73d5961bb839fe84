#include "platform/PostedMessageEvent.h"

#include <QCoreApplication>

// Qt's event queue is guarded by a lock ThreadSanitizer cannot see (Qt is not
// built with it), so an event made on a worker thread and read on the UI
// thread would look unguarded. Its hand-over is told to the sanitizer here.
#if defined(__SANITIZE_THREAD__)
#define TALVANE68_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TALVANE68_TSAN 1
#endif
#endif

#ifdef TALVANE68_TSAN
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace talvane68 {

QEvent::Type PostedMessageEvent::eventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostedMessageEvent::post(QObject* target, MessageId message, WParam wParam, LParam lParam) {
    auto* event = new PostedMessageEvent(message, wParam, lParam);
#ifdef TALVANE68_TSAN
    __tsan_release(event);
#endif
    // postEvent is thread-safe and keeps posting order for one receiver.
    QCoreApplication::postEvent(target, event);
}

const PostedMessageEvent* PostedMessageEvent::from(QEvent* event) {
#ifdef TALVANE68_TSAN
    __tsan_acquire(event);
#endif
    return event->type() == eventType() ? static_cast<const PostedMessageEvent*>(event) : nullptr;
}

}  // namespace talvane68
