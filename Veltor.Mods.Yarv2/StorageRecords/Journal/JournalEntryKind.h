#pragma once

// What a journal entry did to the store.

#include <cstdint>

namespace Veltor::Yarv2 {

enum class JournalEntryKind : int32_t {
    Install = 0,
    Remove = 1,
    Repair = 2,
};

constexpr bool IsDefined(JournalEntryKind kind) noexcept {
    return static_cast<uint32_t>(kind) <= static_cast<uint32_t>(JournalEntryKind::Repair);
}

} // namespace Veltor::Yarv2
