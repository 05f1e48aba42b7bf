/*
 * Flies an air squad through three states that weigh its size against the enemy attacks able to
 * hit aircraft. Idle looks for an enemy in a part of the map the squad can handle and hands over
 * to attack, which gives orders until the target is lost or too well covered. Flee sends the
 * members off and falls back to idle in the same tick. The squad carries the target from one state
 * to the next, and each state returns right after its final change of state.
 */
#include "Veltor.Mods.Common/AI/Squads/AirSquadState.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

bool HitsAir(const AttackComponent& attack, const TargetTypeSet& airTypes) {
    for (const WeaponMount* weapon : attack.Weapons())
        if (weapon->Definition().IsValidAgainst(airTypes)) return true;
    return false;
}

} // namespace

// Counts attack components, not entities: one unit with two working attacks that can hit air adds
// 2. Entities with an AirMoverConfig are passed over even if they can hit air. Ownership is not
// looked at, so the caller has to pass enemies.
int32_t AirSquadState::CountAirThreats(const BotSquad& squad, std::span<SimEntity* const> entities) {
    const TargetTypeSet& airTypes = squad.Manager().SquadConfig().AirTargetTypes;
    int32_t threats = 0;
    for (const SimEntity* entity : entities) {
        const EntityDescriptor* descriptor = entity->Descriptor();
        if (descriptor != nullptr && descriptor->HasConfig<AirMoverConfig>()) continue;
        for (const AttackComponent& attack : entity->All<AttackComponent>())
            if (!attack.IsDisabled() && !attack.IsPaused() && HitsAir(attack, airTypes)) ++threats;
    }
    return threats;
}

AirSquadState::SafeAnswer AirSquadState::IsSafeNear(BotSquad& squad, Int3Position position) {
    const AiTargetingContext& context = squad.Manager().TargetingContext();
    std::vector<SimEntity*> units;
    for (SimEntity* entity : EntitiesNear(squad, position, squad.Manager().SquadConfig().DangerScanRadius))
        if (AiTargeting::IsValidEnemyTarget(context, entity)) units.push_back(entity);
    // Safe with a null enemy means nobody is there, so callers after a target must test the enemy
    // as well.
    if (units.empty()) return {true, nullptr};
    // The squad must be strictly larger than twice the threats: against 3, 7 members are enough
    // and 6 are not. The 64-bit product cannot overflow.
    if (int64_t{squad.MemberCount()} > 2 * int64_t{CountAirThreats(squad, units)}) {
        // This draw is made even when the caller reads just the Safe flag, so each such call moves
        // the squad's random generator on.
        const int32_t pick = squad.Random().Next(static_cast<int32_t>(units.size()));
        return {true, units[static_cast<size_t>(pick)]};
    }
    return {false, nullptr};
}

AirSquadState::SafeCell AirSquadState::FindSafeCell(BotSquad& squad, bool needEnemy) {
    const int32_t d = squad.Manager().SquadConfig().DangerScanRadius;
    // The configuration check refuses a radius below 1 after loading.
    if (d < 1) throw InvalidOperationError(fmt::format("the danger scan radius {} cannot cut the map into squares", d));
    const GridMap* map = squad.World().Map();
    if (map == nullptr) throw NullReferenceError("the squad's world has no map");
    // Rounding up gives a leftover strip its own squares. A map of 96 by 40 with d = 10 has 10
    // columns and 4 rows, and square 23 (column 3, row 2) is probed at (35, 25).
    const int32_t columns = (map->Width() + d - 1) / d;
    const int32_t rows = (map->Height() + d - 1) / d;
    std::vector<int32_t> squares(static_cast<size_t>(int64_t{columns} * rows));
    for (size_t i = 0; i < squares.size(); ++i) squares[i] = static_cast<int32_t>(i);
    // The shuffled order keeps the squad from favouring the top left corner, since the first
    // square that fits is taken.
    for (int32_t i : ShuffleSequence(std::move(squares), squad.Random())) {
        const MapCoord coord((i % columns) * d + d / 2, (i / columns) * d + d / 2);
        const PackedCell cell = coord.ToCell(*map);
        const SafeAnswer answer = IsSafeNear(squad, map->CellCentre(cell));
        if (answer.Safe && (!needEnemy || answer.Enemy != nullptr)) return {cell, answer.Enemy};
    }
    return {};
}

