/*
 * Turns test calls into file changes in the keyboard folder. Settings and fault switches are
 * written as small text files, and turning one off removes its file. Memory access goes through a
 * KeyboardMemory on the same folder.
 */
#include "sim/VirtualKeyboard.h"

#include <cstdio>
#include <sstream>

#include "hwi/VirtualKeyboardEnumerator.h"

namespace talvane68::sim {

// m_dir is declared before m_memory, so the memory is built on a folder that is already set up.
VirtualKeyboard::VirtualKeyboard(std::string dir) : m_dir(std::move(dir)), m_memory(m_dir) {
    m_dir.create();
}

std::shared_ptr<DeviceEnumerator> VirtualKeyboard::enumerator() const {
    return makeEnumerator(m_dir.path());
}

void VirtualKeyboard::setProductId(std::uint16_t productId) {
    char text[8];
    // Four lowercase hex digits and a newline, which productId() reads back after dropping
    // whitespace; 0x4026 is stored as "4026".
    std::snprintf(text, sizeof text, "%04x\n", productId);
    m_dir.writeText("product-id", text);
}

void VirtualKeyboard::setVersionText(const std::string& text) {
    m_dir.writeText("version", text);
}

void VirtualKeyboard::unplug() {
    m_dir.writeText("unplugged", "");
}

void VirtualKeyboard::plugIn() {
    m_dir.remove("unplugged");
}

void VirtualKeyboard::failWrite(int n) {
    // The newline ends the number for readNumber; an n of 0 or less acts like 1 and fails the next
    // write.
    m_dir.writeText("fail-write", std::to_string(n) + "\n");
}

void VirtualKeyboard::stopAnswering(int replies) {
    // The default of 0 silences the keyboard at once.
    m_dir.writeText("silent", std::to_string(replies) + "\n");
}

void VirtualKeyboard::resumeAnswering() {
    m_dir.remove("silent");
}

void VirtualKeyboard::unplugAfter(int n) {
    m_dir.writeText("unplug-after", std::to_string(n) + "\n");
}

void VirtualKeyboard::denyAccess(bool denied) {
    if (denied) {
        m_dir.writeText("denied", "");
    } else {
        m_dir.remove("denied");
    }
}

void VirtualKeyboard::clearFaults() {
    m_dir.remove("denied");
    m_dir.remove("fail-write");
    m_dir.remove("silent");
    m_dir.remove("unplug-after");
}

void VirtualKeyboard::setResetOnFirmware(bool reset) {
    if (reset) {
        m_dir.writeText("reset-on-firmware", "");
    } else {
        m_dir.remove("reset-on-firmware");
    }
}

void VirtualKeyboard::setVersionAfterFirmware(const std::string& text) {
    m_dir.writeText("version-after-firmware", text);
}

void VirtualKeyboard::setRestartAfterFirmware(std::chrono::milliseconds gone) {
    // A duration of zero or less removes the switch instead of writing it.
    if (gone.count() <= 0) {
        m_dir.remove("restart-after-firmware");
        return;
    }
    char seconds[32];
    // Written as seconds with three decimals, so 1500 ms becomes "1.500".
    std::snprintf(seconds, sizeof seconds, "%.3f\n", static_cast<double>(gone.count()) / 1000.0);
    m_dir.writeText("restart-after-firmware", seconds);
}

std::vector<std::string> VirtualKeyboard::reportLog() const {
    std::vector<std::string> lines;
    // A missing log reads as empty and gives no lines.
    std::istringstream in(m_dir.readText("reports.log").value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

void VirtualKeyboard::reset() {
    // The folder and its lock file stay. plugIn runs as well because clearFaults keeps the
    // unplugged state.
    clearFaults();
    plugIn();
    for (const char* name :
         {"keys", "lights", "firmware.hex", "firmware-incoming.hex", "firmware-rejected.hex", "reports.log",
          "product-id", "version", "reset-on-firmware", "version-after-firmware", "restart-after-firmware",
          "restarting-until"}) {
        m_dir.remove(name);
    }
}

}  // namespace talvane68::sim
