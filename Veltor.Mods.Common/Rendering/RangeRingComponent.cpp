/*
 * Draws range rings around an entity as a decoration. Each request for decorations builds a fresh
 * circle producer, which gets this component and the style fixed at construction, and returns its
 * items.
 */
#include "Veltor.Mods.Common/Rendering/RangeRingComponent.h"

#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Rendering/RangeCircleProducer.h"

namespace Veltor::Common {

// Keeps a pointer to the entity, which must outlive the component.
RangeRingComponent::RangeRingComponent(const SimEntity& entity, const RangeRingConfig& config)
    : ConditionalComponent(&config), entity_(&entity), style_(config.Style()) {}

// An ownerless entity counts as not allied, so its owner test fails instead of dereferencing null.
bool RangeRingComponent::OwnerAlliedWithViewer(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    return owner != nullptr && owner->IsAlliedWith(entity.World().ViewingParticipant());
}

// The producer is given this component by reference; use it while the component lives.
std::shared_ptr<DrawItemProducer> RangeRingComponent::Circles() const {
    return std::make_shared<RangeCircleProducer>(*this, style_);
}

bool RangeRingComponent::OwnerVisible() const { return OwnerAlliedWithViewer(*entity_); }

Int3Position RangeRingComponent::Centre() const { return entity_->CenterPosition(); }

RenderableList RangeRingComponent::DecorationRenderables(const SimEntity&, WorldRenderer&) {
    return Circles()->Items();
}

const TypeInfo& RangeRingComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangeRingComponent>("RangeRingComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<DecorationProvider>();
    return info;
}

} // namespace Veltor::Common
