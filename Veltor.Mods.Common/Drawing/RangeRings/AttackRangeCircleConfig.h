#pragma once

// The circle of an entity's attack range (see AttackRangeCircle), and while
// a new entity of the kind is placed, the circle of the range it would have
// with those of the existing entities of the same CircleGroup. The preview
// range is the longest weapon range among the kind's weapon mounts that are
// enabled by default, FallbackRange without one.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/PlacementCircleSource.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class AttackRangeCircleConfig final : public ComponentConfig, public PlacementCircleSource {
public:
    static constexpr int32_t MinimumRangeKind = 1;

    std::optional<std::string> CircleGroup;
    WorldLength FallbackRange = WorldLength::Zero;
    // MinimumRangeKind: the attack's minimum range; anything else its maximum.
    int32_t RangeKind = 0;
    ArgbColor Colour{0x80FFFF00u};
    float Width = 1.0f;
    ArgbColor BorderColour{0x60000000u};
    float BorderWidth = 3.0f;

    RangeCircleStyle Style() const noexcept { return {Colour, Width, BorderColour, BorderWidth}; }

    // Worked out from the kind each time it is asked, so that it follows the
    // kind the rules finished loading.
    WorldLength PreviewRange(const EntityDescriptor& descriptor) const;

    // Nothing when the preview range is zero; otherwise the circle at the
    // position, then the circles of the world's attack range circles of the
    // same group, in the world's order. The world must outlive the walk.
    std::shared_ptr<DrawItemProducer> PreviewCircles(SimulationWorld& world, const EntityDescriptor& descriptor,
                                                     Int3Position position) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
