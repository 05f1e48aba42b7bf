#pragma once

#include <cstdint>

namespace Veltor {

// How one participant stands toward another (flag values).
enum class ParticipantRelation : int32_t {
    Enemy = 1,
    Neutral = 2,
    Ally = 4,
};

} // namespace Veltor
