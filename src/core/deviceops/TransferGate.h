#pragma once

// One exchange with the keyboard at a time, for the whole program. Key and
// light transfers, the first-write check, version reads and firmware
// downloads each take a pass before their first report and give it back
// when their last one is done; while a pass is out every other attempt is
// refused at once. Two exchanges at the same time would interleave their
// reports on the one channel, and a download broken into that way (or cut
// short by a cancel meant for another transfer) can leave the keyboard
// without a working firmware.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace talvane68 {

enum class Transfer { DeviceOperation, VersionRead, Firmware };

class TransferGate {
public:
    // Held while a transfer runs; giving it back (or destroying it) lets the
    // next one in. Empty when the gate refused.
    class Pass {
    public:
        Pass() = default;
        Pass(Pass&& other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        Pass& operator=(Pass&& other) noexcept;
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass() { release(); }

        explicit operator bool() const { return m_gate != nullptr; }
        void release();

    private:
        friend class TransferGate;
        explicit Pass(TransferGate* gate) : m_gate(gate) {}
        TransferGate* m_gate = nullptr;
    };

    TransferGate() = default;
    TransferGate(const TransferGate&) = delete;
    TransferGate& operator=(const TransferGate&) = delete;

    // The gate every window and worker of the program passes.
    static TransferGate& shared();

    // A pass for the transfer when none runs, an empty pass otherwise.
    Pass tryEnter(Transfer transfer);
    // What runs now, if anything.
    std::optional<Transfer> running() const;
    bool firmwareRuns() const { return running() == Transfer::Firmware; }

private:
    void leave();

    mutable std::mutex m_mutex;
    std::optional<Transfer> m_running;
};

// What a refused command tells the user while `running` runs: that the
// firmware is being downloaded (nothing for a language other than "zh-CN"
// and "en-US", as every firmware text), or that the previous operation has
// not ended yet (in English for another language).
std::u16string transferBusyText(Transfer running, std::string_view language);

}  // namespace talvane68
