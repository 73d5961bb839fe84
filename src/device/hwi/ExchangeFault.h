#pragma once

// Why the last report exchange with the keyboard failed, so that a caller
// can tell a report that could not be sent from a keyboard that does not
// answer. Part of the library's public interface (CVrelHWI::lastExchangeFault).

#include "hwi/LockHolder.h"

namespace talvane68 {

struct ExchangeFault {
    enum class Kind {
        None,         // the last exchange succeeded (or none was made)
        NotSent,      // a report could not be sent
        NoAnswer,     // no report came back in time
        NotReceived,  // reading the report failed
    };
    Kind kind = Kind::None;
    // The system's errno for NotSent and NotReceived; 0 when it gave none.
    int systemError = 0;
    // NotSent because another opener holds the keyboard's write access: who.
    LockHolder holder;
};

}  // namespace talvane68
