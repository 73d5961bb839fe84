#pragma once

// What a running transfer consults between two reports: the caller's cancel
// flag and how long a read may wait.

#include <atomic>

namespace talvane68 {

// How long a read waits for the keyboard's next report before the exchange
// counts as failed. A keyboard answers within milliseconds; 5 s leaves room
// for a busy machine without freezing the progress bar for minutes.
constexpr int kDefaultReadTimeoutMs = 5000;

struct TransferControl {
    const std::atomic<bool>* cancelled = nullptr;
    int readTimeoutMs = kDefaultReadTimeoutMs;

    bool isCancelled() const { return cancelled != nullptr && cancelled->load(std::memory_order_relaxed); }
};

}  // namespace talvane68
