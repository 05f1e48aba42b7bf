#pragma once

// The rules of a short-lived beam: it joins the muzzle to its target,
// lands the weapon at the far end on each of its first ImpactDuration ticks
// and goes after Lifetime ticks (at the end of tick Lifetime + 1). With
// TrackTarget the far end follows the target while it stays valid. Each
// frame it draws as a jagged line (ModelDrawItem): DrawValueA dim strokes
// of colour DrawResourceB and width DrawResourceD, then DrawValueB bright
// strokes of colour DrawResourceA and width DrawResourceC (in world units,
// 1024 to a cell).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"

#include <cstdint>
#include <memory>

namespace Veltor::Tesk {

class RangeLimitedBehaviourConfig final : public ProjectileDefinition {
public:
    ArgbColor DrawResourceA{0xFFFFFFFF};
    ArgbColor DrawResourceB{0x806080FF};
    int32_t DrawResourceC = 32;
    int32_t DrawResourceD = 64;
    int32_t DrawValueA = 1;
    int32_t DrawValueB = 2;
    int32_t Lifetime = 2;
    int32_t ImpactDuration = 1;
    bool TrackTarget = true;

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
