/*
 * Checks that a QtMessageSink handle accepts posts from any thread. The posts are queued and
 * delivered as PostedMessageEvents on the receiver's thread, in the order they were posted, and
 * once the receiver is gone the handle refuses posts and drops queued ones. Receiver records each
 * delivered message along with the thread it ran on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <thread>
#include <vector>

#include "platform/PostedMessageEvent.h"
#include "platform/QtMessageSink.h"

using namespace talvane68;

namespace {

class Receiver : public QObject {
public:
    struct Received {
        MessageId message;
        WParam wParam;
        LParam lParam;
        QThread* thread;
    };
    std::vector<Received> received;
    // Built after received and destroyed before it, with this object as the target of delivered
    // events.
    QtMessageSink sink{this};

protected:
    bool event(QEvent* e) override {
        if (const auto* m = PostedMessageEvent::from(e)) {
            received.push_back({m->message(), m->wParam(), m->lParam(), QThread::currentThread()});
            return true;
        }
        // Events that are not posted messages take QObject's normal path.
        return QObject::event(e);
    }
};

}  // namespace

TEST(QtMessageSink, MessagesFromAWorkerArriveOnTheUiThreadInOrder) {
    Receiver receiver;
    const WindowHandle handle = receiver.sink.handle();
    ASSERT_TRUE(isWindow(handle));
    std::thread worker([handle] {
        // 138 messages of 0x467 with wParam 0..137, then one 0x468, for 139 in all.
        for (WParam i = 0; i < 138; ++i) {
            postMessage(handle, 0x467, i, 0);
        }
        postMessage(handle, 0x468, 0, -1);
    });
    worker.join();
    // The worker has already finished, yet nothing has arrived, because delivery waits for this
    // thread's event loop.
    EXPECT_TRUE(receiver.received.empty());  // nothing is delivered on the posting thread
    QApplication::processEvents();
    ASSERT_EQ(receiver.received.size(), 139u);
    for (WParam i = 0; i < 138; ++i) {
        EXPECT_EQ(receiver.received[i].message, 0x467u);
        EXPECT_EQ(receiver.received[i].wParam, i);
    }
    EXPECT_EQ(receiver.received.back().message, 0x468u);
    EXPECT_EQ(receiver.received.back().lParam, -1);
    for (const auto& r : receiver.received) {
        EXPECT_EQ(r.thread, QApplication::instance()->thread());
    }
}

TEST(QtMessageSink, PostingToAClosedWindowDoesNothing) {
    WindowHandle handle = nullptr;
    {
        Receiver receiver;
        handle = receiver.sink.handle();
        EXPECT_TRUE(postMessage(handle, 0x467, 1, 0));
        // Destroyed with a message still queued: it must never be delivered.
    }
    EXPECT_FALSE(isWindow(handle));
    EXPECT_FALSE(postMessage(handle, 0x467, 2, 0));
    // The message posted at 492 is still queued. Processing events must discard it rather than
    // deliver it to the destroyed receiver.
    QApplication::processEvents();  // would crash on a dangling receiver
    EXPECT_FALSE(postMessage(nullptr, 0x468, 0, 0));
}
