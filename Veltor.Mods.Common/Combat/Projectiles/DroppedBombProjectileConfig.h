#pragma once

// The rules of a bomb released from a flying entity: it leaves the muzzle
// with a velocity given in the muzzle's frame (X along its facing, Y across
// it, Z up), speeds up by a constant vector each tick and bursts once it is
// down at the aim point's height. Rules name it "DroppedBomb".

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class DroppedBombProjectileConfig final : public ProjectileDefinition {
public:
    // No image: no sprite.
    std::string Image;
    std::vector<std::string> Sequences{DefaultShotSequence};
    // Played once before the looping sequence; none when empty.
    std::string OpeningSequence;
    std::string Palette{DefaultShotPalette};
    bool PaletteIsPlayerPalette = false;
    bool Shadow = false;
    ArgbColor ShadowColour{0x8C000000u};
    Int3Offset Velocity{};
    // In the same axis order as the velocity, but not turned by the facing.
    Int3Offset Acceleration{0, 0, -15};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError for a sprite without a looping sequence to play.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
