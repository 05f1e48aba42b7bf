#pragma once

// The rules of an ordinary shell or bullet: a sprite flying from the muzzle
// to the aim point at a fixed speed, straight or along a vertical arc,
// stopped by entities that block shots, bouncing on the ground a set
// number of times, with an optional smoke trail, contrail and ground
// shadow. Rules name it "Ballistic".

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

class BallisticProjectileConfig final : public ContrailShotDefinition {
public:
    // Distance per tick; two entries give a range drawn from.
    std::vector<WorldLength> Speed{WorldLength(17)};
    // No image: no sprite.
    std::string Image;
    std::vector<std::string> Sequences{DefaultShotSequence};
    std::string Palette{DefaultShotPalette};
    // No image: no smoke trail.
    std::string TrailImage;
    std::vector<std::string> TrailSequences{DefaultShotSequence};
    std::string TrailPalette{DefaultShotPalette};
    // How high the arc rises; two entries give a range drawn from.
    std::vector<TurnAngle> LaunchAngle{TurnAngle(0)};
    std::vector<std::string> BounceSounds;
    // A bounce on one of these ends the flight.
    std::set<std::string> InvalidBounceTerrain;
    WorldLength Inaccuracy{};
    int32_t InaccuracyKind = 0;
    bool PaletteIsPlayerPalette = false;
    bool Shadow = false;
    ArgbColor ShadowColour{0x8C000000u};
    int32_t TrailInterval = 2;
    // Ticks before the first puff, and how far the puffs lag behind.
    int32_t TrailDelay = 1;
    bool TrailPaletteIsPlayerPalette = false;
    bool Blockable = true;
    // Width of the blocking test and radius of the bounce's target test.
    WorldLength Width{1};
    int32_t BounceCount = 0;
    // Percent of the last leg's length the next leg adds.
    int32_t BounceRangeModifier = 60;
    // Relations (enemy 1, neutral 2, ally 4) of the entities that end a
    // bouncing flight.
    int32_t ValidBounceBlockerRelationships = 3;
    // Added to the aim point's height when above 0.
    WorldLength TargetHeightOffset{};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the setting for no speed or a speed of 0, no
    // launch angle, an inaccuracy kind outside 0..2, or a sprite or trail
    // without sequences.
    void RulesLoaded() override;

    // The speeds and launch angles as plain values, for the draws.
    std::vector<int32_t> SpeedValues() const;
    std::vector<int32_t> LaunchAngleValues() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
