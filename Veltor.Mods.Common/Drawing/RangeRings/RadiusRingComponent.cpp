/*
 * Shows the range of an entity's range coverage as a ring, both around live entities and at the
 * spot where a new one is placed. Both paths go through MeasuredRange, which reads the configured
 * range from the descriptor, so a live ring and its preview agree for the same kind. The component
 * stores no radius of its own.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RingPreviewProducer.h"
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponentConfig.h"

#include <vector>

namespace Veltor::Common {

std::optional<int32_t> RadiusRingComponentConfig::MeasuredRange(const EntityDescriptor& descriptor) {
    const RangeCoverageComponentConfig* measured = descriptor.Configs().Get<RangeCoverageComponentConfig>();
    // No coverage means no circle at all, which differs from a coverage whose range is 0: that one
    // still yields a value.
    if (measured == nullptr) return std::nullopt;
    return measured->Range.Length;
}

std::shared_ptr<DrawItemProducer> RadiusRingComponentConfig::PreviewCircles(SimulationWorld& world,
                                                                            const EntityDescriptor& descriptor,
                                                                            Int3Position position) const {
    // A ring that isn't enabled by default hides the existing rings from the preview too, not just
    // the placed one.
    if (!EnabledWithNoFlags()) return std::make_shared<EmptyBoundsProducer>();
    // Stays empty when the kind has no range coverage; the producer is still made, so the existing
    // rings can be shown without a placed circle.
    std::optional<RingPreviewProducer::PlacedCircle> placed;
    if (std::optional<int32_t> range = MeasuredRange(descriptor))
        placed = RingPreviewProducer::PlacedCircle{position, *range};
    // Only rings whose owner is allied with the viewer are gathered. The test is made now, when
    // the preview is built, and uses the entity that the world pairs with each ring.
    std::vector<const RangeCircleSource*> existing;
    for (const auto& [entity, ring] : world.Components().All<RadiusRingComponent>())
        if (RadiusRingBase::OwnerAlliedWithViewer(*entity)) existing.push_back(ring);
    // The placed circle, if there is one, goes before the existing rings.
    return std::make_shared<RingPreviewProducer>(placed, true, std::move(existing), Style());
}

std::unique_ptr<Object> RadiusRingComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RadiusRingComponent>(context.Entity(), *this);
}

const TypeInfo& RadiusRingComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RadiusRingComponentConfig>("RadiusRingComponentConfig")
                                      .Base<RadiusRingBaseConfig>()
                                      .Creatable();
    return info;
}

// Looked up from the descriptor at each call, so it gives the configured range, not the state of
// the live coverage. An entity without a descriptor has no range.
std::optional<int32_t> RadiusRingComponent::Range() const {
    const EntityDescriptor* descriptor = Entity().Descriptor();
    return descriptor != nullptr ? RadiusRingComponentConfig::MeasuredRange(*descriptor) : std::nullopt;
}

const TypeInfo& RadiusRingComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RadiusRingComponent>("RadiusRingComponent").Base<RadiusRingBase>();
    return info;
}

} // namespace Veltor::Common
