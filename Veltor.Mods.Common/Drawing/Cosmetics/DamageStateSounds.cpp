/*
 * Picks a list of sounds from the change of damage state a blow caused, then plays a random entry
 * of it.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSounds.h"

#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/EntitySound.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

void DamageStateSounds::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    const DamageKindSet& types = config_->DamageTypes;
    if (!types.IsEmpty() && !event.Damage.Kinds().Overlaps(types)) return;
    const std::vector<std::string>* sounds = nullptr;
    // Wrecked is tested first, so a blow from a mild state straight to Wrecked plays a killed
    // sound and no heavy-damage one.
    if (event.NewState == DamageState::Wrecked)
        sounds = &config_->KilledSounds;
    else if (event.NewState >= DamageState::Battered && event.PreviousState < DamageState::Battered)
        sounds = &config_->HeavyDamageSounds;
    if (sounds == nullptr || sounds->empty()) return;
    // The pick uses the process generator, which leaves the world's shared random sequence where
    // it was.
    PlayEntitySound(entity, RandomElement(*sounds, ProcessRandom()));
}

const TypeInfo& DamageStateSounds::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DamageStateSounds>("DamageStateSounds").Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
