#pragma once

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor::Testing {

// An enumeration that names its members, for the tests of typed loading and
// saving.
enum class Stance : uint8_t { HoldFire, ReturnFire, Defend };

inline std::span<const EnumMember> EnumMembers(Stance) {
    static constexpr EnumMember members[] = {
        {Stance::HoldFire, "HoldFire"}, {Stance::ReturnFire, "ReturnFire"}, {Stance::Defend, "Defend"}};
    return members;
}

} // namespace Veltor::Testing
