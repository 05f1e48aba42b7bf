#pragma once

// The rules of one weapon, loaded from data-tree text: its projectile, its
// warheads, the kinds of target it may and may not hit, and its numbers.
//
//     Weapon:
//         Range: 5c0
//         ValidTargets: Ground, Water
//         InvalidTargets: Wall
//         TargetSelf: false
//         Projectile: Bullet        # the class BulletProjectile
//             Speed: 300
//         Warhead@hit: Damage       # the class DamageWarhead
//             Delay: 2
//
// Projectiles and warheads are made by class name from the type registry
// only; a name it does not know is logged and left out.

#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CommandTarget;
class ImpactArgs;
class ProjectileDefinition;
class SimEntity;
class SimulationWorld;
class TextNode;
class TypeRegistry;
class WarheadDefinition;

class WeaponDefinition final : public Object {
public:
    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view ProjectileKey = "Projectile";
    // Warhead entries are "Warhead" or "Warhead@<anything>".
    static constexpr std::string_view WarheadKey = "Warhead";
    // What the weapon hits unless its rules say otherwise.
    static constexpr std::string_view DefaultValidTargets[] = {"Ground", "Water"};
    // The kind of target a terrain target counts as above airThreshold.
    static constexpr std::string_view AirTargetType = "Air";

    // The defaults only.
    WeaponDefinition();
    // The defaults, then the node's merged children; the loader's errors
    // for values that do not convert. A projectile or warhead whose fields
    // do not convert or fail its RulesLoaded checks raises ContentError
    // with the entry's location, key and class.
    WeaponDefinition(const TypeRegistry& types, const TextNode& node);
    ~WeaponDefinition() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The node's projectile, or null without a projectile entry or for a
    // class the registry does not know.
    static std::shared_ptr<ProjectileDefinition> LoadProjectile(const TypeRegistry& types, const TextNode& node);
    // The node's warheads, in entry order; unknown classes are left out.
    static std::vector<std::shared_ptr<WarheadDefinition>> LoadWarheads(const TypeRegistry& types,
                                                                        const TextNode& node);
    static bool IsWarheadKey(std::string_view key) noexcept;
    // The target types a terrain target counts as above airThreshold.
    static TargetTypeSet AirTargetTypes();

    // Whether the weapon may aim at the target: an entity by the target
    // types of its enabled components, a frozen image by those it stored,
    // terrain inside the map by the types of its cell's terrain (or, more
    // than airThreshold above the ground, as air); never its own firer
    // unless targetSelf, and never nothing. The firer may be null.
    bool IsValidTarget(const CommandTarget& target, const SimulationWorld& world, const SimEntity* firer) const;
    // Whether the weapon may aim at something of these target types.
    bool IsValidAgainst(TargetTypeSet types) const noexcept { return AcceptsTypes(types); }

    // Hands one impact to every warhead, in order: at once when its delay
    // is below 1, otherwise through a frame-end task of the firer's world.
    // ArgumentNullError for a null firer.
    void Impact(const CommandTarget& target, const std::shared_ptr<SimEntity>& firer) const;
    // The same with the projectile's own args (its firer, modifiers and
    // impact position); ArgumentNullError when they have no firer.
    void Impact(const CommandTarget& target, const ImpactArgs& args) const;

    TargetTypeSet validTargets;
    TargetTypeSet invalidTargets;
    std::vector<int32_t> BurstDelays{5};
    std::shared_ptr<ProjectileDefinition> projectile;
    std::vector<std::shared_ptr<WarheadDefinition>> warheads;
    // Where the rules text wrote the weapon, for load errors (not a field of
    // the text; line 0 for a weapon made in code).
    TextLocation SourceLocation;
    WorldLength Range{};
    WorldLength MinRange{};
    Int3Offset FirstBurstTargetOffset{};
    Int3Offset FollowingBurstTargetOffset{};
    int32_t ReloadDelay = 1;
    int32_t Burst = 1;
    // The weapon may target its own firer.
    bool targetSelf = false;
    // Shots aim at the target's centre (and follow an entity target)
    // rather than at its nearest point.
    bool AimsAtCenter = false;
    // Sounds of a shot being fired; one is picked per shot.
    std::vector<std::string> Report;
    // Sounds of the first shot of a burst, and of a burst completed (played
    // AfterFireSoundDelay ticks after its last shot); one is picked each time.
    std::vector<std::string> StartBurstReport;
    std::vector<std::string> AfterFireSound;
    int32_t AfterFireSoundDelay = 0;
    // World units above the terrain from which a terrain target is in the air.
    int32_t airThreshold = 128;

private:
    bool AcceptsTypes(TargetTypeSet types) const noexcept;
};

} // namespace Veltor
