#pragma once

// The rules of an instant beam drawn as a straight band with a helix wound
// around it, both fading out over the beam's duration; the weapon strikes
// the target, or every entity along the beam, on the first tick. Rules name
// it "HelixBeam".

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/HelixShape.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class HelixBeamProjectileConfig final : public ProjectileDefinition {
public:
    std::string HitImage;
    std::string HitSequence{DefaultShotSequence};
    std::string HitPalette{DefaultShotPalette};
    // Strike every entity on the beam instead of the target.
    bool DamageAlongBeam = false;
    WorldLength Inaccuracy{};
    int32_t InaccuracyKind = 0;
    bool Blockable = false;
    int32_t Duration = 15;
    int32_t BeamDepthOffset = 0;
    // Also the width of the blocking test and of the entity query.
    WorldLength BeamWidth{86};
    int32_t BeamDrawMode = 0;
    ArgbColor BeamColour{0x80FFFFFFu};
    // The owner's colour with the alpha of BeamColour.
    bool BeamUsesOwnerColour = false;
    // Added to the band's alpha byte per tick shown (wrapping).
    int32_t BeamAlphaPerTick = -8;
    WorldLength HelixThickness{32};
    WorldLength HelixRadius{64};
    // Beam length per turn of the helix.
    WorldLength HelixPitch{512};
    WorldLength HelixRadiusPerTick{8};
    int32_t HelixAlphaPerTick = -8;
    TurnAngle HelixAnglePerTick{16};
    int32_t HelixStepsPerCycle = 16;
    ArgbColor HelixColour{0x80FFFFFFu};
    bool HelixUsesOwnerColour = false;

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the setting for a helix pitch or steps per cycle
    // below 1 or an inaccuracy kind outside 0..2; then derives the helix
    // settings.
    void RulesLoaded() override;

    // The helix part of the settings, as the helix item reads them.
    std::shared_ptr<const HelixSettings> Helix() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    mutable std::shared_ptr<const HelixSettings> helix_;
};

} // namespace Veltor::Common
