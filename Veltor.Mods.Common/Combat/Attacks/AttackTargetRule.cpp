/*
 * Decides whether an attack command can be given on what is being pointed at, and with which
 * cursor. CanTarget sends terrain to CanTargetCell and entities and frozen images to
 * CanTargetEntityOrImage. Both refuse on modifiers first, then ask the owning component for its
 * weapons and let BestWeapon pick the one that sets range and cursor. A false result can still
 * leave the queued state changed, and for entities and images the modifiers too.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetRule.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

namespace Veltor::Common {

namespace {

bool Held(int32_t modifiers, int32_t bit) { return (modifiers & bit) != 0; }

// The component's own cursor wins, and an empty one falls back to the weapon's. The result refers
// to one of the arguments, so both must outlive its use.
const std::string& Either(const std::string& own, const std::string& mounts) { return own.empty() ? mounts : own; }

// An entity target disguised by an owner override, whose owner is the
// viewer's enemy, is attacked as if forced.
bool DisguisedEnemy(const SimEntity& viewer, const CommandTarget& target) {
    if (target.Kind() != TargetKind::Entity) return false;
    const SimEntity& entity = *target.TargetEntity();
    bool applies = false;
    for (OwnerOverride& override : entity.All<OwnerOverride>()) {
        if (override.IsActive()) {
            applies = true;
            break;
        }
    }
    // One active override is enough to count as disguised. A viewer without an owner has no
    // relation to compare, so nothing is forced for it.
    if (!applies || viewer.Owner() == nullptr) return false;
    return viewer.Owner()->StanceToward(entity.Owner()) == ParticipantRelation::Enemy;
}

} // namespace

AttackTargetRule::AttackTargetRule(AttackComponent& owner, std::string commandName, int32_t priority)
    : CommandTargetRule(std::move(commandName), priority, std::string(), true, true), owner_(&owner) {}

WeaponMount* AttackTargetRule::BestWeapon(std::span<WeaponMount* const> weapons) {
    // One pass keeping the first of equals: the mount order decides ties,
    // as it must on every peer.
    WeaponMount* best = nullptr;
    int32_t bestRange = 0;
    for (WeaponMount* mount : weapons) {
        const int32_t range = mount->MaximumRange().Length;
        // An unpaused mount replaces a paused one whatever the ranges: a paused 9000 gives way to
        // an unpaused 4000. Between mounts in the same state only a strictly longer range wins, so
        // a second unpaused 4000 changes nothing.
        if (best == nullptr || (best->IsPaused() && !mount->IsPaused()) ||
            (best->IsPaused() == mount->IsPaused() && range > bestRange)) {
            best = mount;
            bestRange = range;
        }
    }
    return best;
}

bool AttackTargetRule::CanTarget(const SimEntity& viewer, const CommandTarget& target, int32_t& modifiers,
                                 std::string& cursor) {
    switch (target.Kind()) {
    case TargetKind::Terrain: {
        const GridMap* map = viewer.World().Map();
        if (map == nullptr) return false;
        return CanTargetCell(viewer, map->CellOfPosition(target.CenterPosition()), modifiers, cursor);
    }
    case TargetKind::Entity:
    case TargetKind::FrozenImage: return CanTargetEntityOrImage(viewer, target, modifiers, cursor);
    default: return false;
    }
}

bool AttackTargetRule::CanTargetEntityOrImage(const SimEntity& viewer, const CommandTarget& target, int32_t& modifiers,
                                              std::string& cursor) {
    const AttackComponentConfig& config = owner_->AttackConfig();
    // Set before any refusal, so the queued state follows the modifiers even when the target is
    // turned down.
    SetQueued(Held(modifiers, QueueModifier));
    if (Held(modifiers, ForceAltModifier)) return false;
    if (config.RefuseForcedTargeting && Held(modifiers, ForceModifier)) return false;
    // Comes after the RefuseForcedTargeting test, so that setting does not turn down a disguised
    // enemy. The modifiers are a reference, so the caller sees the added force bit as well.
    if (DisguisedEnemy(viewer, target)) modifiers |= ForceModifier;
    const bool forced = Held(modifiers, ForceModifier);

    const std::vector<WeaponMount*> weapons = owner_->ChooseWeaponsFor(target, forced);
    WeaponMount* best = BestWeapon(weapons);
    if (best == nullptr) return false;
    const bool inRange = target.IsInRange(viewer.CenterPosition(), best->MaximumRange());
    // A frozen image within range still takes the branch below when it is neither forced nor
    // allowed by FrozenTargetsInRange. It then gets the out of range cursor, or is refused if
    // FarTargetsNeedForce is set.
    if (inRange && (forced || target.Kind() != TargetKind::FrozenImage || config.FrozenTargetsInRange)) {
        cursor = Either(config.InRangeCursor, best->MountConfig().InRangeCursor);
    } else {
        if (config.FarTargetsNeedForce && !forced) return false;
        cursor = Either(config.OutOfRangeCursor, best->MountConfig().OutOfRangeCursor);
    }
    if (forced) SetCommandName(owner_->ForcedAttackCommandName());
    return true;
}

bool AttackTargetRule::CanTargetCell(const SimEntity& viewer, PackedCell cell, int32_t modifiers, std::string& cursor) {
    const GridMap* map = viewer.World().Map();
    if (map == nullptr || !map->Contains(cell)) return false;
    const AttackComponentConfig& config = owner_->AttackConfig();
    SetQueued(Held(modifiers, QueueModifier));
    if (Held(modifiers, ForceAltModifier)) return false;
    // Ground needs the force modifier unless FreeGroundTargeting is set. Either way the weapons
    // are then chosen as for a forced attack, and the forced command name is used.
    if (!config.FreeGroundTargeting && !Held(modifiers, ForceModifier)) return false;

    const CommandTarget target = CommandTarget::Cell(*map, cell, 0);
    const std::vector<WeaponMount*> weapons = owner_->ChooseWeaponsFor(target, true);
    WeaponMount* best = BestWeapon(weapons);
    if (best == nullptr) return false;
    const bool inRange = target.IsInRange(viewer.CenterPosition(), best->MaximumRange());
    cursor = inRange ? Either(config.InRangeCursor, best->MountConfig().InRangeCursor)
                     : Either(config.OutOfRangeCursor, best->MountConfig().OutOfRangeCursor);
    SetCommandName(owner_->ForcedAttackCommandName());
    return true;
}

} // namespace Veltor::Common
