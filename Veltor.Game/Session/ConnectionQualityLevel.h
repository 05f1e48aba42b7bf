#pragma once

// How well a client's connection to the game host keeps up, from the
// average of its ping samples; the host sends it by member name.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor {

enum class ConnectionQualityLevel : int32_t {
    Good = 0,
    Moderate = 1,
    Poor = 2,
};

inline std::span<const EnumMember> EnumMembers(ConnectionQualityLevel) {
    static constexpr EnumMember members[] = {{ConnectionQualityLevel::Good, "Good"},
                                             {ConnectionQualityLevel::Moderate, "Moderate"},
                                             {ConnectionQualityLevel::Poor, "Poor"}};
    return members;
}

} // namespace Veltor
