#pragma once

// One entry of a named list of slots (a cargo-like list of an entity), and
// the test that finds an empty slot of a configured name.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

struct NamedSlotEntry {
    std::string Name;
    int32_t Count = 0;
};

// The entry carries the configured name and holds nothing yet.
inline bool IsEmptySlotNamed(const NamedSlotEntry& entry, std::string_view configuredName) noexcept {
    return entry.Name == configuredName && entry.Count < 1;
}

} // namespace Veltor::Common
