#pragma once

// One objective of a participant: its text, a kind name the caller chose,
// whether it counts for winning and losing, and its state (0 pending, 1
// completed, 2 failed). Completed only from pending; failed from pending or
// completed; failed is final.

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct IndexedEntry {
    static constexpr int32_t Pending = 0;
    static constexpr int32_t Completed = 1;
    static constexpr int32_t Failed = 2;

    std::string Text;
    std::string Kind;
    bool Required = false;
    int32_t State = Pending;
};

} // namespace Veltor::Common
