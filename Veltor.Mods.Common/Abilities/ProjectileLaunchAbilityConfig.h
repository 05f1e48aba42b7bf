#pragma once

// A charged ability that launches a missile from its entity at a target
// position: the missile (a LaunchEffect of the projectile weapon) climbs
// from the launch point and falls onto the target FlightTime ticks later.
// Optionally the target area is revealed shortly before the impact
// (RevealRadius above zero), and the family's marker (ShowMarker) counts
// down to it. Aiming draws rings of RingRadii around the cell under the
// pointer.
//
// The launch point is the entity's centre moved by LaunchOffset through its
// model frame; an entity without a model frame, or LaunchFromOrigin, starts
// the missile at the world origin and skips the climb. With OwnerPalette
// the owner's internal name is appended to Palette.
//
// Timings, in ticks after the launch: the reveal starts at FlightTime -
// RevealLead and lasts RevealLead + RevealHold; the marker counts down
// FlightTime - MarkerLead.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class ProjectileLaunchAbilityConfig final : public ChargedAbilityConfig {
public:
    static constexpr std::string_view DefaultProjectile = "missile";
    static constexpr std::string_view DefaultPalette = "effect";

    ProjectileLaunchAbilityConfig() : ChargedAbilityConfig("ProjectileLaunchAbilityConfig") {}

    // The weapon whose report and impact the missile makes.
    std::string ProjectileType{DefaultProjectile};
    // The missile's image; none draws nothing (the flight still runs).
    std::string EffectImage;
    std::string ClimbSequence = "up";
    std::string FallSequence = "down";
    std::string Palette{DefaultPalette};
    // Puffs behind the missile; a trail image needs sequences.
    std::string TrailImage;
    std::vector<std::string> TrailSequences;
    std::string TrailPalette{DefaultPalette};
    std::vector<WorldLength> RingRadii;
    // Resolved from ProjectileType when the rules load.
    const WeaponDefinition* ProjectileWeapon = nullptr;
    int32_t LaunchDelay = 0;
    Int3Offset LaunchOffset = Int3Offset::Zero;
    // The height above the terrain at which a falling missile strikes.
    WorldLength ImpactHeight = WorldLength::Zero;
    bool RemoveOnEarlyImpact = true;
    bool OwnerPalette = false;
    int32_t TrailDelay = 1;
    int32_t TrailInterval = 1;
    bool TrailUsePlayerPalette = false;
    int32_t FlightTime = 400;
    int32_t FallSpeed = 2;
    bool LaunchFromOrigin = false;
    int32_t MarkerLead = 25;
    WorldLength RevealRadius = WorldLength::Zero;
    // A vision source (explores and shows) when set, a plain reveal otherwise.
    bool RevealAsVision = true;
    int32_t RevealRelationshipMask = 4;
    int32_t RevealLead = 25;
    int32_t RevealHold = 25;
    ArgbColor RingColour{0x80FF0000u};
    float RingWidth = 1.0f;
    ArgbColor RingBorderColour{0x40FF0000u};
    float RingBorderWidth = 3.0f;

    // The reveal's delay and duration after the launch.
    int32_t RevealDelay() const noexcept { return FlightTime - RevealLead; }
    int32_t RevealDuration() const noexcept { return RevealLead + RevealHold; }
    int32_t MarkerCountdown() const noexcept { return FlightTime - MarkerLead; }

    // ContentError for a trail image without sequences, a projectile type
    // the rules' weapons lack, a flight shorter than one tick, or (with a
    // reveal) a reveal that would start before the launch or last a
    // negative time: the effects would refuse them in the middle of a game.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
