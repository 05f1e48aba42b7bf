/*
 * Gives the radius rings their common behaviour: a derived ring supplies the range, and this base
 * supplies the centre, the visibility test and the style. A request for decorations makes a
 * producer over the ring itself and returns its items at once.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBase.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"

namespace Veltor::Common {

// The style is copied here, so later edits to the configuration's colours or widths don't reach a
// ring that already exists.
RadiusRingBase::RadiusRingBase(const SimEntity& entity, const RadiusRingBaseConfig& config)
    : ConditionalComponent(&config), entity_(&entity), style_(config.Style()) {}

bool RadiusRingBase::OwnerAlliedWithViewer(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    // An entity without an owner counts as not allied, so its ring stays hidden from every viewer.
    return owner != nullptr && owner->IsAlliedWith(entity.World().ViewingParticipant());
}

std::shared_ptr<DrawItemProducer> RadiusRingBase::Circles() const {
    return std::make_shared<RangeCircleProducer>(*this, style_);
}

bool RadiusRingBase::OwnerVisible() const { return OwnerAlliedWithViewer(*entity_); }

Int3Position RadiusRingBase::Centre() const { return entity_->CenterPosition(); }

RenderableList RadiusRingBase::DecorationRenderables(const SimEntity&, WorldRenderer&) { return Circles()->Items(); }

const TypeInfo& RadiusRingBase::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RadiusRingBase>("RadiusRingBase")
                                      .Base<ConditionalComponent>()
                                      .Interface<DecorationProvider>();
    return info;
}

} // namespace Veltor::Common
