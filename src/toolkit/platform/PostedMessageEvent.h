#pragma once

// A posted window message travelling through the Qt event queue.

#include <QEvent>

#include "hwi/Messaging.h"

class QObject;

namespace talvane68 {

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(MessageId message, WParam wParam, LParam lParam)
        : QEvent(eventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

    // The event type registered for posted messages (registered once).
    static QEvent::Type eventType();

    // Queues the message for target's thread; callable from any thread.
    static void post(QObject* target, MessageId message, WParam wParam, LParam lParam);
    // The posted message an event() receives, or nullptr for any other event.
    static const PostedMessageEvent* from(QEvent* event);

    MessageId message() const { return m_message; }
    WParam wParam() const { return m_wParam; }
    LParam lParam() const { return m_lParam; }

private:
    MessageId m_message;
    WParam m_wParam;
    LParam m_lParam;
};

}  // namespace talvane68
