#pragma once

// Shows the range of an entity's range coverage (the first
// RangeCoverageComponentConfig of its kind, its Range) as a circle around
// the entity while it is selected, and around the spot where a new entity
// of the kind is about to be placed; while placing, the circles of the
// existing entities with this component whose owners are allied with the
// viewer are shown too. Draw items only: no game state changes.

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

class RadiusRingComponentConfig final : public RadiusRingBaseConfig {
public:
    RadiusRingComponentConfig() noexcept : RadiusRingBaseConfig(ArgbColor(0x80FF0000u)) {}

    // The Range of the kind's first range coverage; none without one.
    static std::optional<int32_t> MeasuredRange(const EntityDescriptor& descriptor);

    // Nothing unless the component is enabled by default; else the circle at
    // the position when the kind has a range coverage, then the circles of
    // the world's entities with this component, in the world's order. The
    // world must outlive the walk.
    std::shared_ptr<DrawItemProducer> PreviewCircles(SimulationWorld& world, const EntityDescriptor& descriptor,
                                                     Int3Position position) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RadiusRingComponent final : public RadiusRingBase {
public:
    RadiusRingComponent(const SimEntity& entity, const RadiusRingComponentConfig& config)
        : RadiusRingBase(entity, config) {}

    // None when the kind has no range coverage: no circle then.
    std::optional<int32_t> Range() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
