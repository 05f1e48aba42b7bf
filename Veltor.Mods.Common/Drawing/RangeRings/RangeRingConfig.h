#pragma once

// The settings of a ring of a fixed radius drawn around an entity, in one
// of two render passes, for viewers whose relation to the owner is among
// ValidRelations (1 enemy, 2 neutral, 4 ally). Previews of the kind show
// the ring at the preview position together with the first-pass rings of
// every existing entity whose ring has the same Type.
//
//     RangeRing:
//         Type: gap
//         Range: 6c0
//         ValidRelations: 4

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class RangeRingConfig : public ConditionalComponentConfig {
public:
    // Rings of one type show together in previews; empty is a type too.
    // Loaded as "Type" (the name Type() is taken by the type description).
    std::string RingType;
    ArgbColor Colour{0x80FFFFFFu};
    float Width = 1.0f;
    ArgbColor ContrastColour{0x60000000u};
    float ContrastWidth = 3.0f;
    bool UseOwnerColour = false;
    int32_t ValidRelations = 4;
    // 1: the first pass (the overlays), 0: the second (the screen pass).
    int32_t DrawPass = 1;
    WorldLength Range;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // Nothing unless the ring is enabled with no flags set; else the ring
    // at the position in the configured colour, then the first-pass rings
    // shown of the world's entities whose ring has the same type. The world
    // must outlive the walk.
    Generator<RenderablePtr> PreviewRings(SimulationWorld& world, Int3Position position) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
