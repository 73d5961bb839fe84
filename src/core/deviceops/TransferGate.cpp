/*
 * Keeps one mutex-guarded record of the running transfer. tryEnter fills it and hands out a
 * move-only Pass that points back at the gate. The Pass empties the record through leave() when it
 * is released, assigned over or destroyed.
 */
#include "deviceops/TransferGate.h"

#include "deviceops/FirmwareMessages.h"
#include "language/InterfaceLanguage.h"

namespace talvane68 {

TransferGate::Pass& TransferGate::Pass::operator=(Pass&& other) noexcept {
    if (this != &other) {
        // Any pass this one already held is given back before it takes over the other's, so
        // assignment never leaves a gate stuck as running.
        release();
        m_gate = other.m_gate;
        other.m_gate = nullptr;
    }
    return *this;
}

void TransferGate::Pass::release() {
    if (m_gate != nullptr) {
        m_gate->leave();
        // Clearing the pointer makes a second release, and the destructor after it, do nothing.
        m_gate = nullptr;
    }
}

TransferGate& TransferGate::shared() {
    // Never destroyed: the workers' own static destructors still give their
    // passes back to it at exit.
    static TransferGate* const gate = new TransferGate;
    return *gate;
}

TransferGate::Pass TransferGate::tryEnter(Transfer transfer) {
    std::lock_guard lock(m_mutex);
    // Refusal is immediate: the caller does not wait and gets an empty pass that tests false.
    if (m_running) {
        return Pass();
    }
    m_running = transfer;
    return Pass(this);
}

std::optional<Transfer> TransferGate::running() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

void TransferGate::leave() {
    std::lock_guard lock(m_mutex);
    m_running.reset();
}

std::u16string transferBusyText(Transfer running, std::string_view language) {
    if (running == Transfer::Firmware) {
        return firmwareText(FirmwareText::Busy, language);
    }
    return Bilingual{u"上一个操作尚未结束，请稍后再试!",
                     u"The previous operation has not ended yet, please try again!"}
        .in(language);
}

}  // namespace talvane68
