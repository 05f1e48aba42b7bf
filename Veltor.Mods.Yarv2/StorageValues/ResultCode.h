#pragma once

// Why the store reports a result. Only the listed values are defined.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ResultCode : int32_t {
    None = 0,
    // A scanned file the scan itself turned away.
    RejectedEntry = 3,
    Expired = 4,
    SizeMismatch = 5,
    DigestMismatch = 6,
    Malformed = 7,
    Code10 = 10,
    Code12 = 12,
    NotPresent = 13,
    Code14 = 14,
    Code15 = 15,
    Code16 = 16,
    Code17 = 17,
    Conflict = 18,
    TooLarge = 19,
};

bool IsDefined(ResultCode value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(ResultCode value) noexcept;

} // namespace Veltor::Yarv2
