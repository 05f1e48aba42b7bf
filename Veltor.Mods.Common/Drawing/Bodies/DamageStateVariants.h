#pragma once

// Sprite sequences drawn differently as an entity takes damage: a sequence
// name with one of four fixed prefixes is the variant shown from that
// damage state on. The prefixes go with the damage-state thresholds
// 16, 8, 4 and 2 (most severe first); a dead entity (32) takes the most
// severe variant that its image has.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

struct DamageStatePrefix {
    int32_t Threshold;
    std::string_view Prefix;
};

inline constexpr std::array<DamageStatePrefix, 4> DamageStatePrefixes{{
    {16, "critical-"},
    {8, "heavy-"},
    {4, "medium-"},
    {2, "light-"},
}};

// The name without the first prefix of the table it begins with (at most
// one is removed).
std::string NormaliseDamageStateName(std::string_view name);

// The variant of the name for the damage state: the first prefix of the
// table whose threshold the state reaches and whose prefixed name the
// animation's image has, else the plain name.
std::string PickDamageStateVariant(const SpriteAnimation& animation, int32_t damageState, std::string_view name);

} // namespace Veltor::Common
