/*
 * Shows one ring for the largest of an entity's range coverages. The configuration takes that
 * maximum from the descriptor for the placement preview, while the component takes it from the
 * live coverages once at creation and keeps it. Drawing, visibility and centre come from
 * RadiusRingBase, which this component feeds through Range.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/MaxRadiusRingComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RingPreviewProducer.h"
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponent.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

int32_t MaxRadiusRingComponentConfig::PreviewRadius(const EntityDescriptor& descriptor) {
    // The maximum starts at 0, which is also the answer for a kind with no enabled coverage.
    int32_t radius = 0;
    for (const RangeCoverageComponentConfig* measured : descriptor.Configs().All<RangeCoverageComponentConfig>())
        if (measured->EnabledWithNoFlags()) radius = std::max(radius, measured->Range.Length);
    return radius;
}

std::shared_ptr<DrawItemProducer> MaxRadiusRingComponentConfig::PreviewCircles(SimulationWorld& world,
                                                                               const EntityDescriptor& descriptor,
                                                                               Int3Position position) const {
    if (!EnabledWithNoFlags()) return std::make_shared<EmptyBoundsProducer>();
    std::vector<const RangeCircleSource*> existing;
    // Each ring is collected without a test here; whether it is enabled and its owner allied is
    // answered by the ring's own Enabled and OwnerVisible.
    for (const auto& [entity, ring] : world.Components().All<MaxRadiusRingComponent>()) existing.push_back(ring);
    // With false the placed circle comes after the existing ones.
    return std::make_shared<RingPreviewProducer>(RingPreviewProducer::PlacedCircle{position, PreviewRadius(descriptor)},
                                                 false, std::move(existing), Style());
}

std::unique_ptr<Object> MaxRadiusRingComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MaxRadiusRingComponent>(context.Entity(), *this);
}

const TypeInfo& MaxRadiusRingComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MaxRadiusRingComponentConfig>("MaxRadiusRingComponentConfig")
                                      .Base<RadiusRingBaseConfig>()
                                      .Creatable();
    return info;
}

void MaxRadiusRingComponent::OnCreated(SimEntity& entity) {
    // Coverages of 4096 and 6144 give 6144. The value isn't refreshed later, so a coverage that
    // changes its range afterwards wouldn't alter the ring.
    radius_ = 0;
    for (const RangeCoverageComponent& measured : entity.All<RangeCoverageComponent>())
        radius_ = std::max(radius_, measured.Config().Range.Length);
    // Called last, so that radius_ is already final when the base's own creation step runs.
    RadiusRingBase::OnCreated(entity);
}

const TypeInfo& MaxRadiusRingComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MaxRadiusRingComponent>("MaxRadiusRingComponent").Base<RadiusRingBase>();
    return info;
}

} // namespace Veltor::Common
