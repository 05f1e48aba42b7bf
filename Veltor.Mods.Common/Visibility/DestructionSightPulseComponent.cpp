/*
 * Turns the death notice of an entity into a timed reveal for the entity's owner. The notice
 * passes a chain of early exits (component state, presence in the world, kind of damage, state of
 * the owner), and only a death that passes them all is queued with the pulse settings of the
 * configuration.
 */
#include "Veltor.Mods.Common/Visibility/DestructionSightPulseComponent.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Effects/SightPulse.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

std::unique_ptr<Object> DestructionSightPulseComponentConfig::Create(EntityInitContext&) const {
    // The component passes on the address of this configuration, not a copy, so the configuration
    // has to outlive it.
    return std::make_unique<DestructionSightPulseComponent>(*this);
}

const TypeInfo& DestructionSightPulseComponentConfig::StaticType() {
    using C = DestructionSightPulseComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DestructionSightPulseComponentConfig")
                                      .Base<SightPulseConfig>()
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Creatable();
    return info;
}

void DestructionSightPulseComponent::OnKilled(SimEntity& entity, const DamageEvent& event) {
    if (IsDisabled() || !entity.InWorld()) return;
    const DestructionSightPulseComponentConfig& config = Config();
    // An empty set skips the test. Otherwise one shared kind is enough: with explosion configured,
    // damage of kinds explosion and fire reveals, damage of kind fire alone does not.
    if (!config.DamageTypes.IsEmpty() && !config.DamageTypes.Overlaps(event.Damage.Kinds())) return;
    ParticipantObject* owner = entity.Owner();
    // The null test must come first, since an entity may have no owner to ask for an outcome.
    if (owner == nullptr || owner->Outcome() != 0) return;
    QueueSightPulse(entity, *owner, config.Pulse());
}

const TypeInfo& DestructionSightPulseComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DestructionSightPulseComponent>("DestructionSightPulseComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>();
    return info;
}

} // namespace Veltor::Common
