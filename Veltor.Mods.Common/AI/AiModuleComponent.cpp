/*
 * Ties an AI module to its entity and world and gives it its random draws. Enabling the module
 * starts its countdown from the same local generator that later picks base cells, so each draw
 * shifts the ones after it.
 */
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <fmt/format.h>

namespace Veltor::Common {

AiModuleComponent::AiModuleComponent(SimEntity& entity, const ConditionalComponentConfig& config)
    : ConditionalComponent(&config), world_(&entity.World()), entity_(&entity) {}

// Looked up on each call rather than stored, so a change of owner shows at once.
ParticipantObject& AiModuleComponent::Participant() const {
    if (entity_->Owner() == nullptr)
        throw NullReferenceError(fmt::format("The AI module of {} has no participant.", entity_->ToString()));
    return *entity_->Owner();
}

MtRandom& AiModuleComponent::Random() const { return world_->LocalRandom(); }

void AiModuleComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // A drawn 0 or 1 makes the first Elapse decide; a drawn 5 makes the fifth one decide.
    countdown_.Start(Random(), FirstCountdownInterval());
}

PackedCell AiModuleComponent::RandomBaseCell(const OwnedEntityIndex& index) const {
    const SimEntity* e = index.RandomEntity(Random());
    return e == nullptr ? baseCell_ : e->Location();
}

const TypeInfo& AiModuleComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiModuleComponent>("AiModuleComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AiModule>()
                                      .Interface<PositionListener>();
    return info;
}

} // namespace Veltor::Common
