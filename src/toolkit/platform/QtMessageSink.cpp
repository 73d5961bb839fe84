#include "platform/QtMessageSink.h"

#include "platform/PostedMessageEvent.h"

namespace talvane68 {

QtMessageSink::QtMessageSink(QObject* target) : m_target(target), m_handle(registerWindow(this)) {}

QtMessageSink::~QtMessageSink() {
    // After this returns no deliver() runs; events already queued die with the
    // target object, which Qt purges from the queue when it is destroyed.
    unregisterWindow(m_handle);
}

void QtMessageSink::deliver(MessageId message, WParam wParam, LParam lParam) {
    PostedMessageEvent::post(m_target, message, wParam, lParam);
}

}  // namespace talvane68
