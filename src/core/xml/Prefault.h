#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace talvane68 {

namespace detail {
// The whole pages inside a buffer, when it is large enough to be worth a call.
inline bool wholePages(void* data, size_t bytes, uintptr_t& begin, uintptr_t& end) {
    constexpr size_t kWorthIt = 4u << 20;
    if (bytes < kWorthIt) {
        return false;
    }
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    return end > begin;
}
}  // namespace detail

// Asks for huge pages behind a large buffer that is about to be filled: one
// fault and one clearing per 2 MiB instead of per 4 KiB. Only a hint; where
// the system has none to give, small pages come as before.
inline void adviseHugePages(void* data, size_t bytes) {
    uintptr_t begin = 0, end = 0;
    if (detail::wholePages(data, bytes, begin, end)) {
#ifdef MADV_HUGEPAGE
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    }
}

// Faults in a large buffer that is about to be written with one call instead
// of a trap per page, which costs more than decoding into it. Best effort:
// kernels before 5.14 refuse, and then the pages come one by one as before.
inline void prefault(void* data, size_t bytes) {
    uintptr_t begin = 0, end = 0;
    if (detail::wholePages(data, bytes, begin, end)) {
#ifdef MADV_POPULATE_WRITE
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    }
}

}  // namespace talvane68
