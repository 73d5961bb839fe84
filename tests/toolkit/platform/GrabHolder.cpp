// Installs the keyboard hook on the X display, says "holding" and keeps it
// until its input ends (then returns normally, hook still installed) or it is
// killed.

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/X11KeyboardGrab.h"

namespace {

class NullWindow : public talvane68::MessageSink {
public:
    void deliver(talvane68::MessageId, talvane68::WParam, talvane68::LParam) override {}
};

}  // namespace

int main(int argc, char** argv) {
    // A shell that starts the tests in the background leaves SIGINT ignored
    // in everything it starts; the holder stands for a program whose user
    // can interrupt it.
    std::signal(SIGINT, SIG_DFL);
    QCoreApplication app(argc, argv);
    talvane68::X11KeyboardGrab grab;
    talvane68::setKeyboardEventSource(&grab);
    NullWindow window;
    if (!InstallHook(talvane68::registerWindow(&window))) {
        std::puts("busy");
        return 1;
    }
    std::puts("holding");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
