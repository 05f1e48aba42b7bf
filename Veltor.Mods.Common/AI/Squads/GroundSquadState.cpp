/*
 * Drives a squad of ground units through idle, advance, attack and flee states, and a guarding
 * squad through a shorter idle, attack and flee cycle. Each tick works on behalf of one leader,
 * whose position anchors target searches and whose cell shows whether the squad still moves. The
 * ground states first secure a valid target, then let the fuzzy decision weigh the squad against
 * nearby enemies to choose between pressing on and fleeing. Fleeing issues its order and goes back
 * to idle, and leaving that state hands the units to the squad manager. ChangeState replaces the
 * running state, so code after it must either return or be harmless.
 */
#include "Veltor.Mods.Common/AI/Squads/GroundSquadState.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <set>
#include <vector>

namespace Veltor::Common {

namespace {

// Counts the entries in the mover's terrain cost table, so a lower number means fewer kinds of
// ground with a cost of their own. Without a GroundMover there is no number at all, which keeps
// such a member distinct from a mover with zero entries.
std::optional<size_t> OpennessOf(const SimEntity& member) {
    const GroundMover* mover = member.GetOrDefault<GroundMover>();
    if (mover == nullptr) return std::nullopt;
    return mover->Rules().Config().TerrainCosts.Count();
}

// The pointers own nothing: they hold only as long as the squad keeps its members, so callers
// build the list afresh for each decision.
std::vector<SimEntity*> RawMembers(const BotSquad& squad) {
    std::vector<SimEntity*> members;
    for (const auto& [key, member] : squad.Members()) members.push_back(member.get());
    return members;
}

const GridMap& MapOf(const BotSquad& squad) {
    const GridMap* map = squad.World().Map();
    if (map == nullptr) throw NullReferenceError("the squad's world has no map");
    return *map;
}

} // namespace

// The choice is kept between calls and made again only once the kept leader is no longer a member.
// The shared pointer keeps the entity alive for that membership test.
SimEntity& GroundSquadState::Leader(BotSquad& squad) {
    if (leader_ != nullptr && squad.HasMember(*leader_)) return *leader_;
    SimEntity& chosen = ChooseLeader(squad);
    leader_ = chosen.shared_from_this();
    return chosen;
}

// Prefers the members with the fewest terrain entries, then the one nearest the average position
// of that group. With counts 5, 3, 3 and one member without a mover, only the two with 3 compete.
SimEntity& GroundSquadState::ChooseLeader(const BotSquad& squad) {
    if (squad.MemberCount() < 1) throw InvalidOperationError("a squad without members has no leader");
    std::optional<size_t> fewest;
    for (const auto& [key, member] : squad.Members()) {
        const std::optional<size_t> openness = OpennessOf(*member);
        if (openness && (!fewest || *openness < *fewest)) fewest = openness;
    }
    std::vector<SimEntity*> candidates;
    // When no member has a mover, fewest stays empty and every member is a candidate, so the list
    // is never empty for the averaging and the final dereference.
    for (const auto& [key, member] : squad.Members())
        if (!fewest || OpennessOf(*member) == fewest) candidates.push_back(member.get());
    std::vector<Int3Position> positions;
    positions.reserve(candidates.size());
    for (const SimEntity* candidate : candidates) positions.push_back(candidate->CenterPosition());
    const Int3Position centre = Int3Position::Average(positions);
    SimEntity* leader = nullptr;
    int64_t best = 0;
    for (SimEntity* candidate : candidates) {
        const int64_t distance = (candidate->CenterPosition() - centre).LengthSquared();
        // The strict comparison leaves a tie with the earlier candidate in member order.
        if (leader == nullptr || distance < best) {
            leader = candidate;
            best = distance;
        }
    }
    return *leader;
}

// Evaluate answers false for an undecided (NaN) result too, so the negation makes a squad flee
// when no rule fires.
bool GroundSquadState::ShouldFlee(BotSquad& squad) {
    return ShouldFleeWith(squad, [&squad](std::span<SimEntity* const> enemies) {
        const std::vector<SimEntity*> members = RawMembers(squad);
        return !FuzzyDecision::Standard().Evaluate(members, enemies);
    });
}

EntityOffsetPair GroundSquadState::FindClosestEnemy(BotSquad& squad) {
    // Dropping the kept leader forces a new choice, so the search starts from the member that
    // suits the squad as it stands now.
    leader_.reset();
    return AiTargeting::ClosestEnemyTo(squad.Manager().TargetingContext(), Leader(squad));
}

std::vector<EntityOffsetPair> GroundSquadState::FilterEnemies(BotSquad& squad, std::span<SimEntity* const> entities) {
    std::vector<EntityOffsetPair> pairs;
    for (const EntityOffsetPair& pair :
         AiTargeting::FilterCandidates(squad.Manager().TargetingContext(), entities, Leader(squad)))
        pairs.push_back(pair);
    return pairs;
}

// A valid target is kept. Otherwise the search result is stored even when empty, and false tells
// the caller that there is nothing to go for.
bool GroundSquadState::Retarget(BotSquad& squad) {
    if (!squad.IsTargetValid(Leader(squad))) squad.SetTarget(FindClosestEnemy(squad));
    return squad.TargetEntity() != nullptr;
}

// Returns false once it has replaced the calling state with idle, and the caller must then end its
// tick. A new leader cell or a new target entity restarts the count; the first call always does,
// as no cell is stored yet.
bool ProgressingSquadState::CheckProgress(BotSquad& squad) {
    const PackedCell cell = Leader(squad).Location();
    const int32_t frame = squad.World().FrameNumber();
    if (!lastLeaderCell_ || *lastLeaderCell_ != cell) {
        lastLeaderCell_ = cell;
        progressFrame_ = frame;
    }
    if (squad.TargetEntity() != lastTargetEntity_) {
        lastTargetEntity_ = squad.TargetEntity();
        progressFrame_ = frame;
    }
    // With progress last seen at frame 1000 and a limit of 50 frames, frame 1049 still passes and
    // frame 1050 gives up. The 64-bit sum cannot overflow near the top of the frame range.
    if (int64_t{frame} > int64_t{progressFrame_} + (ProgressFrames - 1)) {
        squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadIdleState>());
        return false;
    }
    return true;
}

