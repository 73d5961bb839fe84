#pragma once

// A seeded monkey for the program's windows: random clicks, double and right
// clicks, drags, wheel turns, pointer moves, key presses, typed text and
// window closes, sent as the window system would send them (through the
// window, to whatever lies under the point or has the focus) to the topmost
// window: an open menu, else the active modal window, else the root. Modal
// windows a click opens run their own loops; the monkey goes on inside them,
// one event per turn of whichever loop runs. When its events are spent it
// closes the windows from the top, answering every question No, until the
// root has ended.

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QWindow;

namespace talvane68::monkey {

class Monkey {
public:
    Monkey(std::uint64_t seed, int events);

    // Runs after every event while nothing else runs on another thread;
    // returns a fault to stop the monkey, or an empty text.
    std::function<std::string()> check;
    // Called when no window of the root is shown (hidden to the notification
    // area): brings one back, or ends the root.
    std::function<void(std::mt19937_64&)> revive;

    // Starts sending events to root (and what it opens) from its event loop;
    // call before running the root's loop. Again with a new root, the monkey
    // goes on with its events there.
    void start(QWidget* root);
    // Stops sending; nothing of the monkey runs after it returns.
    void stop();

    int eventsSent() const { return m_sent; }
    bool finishing() const { return m_sent >= m_events; }
    // The first fault check reported, with the event that led to it.
    const std::string& fault() const { return m_fault; }
    // The last events sent, newest last, for a failure report.
    std::string recentEvents() const;
    // How many events each kind of window received ("CVrelDlg 2400, ...").
    std::string eventsByWindow() const;

private:
    void schedule(int delayMs);
    void turn();
    QWidget* topWindow() const;
    void sendRandomEvent(QWidget* window);
    void closeFromTheTop(QWidget* window);
    QPoint randomPoint(const QWidget* window);
    // Input as the window system delivers it, through the window to the
    // widget under the point or with the focus, without running the loop.
    void mouse(QWindow* window, QEvent::Type type, Qt::MouseButton button, QPoint point);
    void click(QWindow* window, Qt::MouseButton button, QPoint point, bool twice);
    void key(QWindow* window, int code, Qt::KeyboardModifiers modifiers, const QString& text);
    void note(const std::string& event);

    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();  // owns the queued turn
    bool m_running = false;
    // Windows an unfinished turn is sending to: a click may run a modal
    // window's loop, in which later turns drive that window.
    std::vector<QWidget*> m_busy;
    std::mt19937_64 m_random;
    Qt::MouseButtons m_buttons;
    int m_time = 0;  // event time stamps, in milliseconds
    int m_events;
    int m_sent = 0;
    int m_idleTurns = 0;
    QPointer<QWidget> m_root;
    std::string m_fault;
    std::vector<std::string> m_recent;
    std::map<std::string, int> m_byWindow;
};

}  // namespace talvane68::monkey
