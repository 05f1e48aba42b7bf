#pragma once

// The rules of a continuous beam: its head runs from the muzzle to a point
// at or beyond the target at the beam speed while the start follows the
// muzzle; once the beam stops (its duration spent, the firer dead or no
// longer attacking, the target out of reach) the tail runs after the head.
// Every few ticks the weapon strikes every entity the beam touches, with a
// damage share that falls off with the distance from the muzzle. Rules name
// it "TravellingBeam".

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class TravellingBeamProjectileConfig final : public ProjectileDefinition {
public:
    // Head and tail speed; two entries give a range drawn from.
    std::vector<WorldLength> Speed{WorldLength(128)};
    // Damage percentages at the falloff ranges (ascending distances from
    // the muzzle).
    std::vector<int32_t> FalloffValues{100, 100};
    std::vector<WorldLength> FalloffRanges{WorldLength(0), WorldLength(2147483647)};
    // Head ticks after which the beam stops.
    int32_t Duration = 10;
    int32_t DamageInterval = 3;
    // For drawing, blocking and the entity query.
    WorldLength Width{512};
    // 1 draws a filled band.
    int32_t DrawMode = 0;
    WorldLength BeyondTarget{};
    // The beam's end lies at least this far from the firer's centre.
    WorldLength MinimumDistance{};
    WorldLength Inaccuracy{};
    int32_t InaccuracyKind = 0;
    bool Blockable = false;
    bool TrackTarget = false;
    bool Visible = true;
    int32_t DepthOffset = 0;
    ArgbColor Colour{0xFFFF0000u};
    bool UsesOwnerColour = false;

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the setting: no speed or a speed of 0, an
    // interval below 1, no falloff ranges, fewer values than ranges,
    // neighbouring ranges that are equal or descending, an inaccuracy kind
    // outside 0..2. Each would divide by zero or read past a list in the tick.
    void RulesLoaded() override;

    std::vector<int32_t> SpeedValues() const;
    // The falloff percentage at the distance: interpolated on the first
    // segment whose far range exceeds it (extrapolated below the first
    // range), 0 beyond the last range or with fewer than two ranges.
    int32_t InterpolateByDistance(int32_t distance) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
