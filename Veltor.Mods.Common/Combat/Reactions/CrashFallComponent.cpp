/*
 * Turns the entity's death into a fall by packing the config's crash settings into a
 * RandomTurnAction and queueing it on the entity.
 */
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/RandomTurnAction.h"

namespace Veltor::Common {

void CrashFallComponent::Start(SimEntity& entity) {
    FallSpinSettings settings;
    // Read at the moment of death, so the config must have its weapon resolved by then; for an
    // empty CrashWeapon, resolving leaves it null.
    settings.ImpactWeapon = config_->CrashWeaponDefinition();
    settings.MaximumSpinRate = config_->MaximumSpin;
    settings.DriftForward = config_->MovesForward;
    settings.FallSpeed = config_->FallSpeed;
    entity.QueueAction(false, std::make_shared<RandomTurnAction>(entity, std::move(settings)));
}

const TypeInfo& CrashFallComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CrashFallComponent>("CrashFallComponent")
                                      .Interface<DeathListener>()
                                      .Interface<OwnerOverride>();
    return info;
}

} // namespace Veltor::Common