bool AirSquadState::ShouldFlee(BotSquad& squad) {
    return ShouldFleeWith(squad, [&squad](std::span<SimEntity* const> enemies) {
        // Strictly fewer than twice the threats: against 3, 5 members flee and 6 do not, although
        // IsSafeNear would still refuse 6. Without threats this is false.
        return int64_t{squad.MemberCount()} < 2 * int64_t{CountAirThreats(squad, enemies)};
    });
}

void AirSquadIdleState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    // Danger is tested before the search, so a squad under threat leaves without picking a target.
    if (ShouldFlee(squad)) {
        squad.StateMachine().ChangeState(squad, std::make_unique<AirSquadFleeState>());
        return;
    }
    const SafeCell found = FindSafeCell(squad, true);
    if (found.Enemy == nullptr) return;
    squad.SetTarget({found.Enemy->shared_from_this(), {}});
    squad.StateMachine().ChangeState(squad, std::make_unique<AirSquadAttackState>());
}

void AirSquadAttackState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    // The leader is chosen anew each tick, and the count test above ensures there is a member to
    // choose.
    SimEntity& leader = squad.MemberNearestCenter();
    if (!squad.IsTargetValid(leader)) {
        const EntityOffsetPair pair = AiTargeting::ClosestEnemyTo(squad.Manager().TargetingContext(), leader);
        // Stored even when empty, which drops the invalid target before the squad flees. With a
        // new target the squad stays in this state and gives its orders from the next tick on.
        squad.SetTarget(pair);
        if (pair.IsEmpty()) squad.StateMachine().ChangeState(squad, std::make_unique<AirSquadFleeState>());
        return;
    }
    // Judged around the target, not around the squad.
    if (!IsSafeNear(squad, squad.Target().CenterPosition()).Safe) {
        squad.StateMachine().ChangeState(squad, std::make_unique<AirSquadFleeState>());
        return;
    }
    const CommandTarget target = squad.Target();
    const std::shared_ptr<SimEntity> targetEntity = squad.TargetEntity();
    for (const std::shared_ptr<SimEntity>& member : squad.MemberList()) {
        if (IsEntityBusyWithEither(*member)) continue;
        const std::vector<AmmoPool*> pools = PoolsOf(*member);
        // A member whose pools are not all named in its ReloadAtHost needs ammunition in each
        // pool. One empty pool of two sends it back with no attack order this tick, unless it is
        // busy and left alone.
        if (!AllEntriesNamedIn(pools, member->GetOrDefault<ReloadAtHost>())) {
            if (IsEntityBusyWithChild(*member)) continue;
            if (!AllEntriesPositive(pools)) {
                Order(squad, AirMover::ReturnCommand, member);
                continue;
            }
        }
        if (CanAttackTarget(*member, targetEntity.get())) Order(squad, AttackComponent::AttackCommand, member, target);
    }
}

void AirSquadFleeState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    const GridMap* map = squad.World().Map();
    if (map == nullptr) throw NullReferenceError("the squad's world has no map");
    for (const std::shared_ptr<SimEntity>& member : squad.MemberList()) {
        const std::vector<AmmoPool*> pools = PoolsOf(*member);
        // Members that are full, or whose pools are all named in their ReloadAtHost, move to a
        // cell chosen separately for each. The others are sent back unless already busy, so a
        // return under way is not ordered again.
        if (AllEntriesNamedIn(pools, member->GetOrDefault<ReloadAtHost>()) || AllEntriesAtConfiguredLimit(pools))
            Order(squad, CommandNames::Move, member, CommandTarget::Cell(*map, ChooseTargetCell(squad), 0));
        else if (!IsEntityBusyWithChild(*member))
            Order(squad, AirMover::ReturnCommand, member);
    }
    // Idle repeats the danger test on its next tick, so a squad still outnumbered comes back here
    // and gets fresh orders.
    squad.StateMachine().ChangeState(squad, std::make_unique<AirSquadIdleState>());
}

} // namespace Veltor::Common
