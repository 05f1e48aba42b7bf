#pragma once

// Folds a list of values into one int32, for a Synced member that stands
// for state the hash has no rule for (a list of items, a table of timers,
// a name). Every participant gets the same bits: fixed 32-bit arithmetic,
// and each step is a bijection of the running value, so changing any one
// value, or the order, changes the result.

#include <cstdint>
#include <string_view>

namespace Veltor {

class SyncDigest {
public:
    SyncDigest& Add(int32_t value) noexcept {
        h_ = (h_ ^ static_cast<uint32_t>(value)) * Prime;
        return *this;
    }
    SyncDigest& AddFlag(bool value) noexcept { return Add(value ? 1 : 0); }
    // Byte by byte.
    SyncDigest& AddText(std::string_view text) noexcept {
        for (unsigned char c : text) h_ = (h_ ^ c) * Prime;
        return *this;
    }
    int32_t Value() const noexcept { return static_cast<int32_t>(h_); }

private:
    static constexpr uint32_t Prime = 16777619u;
    uint32_t h_ = 2166136261u;
};

} // namespace Veltor
