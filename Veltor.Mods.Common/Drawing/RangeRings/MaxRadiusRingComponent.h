#pragma once

// Shows the largest range among an entity's range coverages as a circle
// around the entity while it is selected, and around the spot where a new
// entity of the kind is about to be placed, after the circles of the
// existing entities with this component whose owners are allied with the
// viewer. At run time every range coverage of the entity counts, enabled or
// not; in the preview only those enabled by default.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBase.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBaseConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class EntityDescriptor;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MaxRadiusRingComponentConfig final : public RadiusRingBaseConfig {
public:
    MaxRadiusRingComponentConfig() noexcept : RadiusRingBaseConfig(ArgbColor(0x8000FFFFu)) {}

    // The largest Range of the kind's range coverages that are enabled by
    // default; 0 without one.
    static int32_t PreviewRadius(const EntityDescriptor& descriptor);

    // Nothing unless the component is enabled by default; else the circles
    // of the world's entities with this component, in the world's order,
    // then the circle at the position (even of radius 0). The world must
    // outlive the walk.
    std::shared_ptr<DrawItemProducer> PreviewCircles(SimulationWorld& world, const EntityDescriptor& descriptor,
                                                     Int3Position position) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MaxRadiusRingComponent final : public RadiusRingBase {
public:
    MaxRadiusRingComponent(const SimEntity& entity, const MaxRadiusRingComponentConfig& config)
        : RadiusRingBase(entity, config) {}

    int32_t Radius() const noexcept { return radius_; }
    std::optional<int32_t> Range() const override { return radius_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Takes the radius once every component of the entity exists.
    void OnCreated(SimEntity& entity) override;

private:
    int32_t radius_ = 0;
};

} // namespace Veltor::Common