void GroundSquadIdleState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    if (!Retarget(squad)) return;
    const std::vector<SimEntity*> units =
        EntitiesNear(squad, squad.Target().CenterPosition(), squad.Manager().SquadConfig().AttackScanRadius);
    std::vector<SimEntity*> enemies;
    for (const EntityOffsetPair& pair : FilterEnemies(squad, units)) enemies.push_back(pair.Entity.get());
    // An empty group rates as health 0 with power and speed 999, which favours attack, so the
    // squad stays idle here instead of asking.
    if (enemies.empty()) return;
    const std::vector<SimEntity*> members = RawMembers(squad);
    if (FuzzyDecision::Standard().Evaluate(members, enemies)) {
        OrderAttackMove(squad, squad.Target(), squad.MemberList());
        squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadAdvanceState>());
    } else {
        squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadFleeState>());
    }
}

void GroundSquadAdvanceState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    if (!Retarget(squad)) {
        squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadFleeState>());
        return;
    }
    if (!CheckProgress(squad)) return;
    // Fetched after Retarget, which may have picked another leader.
    SimEntity& leader = Leader(squad);
    // The radius grows by a third of a cell per member: six members must be within two cells of
    // the leader. The product is 64-bit, so only the quotient is narrowed.
    const int32_t gather = static_cast<int32_t>(int64_t{squad.MemberCount()} * CellSize / 3);
    std::set<const SimEntity*> near;
    for (const SimEntity* entity : squad.World().FindEntitiesInCircle(leader.CenterPosition(), gather))
        if (squad.HasMember(*entity)) near.insert(entity);
    if (near.size() < static_cast<size_t>(squad.MemberCount())) {
        // Strung out: the leader waits while the others catch up.
        Order(squad, CommandNames::Stop, leader.shared_from_this());
        std::vector<std::shared_ptr<SimEntity>> behind;
        for (const std::shared_ptr<SimEntity>& member : squad.MemberList())
            if (!near.contains(member.get())) behind.push_back(member);
        OrderAttackMove(squad, CommandTarget::Cell(MapOf(squad), leader.Location(), 0), std::move(behind));
    } else {
        const std::vector<SimEntity*> around =
            EntitiesNear(squad, leader.CenterPosition(), squad.Manager().SquadConfig().AttackRadius);
        const EntityOffsetPair pair = AiTargeting::ChooseClosest(squad.Manager().TargetingContext(), around, leader);
        if (!pair.IsEmpty()) {
            // The enemy closest to the leader replaces the target the squad was travelling to.
            squad.SetTarget(pair);
            squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadAttackState>());
        } else {
            OrderAttackMove(squad, squad.Target(), squad.MemberList());
        }
    }
    // Asked on this state even when it was just replaced: the squad keeps
    // it alive until this tick returns.
    if (ShouldFlee(squad)) squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadFleeState>());
}

