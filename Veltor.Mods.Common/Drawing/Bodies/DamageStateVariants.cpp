/*
 * Maps a sequence name and damage state to the name to play.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"

namespace Veltor::Common {

std::string NormaliseDamageStateName(std::string_view name) {
    for (const DamageStatePrefix& entry : DamageStatePrefixes)
        if (name.starts_with(entry.Prefix)) return std::string(name.substr(entry.Prefix.size()));
    return std::string(name);
}

std::string PickDamageStateVariant(const SpriteAnimation& animation, int32_t damageState, std::string_view name) {
    std::string base = NormaliseDamageStateName(name);
    for (const DamageStatePrefix& entry : DamageStatePrefixes) {
        // State 8 skips "critical-", then tries "heavy-", "medium-" and "light-" in turn, so a
        // missing variant falls back to a milder one.
        if (damageState < entry.Threshold) continue;
        std::string variant = std::string(entry.Prefix) + base;
        if (animation.HasSequence(variant)) return variant;
    }
    // Returned without checking that the image has it.
    return base;
}

} // namespace Veltor::Common
