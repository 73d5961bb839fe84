#include "Monkey.h"

#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "skin/SkinnedDialog.h"

namespace talvane68::monkey {

namespace {

// How many recent events a failure report lists.
constexpr std::size_t kRecentKept = 12;
// Turns without any window shown before the monkey brings one back.
constexpr int kIdleTurnsBeforeRevive = 3;

struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    const char* text = "";  // what the key types, if anything
};

// Keys a user presses in these windows, with the shortcuts they know.
const KeyStroke kKeys[] = {
    {Qt::Key_Return, Qt::NoModifier, "Enter", "\r"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter", "\r"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc", "\x1b"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab", "\t"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Space, Qt::NoModifier, "Space", " "},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace", "\b"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_F1, Qt::NoModifier, "F1"},
    {Qt::Key_F10, Qt::NoModifier, "F10"},
    {Qt::Key_A, Qt::NoModifier, "A", "a"},
    {Qt::Key_Q, Qt::NoModifier, "Q", "q"},
    {Qt::Key_5, Qt::NoModifier, "5", "5"},
    {Qt::Key_Minus, Qt::NoModifier, "-", "-"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
    {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
    {Qt::Key_Control, Qt::ControlModifier, "Ctrl"},
    {Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
};

// Text typed into whatever has the focus: digits for the number boxes, and
// what a name box gets.
const char* const kTexts[] = {"0", "7", "255", "65535", "99999", "-3", "12a", "Macro", "x y", " "};

std::string describePoint(const char* what, QPoint p) {
    return std::string(what) + " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
}

// The class of a window, without its namespace and mangling.
std::string windowName(const QWidget& window) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : typeid(window).name();
    std::free(name);
    const auto colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

}  // namespace

Monkey::Monkey(std::uint64_t seed, int events) : m_random(seed), m_events(events) {}

void Monkey::start(QWidget* root) {
    m_root = root;
    if (!m_running) {
        m_running = true;
        schedule(0);
    }
}

void Monkey::stop() {
    m_running = false;
    m_context = std::make_unique<QObject>();  // drops the queued turn
}

void Monkey::schedule(int delayMs) {
    QTimer::singleShot(delayMs, m_context.get(), [this] { turn(); });
}

std::string Monkey::recentEvents() const {
    std::string text;
    for (const std::string& event : m_recent) {
        text += "  " + event + "\n";
    }
    return text;
}

std::string Monkey::eventsByWindow() const {
    std::string text;
    for (const auto& [name, count] : m_byWindow) {
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    }
    return text;
}

void Monkey::note(const std::string& event) {
    m_recent.push_back(std::to_string(m_sent) + ": " + event);
    if (m_recent.size() > kRecentKept) {
        m_recent.erase(m_recent.begin());
    }
}

QWidget* Monkey::topWindow() const {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
        return modal;
    }
    return m_root != nullptr && m_root->isVisible() ? m_root.data() : nullptr;
}

void Monkey::turn() {
    if (!m_running) {
        return;
    }
    QWidget* window = topWindow();
    if (std::find(m_busy.begin(), m_busy.end(), window) != m_busy.end()) {
        // An earlier turn is still delivering its event to this window (the
        // test functions process events, or a window is just opening): wait
        // for the event loop to come round again.
        schedule(1);
        return;
    }
    // The next turn is queued first: this one may open a modal window whose
    // loop must carry the monkey on.
    schedule(window == nullptr ? 1 : 0);
    if (window == nullptr) {
        if (++m_idleTurns >= kIdleTurnsBeforeRevive && revive) {
            m_idleTurns = 0;
            note("revive");
            revive(m_random);
        }
        return;
    }
    m_idleTurns = 0;
    m_busy.push_back(window);
    if (finishing() || !m_fault.empty()) {
        closeFromTheTop(window);
    } else {
        ++m_sent;
        ++m_byWindow[window->inherits("QMenu") ? std::string("menu") : windowName(*window)];
        sendRandomEvent(window);
        if (check && m_fault.empty()) {
            m_fault = check();
        }
    }
    m_busy.pop_back();
}

void Monkey::closeFromTheTop(QWidget* window) {
    // Esc ends menus and most windows; a window that ignores it is closed
    // as the window manager would. One step per turn, so that what the step
    // opens (a question) is answered on the next.
    if (std::uniform_int_distribution<int>(0, 1)(m_random) == 0 || window == QApplication::activePopupWidget()) {
        note("finish: Esc");
        if (QWindow* handle = window->windowHandle()) {
            key(handle, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        }
    } else {
        note("finish: close");
        window->close();
    }
}

QPoint Monkey::randomPoint(const QWidget* window) {
    // Most of a skinned window is background: more than half the points go
    // inside one of its items (buttons, keys, list rows, labels) instead.
    if (const auto* skinned = dynamic_cast<const SkinnedDialog*>(window);
        skinned != nullptr && std::bernoulli_distribution(0.6)(m_random)) {
        std::vector<const SkinItem*> items;
        for (const SkinItem& item : skinned->items()) {
            if (item.present() && item.rect.width() > 0 && item.rect.height() > 0) {
                items.push_back(&item);
            }
        }
        if (!items.empty()) {
            const SkinRect& r = items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(m_random)]->rect;
            return {std::uniform_int_distribution<int>(r.left, r.right - 1)(m_random),
                    std::uniform_int_distribution<int>(r.top, r.bottom - 1)(m_random)};
        }
    }
    return {std::uniform_int_distribution<int>(0, std::max(0, window->width() - 1))(m_random),
            std::uniform_int_distribution<int>(0, std::max(0, window->height() - 1))(m_random)};
}

void Monkey::mouse(QWindow* window, QEvent::Type type, Qt::MouseButton button, QPoint point) {
    if (type == QEvent::MouseButtonPress) {
        m_buttons |= button;
    } else if (type == QEvent::MouseButtonRelease) {
        m_buttons &= ~button;
    }
    qt_handleMouseEvent(window, QPointF(point), window->mapToGlobal(QPointF(point)), m_buttons, button, type,
                        Qt::NoModifier, m_time);
}

void Monkey::click(QWindow* window, Qt::MouseButton button, QPoint point, bool twice) {
    QPointer<QWindow> guard(window);
    for (int i = 0; i < (twice ? 2 : 1) && guard != nullptr; ++i) {
        m_time += 1;
        mouse(window, QEvent::MouseButtonPress, button, point);
        if (guard != nullptr) {
            mouse(window, QEvent::MouseButtonRelease, button, point);
        }
    }
    // Far enough from the next click that the two are not taken for a double click.
    m_time += 1000;
}

void Monkey::key(QWindow* window, int code, Qt::KeyboardModifiers modifiers, const QString& text) {
    QPointer<QWindow> guard(window);
    qt_handleKeyEvent(window, QEvent::KeyPress, code, modifiers, text);
    if (guard != nullptr) {
        qt_handleKeyEvent(window, QEvent::KeyRelease, code, modifiers, text);
    }
}

void Monkey::sendRandomEvent(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return;
    }
    // Weights: pointer moves, clicks, double clicks, right clicks, drags,
    // wheel turns, keys, typed text, closes.
    static const std::discrete_distribution<int>::param_type kWeights{12, 32, 4, 4, 8, 8, 24, 6, 2};
    std::discrete_distribution<int> kind(kWeights);
    const QPoint p = randomPoint(window);
    switch (kind(m_random)) {
        case 0:
            note(describePoint("move", p));
            mouse(handle, QEvent::MouseMove, Qt::NoButton, p);
            break;
        case 1:
            note(describePoint("click", p));
            click(handle, Qt::LeftButton, p, false);
            break;
        case 2:
            note(describePoint("double click", p));
            click(handle, Qt::LeftButton, p, true);
            break;
        case 3:
            note(describePoint("right click", p));
            click(handle, Qt::RightButton, p, false);
            break;
        case 4: {
            const QPoint to = randomPoint(window);
            note(describePoint("drag", p) + describePoint(" to", to));
            QPointer<QWindow> guard(handle);
            mouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, p);
            for (int step = 1; step <= 4 && guard != nullptr; ++step) {
                m_time += 20;
                mouse(handle, QEvent::MouseMove, Qt::NoButton, p + (to - p) * step / 4);
            }
            if (guard != nullptr) {
                mouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, to);
            }
            m_time += 1000;
            break;
        }
        case 5: {
            const int delta = std::uniform_int_distribution<int>(0, 1)(m_random) == 0 ? 120 : -120;
            note(describePoint(delta > 0 ? "wheel up" : "wheel down", p));
            QWidget* under = window->childAt(p);
            QWidget* receiver = under != nullptr ? under : window;
            const QPointF local = receiver->mapFrom(window, QPointF(p));
            QWheelEvent wheel(local, window->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(receiver, &wheel);
            break;
        }
        case 6: {
            const KeyStroke& stroke =
                kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(m_random)];
            note(std::string("key ") + stroke.name);
            key(handle, stroke.key, stroke.modifiers, QString::fromLatin1(stroke.text));
            break;
        }
        case 7: {
            const char* text = kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(m_random)];
            note(std::string("type \"") + text + "\"");
            QPointer<QWindow> guard(handle);
            for (const char* c = text; *c != '\0' && guard != nullptr; ++c) {
                const QChar letter = QChar::fromLatin1(*c);
                key(handle, letter.toUpper().unicode(), Qt::NoModifier, QString(letter));
            }
            break;
        }
        default:
            note("close window");
            window->close();
            break;
    }
}

}  // namespace talvane68::monkey