void GroundSquadAttackState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    if (!Retarget(squad)) {
        squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadFleeState>());
        return;
    }
    if (!CheckProgress(squad)) return;
    // Only members not already busy get the order, so the others are not interrupted each tick.
    std::vector<std::shared_ptr<SimEntity>> idle;
    for (const std::shared_ptr<SimEntity>& member : squad.MemberList())
        if (!IsEntityBusyWithEither(*member)) idle.push_back(member);
    if (!idle.empty()) OrderAttackMove(squad, squad.Target(), std::move(idle));
    if (ShouldFlee(squad)) squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadFleeState>());
}

void GroundSquadFleeState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    IssueCommandToCell(squad);
    squad.StateMachine().ChangeState(squad, std::make_unique<GroundSquadIdleState>());
}

void GroundSquadFleeState::Leave(BotSquad& squad) { squad.Manager().ReleaseSquadUnits(squad); }

void GuardSquadIdleState::Tick(BotSquad& squad) {
    squad.StateMachine().ChangeState(squad, std::make_unique<GuardSquadAttackState>());
}

void GuardSquadAttackState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    SimEntity& leader = Leader(squad);
    if (!squad.IsTargetValid(leader)) {
        const EntityOffsetPair pair =
            AiTargeting::ClosestEnemyWithin(squad.Manager().TargetingContext(), leader,
                                            WorldLength(CellsToWorld(squad.Manager().SquadConfig().GuardScanRadius)));
        // Stored before the test, so a failed search also clears the outdated target.
        squad.SetTarget(pair);
        if (pair.IsEmpty()) {
            squad.StateMachine().ChangeState(squad, std::make_unique<GuardSquadFleeState>());
            return;
        }
    }
    if (squad.TargetIsVisible()) {
        OrderAttackMove(squad, squad.Target(), squad.MemberList());
        return;
    }
    // Counts ticks with the target out of sight; a visible tick leaves the count as it is. From 2,
    // three hidden ticks bring it to -1 and the fourth makes the squad flee.
    if (giveUpCountdown_ < 0)
        squad.StateMachine().ChangeState(squad, std::make_unique<GuardSquadFleeState>());
    else
        --giveUpCountdown_;
}

void GuardSquadFleeState::Tick(BotSquad& squad) {
    if (squad.MemberCount() < 1) return;
    IssueCommandToCell(squad);
    squad.StateMachine().ChangeState(squad, std::make_unique<GuardSquadIdleState>());
}

void GuardSquadFleeState::Leave(BotSquad& squad) { squad.Manager().ReleaseSquadUnits(squad); }

} // namespace Veltor::Common
