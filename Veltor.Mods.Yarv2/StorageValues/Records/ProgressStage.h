#pragma once

// The stages a long storage operation reports its progress in.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ProgressStage : int32_t {
    Starting = 0,
    Scanning = 1,
    Reading = 2,
    Verifying = 3,
    Writing = 4,
    Committing = 5,
    Finished = 6,
};

bool IsDefined(ProgressStage value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(ProgressStage value) noexcept;

} // namespace Veltor::Yarv2
