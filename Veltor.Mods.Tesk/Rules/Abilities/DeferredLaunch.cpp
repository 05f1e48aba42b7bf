/*
 * Runs the base charged ability's part alone: the qualified call bypasses the derived override,
 * which would queue the delivery again.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/DeferredLaunch.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

namespace Veltor::Tesk {

void DeferredLaunch::operator()() const {
    if (Component == nullptr || Entity == nullptr || Manager == nullptr) return;
    Component->Common::ChargedAbility::CarryOut(*Entity, Command, *Manager);
}

} // namespace Veltor::Tesk
