#pragma once

// The rules of a self-propelled missile that homes on its target (see
// GuidedMissileProjectile). Rules name it "GuidedMissile".

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ContrailShotDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class GuidedMissileProjectileConfig final : public ContrailShotDefinition {
public:
    // The missile's sprite; empty: none. One of the sequences is looped.
    std::string Image;
    std::vector<std::string> Sequences{DefaultShotSequence};
    std::string Palette{DefaultShotPalette};
    // The smoke puffs; empty: none.
    std::string TrailImage;
    std::vector<std::string> TrailSequences{DefaultShotSequence};
    std::string TrailPalette{DefaultShotPalette};
    // Entering a cell of one of these terrain types ends the flight.
    std::set<std::string> BlockingTerrain;
    bool PaletteIsPlayerPalette = false;
    bool Shadow = false;
    ArgbColor ShadowColour{0x8C000000u};
    TurnAngle MinimumLaunchAngle{-64};
    TurnAngle MaximumLaunchAngle{128};
    // Negative: MaximumSpeed.
    WorldLength MinimumLaunchSpeed{-1};
    WorldLength LaunchSpeed{-1};
    WorldLength MaximumSpeed{384};
    WorldLength Acceleration{5};
    // A burst within this many ticks of the launch makes no impact.
    int32_t ArmingTicks = 0;
    bool Blockable = true;
    // Look at the terrain ahead and climb over it.
    bool TerrainAware = false;
    WorldLength Width{1};
    WorldLength Inaccuracy{0};
    int32_t InaccuracyKind = 2;
    // Negative: Inaccuracy.
    WorldLength LockOnInaccuracy{-1};
    int32_t LockOnProbability = 100;
    TurnAngle HorizontalRateOfTurn{20};
    TurnAngle VerticalRateOfTurn{24};
    WorldLength Gravity{10};
    // 0: the weapon's range; negative: no limit.
    WorldLength RangeLimit{0};
    bool ExplodeWhenRangeExhausted = true;
    WorldLength AirburstAltitude{0};
    WorldLength CruiseAltitude{512};
    int32_t HomingDelay = 0;
    bool TrailPaletteIsPlayerPalette = false;
    int32_t TrailInterval = 2;
    bool TrailWhileFreeFlying = false;
    bool Jammable = true;
    int32_t JammedFacingJitter = 20;
    // A homing missile that would overshoot the aim point lands on it.
    bool SnapToTarget = false;
    WorldLength CloseEnough{298};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the setting for an inaccuracy kind outside 0..2,
    // a vertical rate of turn below 4 (no loop radius), a negative maximum
    // speed, launch speeds or angles whose lower limit lies above the upper
    // one, a negative jamming jitter, or a terrain-aware missile whose
    // highest launch angle points straight up (no incline launch).
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
