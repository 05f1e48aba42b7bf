/*
 * Turns an entity's death into a shake at the place where it died. The component keeps no state
 * beyond its settings: OnKilled filters by damage kind, finds the world's own entity and hands the
 * duration, centre and intensity to the ScreenShaker there.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/DestructionShakeComponent.h"

#include "Veltor.Game/Presentation/ScreenShaker.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

std::unique_ptr<Object> DestructionShakeComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<DestructionShakeComponent>(*this);
}

const TypeInfo& DestructionShakeComponentConfig::StaticType() {
    using C = DestructionShakeComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DestructionShakeComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Field("Duration", &C::Duration)
                                      .Field("Intensity", &C::Intensity)
                                      .Creatable();
    return info;
}

// One shared kind is enough to pass the filter, and an empty DamageTypes lets every death through.
// The filter runs before the world entity is looked up, so a death it rejects returns quietly even
// in a world without one, whereas an accepted death then throws.
void DestructionShakeComponent::OnKilled(SimEntity& entity, const DamageEvent& event) {
    if (!config_->DamageTypes.IsEmpty() && !event.Damage.Kinds().Overlaps(config_->DamageTypes)) return;
    SimEntity* worldEntity = entity.World().WorldEntity();
    if (worldEntity == nullptr) throw InvalidOperationError("A destruction shake needs the world's own entity.");
    worldEntity->Get<ScreenShaker>().AddEffect(config_->Duration, entity.CenterPosition(), config_->Intensity);
}

const TypeInfo& DestructionShakeComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DestructionShakeComponent>("DestructionShakeComponent").Interface<DeathListener>();
    return info;
}

} // namespace Veltor::Common
