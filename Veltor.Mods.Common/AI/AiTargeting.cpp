/*
 * Turns lists of entities into attack choices in two stages. The first runs during the call: it
 * drops entities without a usable attack and stores the largest range of the rest in a RangeTable.
 * The second runs as the returned generator is walked: it builds nine points or offsets from the
 * stored range and asks which can be reached. The closest-enemy searches feed world entities
 * through the enemy test and this same path, then compare centres. The table is shared with the
 * generator, which outlives the call that filled it.
 */
#include "Veltor.Mods.Common/AI/AiTargeting.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace Veltor::Common {

namespace {

// The pointers are not owned; they stay good only as long as the entity keeps its components.
std::vector<AttackComponent*> UsableAttacks(const SimEntity& entity) {
    std::vector<AttackComponent*> usable;
    for (AttackComponent& attack : entity.All<AttackComponent>())
        if (AiTargeting::UsableForAi(attack)) usable.push_back(&attack);
    return usable;
}

// Insertion-ordered range table; the listings look up only their own keys,
// in the table's order, so the entry after the last one found is tried first.
struct RangeTable {
    std::vector<RangePair> Entries;
    // Keeps the entries' entities while a lazy listing still walks them.
    std::vector<std::shared_ptr<SimEntity>> Kept;
    // Mutable because RangeOf is const yet moves it. It also lets a repeated entity find its own
    // entry: for A, B, A asked in order, the third lookup takes index 2, where a scan from the
    // front would stop at index 0.
    mutable size_t next = 0;
    WorldLength RangeOf(const SimEntity& entity) const {
        if (next < Entries.size() && Entries[next].Entity == &entity) return Entries[next++].Range;
        for (size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i].Entity == &entity) {
                next = i + 1;
                return Entries[i].Range;
            }
        throw KeyNotFoundError(fmt::format("entity {} has no range in the listing", entity.ID()));
    }
    // Keeps table order and repeats, which the cursor in RangeOf relies on for its direct hits.
    std::vector<SimEntity*> Keys() const {
        std::vector<SimEntity*> keys;
        keys.reserve(Entries.size());
        for (const RangePair& entry : Entries) keys.push_back(entry.Entity);
        return keys;
    }
};

// Whether the unit can reach anything at all: it moves freely, or it has a
// ground mover whose connectivity the listing then asks.
bool CanMoveAtAll(const SimEntity& unit) {
    const EntityDescriptor* d = unit.Descriptor();
    // A unit without a descriptor can still pass through its mover below.
    if (d != nullptr && d->HasConfig<ReachabilityExempt>()) return true;
    return unit.GetOrDefault<MovementRulesSource>() != nullptr;
}

// A coroutine, so both pointers are taken by value: its frame then keeps the table and the unit
// alive between steps, after FilterCandidates has returned.
Generator<EntityOffsetPair> ClosestReachableOffsets(std::shared_ptr<RangeTable> table,
                                                    std::shared_ptr<SimEntity> unit) {
    OffsetsFunction offsets = [table](SimEntity& candidate) {
        std::array<Int3Offset, 9> all = AiTargeting::ApproachOffsets(table->RangeOf(candidate));
        return std::vector<Int3Offset>(all.begin(), all.end());
    };
    for (const CandidateOffsets& pair : QueryEntitiesWith(table->Keys(), *unit, std::move(offsets))) {
        // The centre offset has length 0, so it is chosen whenever it is among the kept ones.
        EntityOffsetPair chosen{pair.Candidate->shared_from_this(), AiTargeting::ClosestOffset(pair.Offsets)};
        co_yield chosen;
    }
}

// Gives the caller a generator that ends at once, so an empty result is walked like a full one.
Generator<EntityOffsetPair> NoPairs() { co_return; }

} // namespace

int32_t AiTargeting::DiagonalOf(WorldLength range) noexcept {
    // For 1024 this is 23726080 / 32768, cut to 724. The product passes the 32-bit limit from a
    // range of 92684 on, hence the widening before the multiplication.
    return static_cast<int32_t>(static_cast<int64_t>(range.Length) * 23170 / 32768);
}

std::array<Int3Offset, 9> AiTargeting::ApproachOffsets(WorldLength range) noexcept {
    const int32_t r = range.Length;
    const int32_t d = DiagonalOf(range);
    // A range of 0 makes all nine offsets the centre, so the count stays nine with repeats in it.
    return {Int3Offset(0, 0, 0), Int3Offset(r, 0, 0),  Int3Offset(-r, 0, 0),  Int3Offset(0, r, 0), Int3Offset(0, -r, 0),
            Int3Offset(d, d, 0), Int3Offset(-d, d, 0), Int3Offset(-d, -d, 0), Int3Offset(d, -d, 0)};
}

std::array<Int3Position, 9> AiTargeting::StandingPoints(const SimEntity& target, WorldLength range) {
    std::array<Int3Offset, 9> offsets = ApproachOffsets(range);
    std::array<Int3Position, 9> points;
    for (size_t i = 0; i < points.size(); ++i) points[i] = target.CenterPosition() + offsets[i];
    return points;
}

Int3Offset AiTargeting::ClosestOffset(std::span<const Int3Offset> offsets) {
    if (offsets.empty()) throw ArgumentError("an approach needs at least one offset", "offsets");
    const Int3Offset* best = &offsets[0];
    for (const Int3Offset& o : offsets.subspan(1))
        if (o.LengthSquared() < best->LengthSquared()) best = &o;
    return *best;
}

bool AiTargeting::UsableForAi(const AttackComponent& attack) noexcept { return !attack.IsDisabled(); }

AttackPair AiTargeting::AttackPairFor(SimEntity& entity, const CommandTarget& target) {
    AttackPair pair{&entity, {}};
    for (AttackComponent* attack : UsableAttacks(entity))
        if (attack->CanTarget(target, false, false)) pair.Attacks.push_back(attack);
    return pair;
}

WorldLength AiTargeting::LargestRangeVersus(std::span<AttackComponent* const> attacks, const CommandTarget& target) {
    // Starting at zero means a range replaces it only when positive; the result is never negative.
    WorldLength largest(0);
    for (AttackComponent* attack : attacks) {
        WorldLength range = attack->MaximumRangeVersus(target);
        if (range.Length > largest.Length) largest = range;
    }
    return largest;
}

// Not a coroutine itself: null units throw and ranges are fixed during the call, and only the
// reachability query is left to the walk. Kept is not filled here, so the units must outlive the
// walk as well as the target.
Generator<CandidatePositions> AiTargeting::UnitsThatCanAttack(std::vector<SimEntity*> units, SimEntity& target) {
    // The target value is built once for the whole listing.
    const CommandTarget listingTarget = CommandTarget::Entity(target.shared_from_this());
    auto table = std::make_shared<RangeTable>();
    for (SimEntity* unit : units) {
        if (unit == nullptr) throw NullReferenceError("a unit of the attacker listing is null");
        AttackPair pair = AttackPairFor(*unit, listingTarget);
        if (pair.Attacks.empty()) continue;
        table->Entries.push_back({unit, LargestRangeVersus(pair.Attacks, listingTarget)});
    }
    SimEntity* targetEntity = &target;
    // Holds the table by shared pointer but the target by plain pointer. The standing points
    // follow the target's centre at the time of asking, while the range stays as stored.
    PositionsFunction standingPoints = [table, targetEntity](SimEntity& unit) {
        std::array<Int3Position, 9> points = StandingPoints(*targetEntity, table->RangeOf(unit));
        return std::vector<Int3Position>(points.begin(), points.end());
    };
    return QueryEntitiesWithTest(table->Keys(), target.World(), std::move(standingPoints));
}

Generator<EntityOffsetPair> AiTargeting::FilterCandidates(std::span<SimEntity* const> candidates, SimEntity& unit,
                                                          const std::function<bool(SimEntity&)>& candidateTest) {
    // Gathered once, since being usable depends on the attack and not on the candidate.
    const std::vector<AttackComponent*> usable = UsableAttacks(unit);
    auto table = std::make_shared<RangeTable>();
    for (SimEntity* candidate : candidates) {
        if (candidate == nullptr) throw NullReferenceError("a candidate of the listing is null");
        // An empty function lets every candidate through. The test runs before the target value is
        // built, so rejected candidates cost no attack checks.
        if (candidateTest && !candidateTest(*candidate)) continue;
        const CommandTarget target = CommandTarget::Entity(candidate->shared_from_this());
        std::vector<AttackComponent*> able;
        for (AttackComponent* attack : usable)
            if (attack->CanTarget(target, false, false)) able.push_back(attack);
        if (able.empty()) continue;
        table->Entries.push_back({candidate, LargestRangeVersus(able, target)});
        table->Kept.push_back(candidate->shared_from_this());
    }
    // Asked after the loop, so a null candidate throws even for a unit that cannot move.
    if (!CanMoveAtAll(unit)) return NoPairs();
    return ClosestReachableOffsets(std::move(table), unit.shared_from_this());
}

bool AiTargeting::IsValidEnemyTarget(const AiTargetingContext& context, const SimEntity* entity) {
    if (context.Player == nullptr) throw ArgumentNullError("context.Player");
    // A missing or dead entity is an ordinary no, unlike a missing player, which throws.
    if (entity == nullptr || entity->IsDead()) return false;
    if (context.Player->StanceToward(entity->Owner()) != ParticipantRelation::Enemy) return false;
    const EntityDescriptor* d = entity->Descriptor();
    if (d != nullptr && d->HasConfig<AiTargetExclusionConfig>()) return false;
    const TargetTypeSet types = entity->CollectFromEnabledComponents();
    // The empty set needs its own test: it overlaps nothing, so the second test alone would let
    // the entity pass.
    if (types.IsEmpty() || types.Overlaps(context.IgnoredTargetTypes)) return false;
    return IsVisibleToPlayer(context, *entity);
}

bool AiTargeting::IsVisibleToPlayer(const AiTargetingContext& context, const SimEntity& entity) {
    // Tells "no modifiers" from "all refused": none gives visible, two refusals give hidden, and a
    // refusal followed by a yes gives visible.
    bool asked = false;
    for (const VisibilityModifier& modifier : entity.All<VisibilityModifier>()) {
        if (modifier.IsVisibleTo(entity, context.Player)) return true;
        asked = true;
    }
    return !asked;
}

Generator<EntityOffsetPair> AiTargeting::FilterCandidates(const AiTargetingContext& context,
                                                          std::span<SimEntity* const> candidates, SimEntity& unit) {
    // Capturing the context by reference is enough because the test is used up within the call and
    // is not kept by the generator.
    return FilterCandidates(candidates, unit,
                            [&context](SimEntity& candidate) { return IsValidEnemyTarget(context, &candidate); });
}

EntityOffsetPair AiTargeting::ChooseClosest(const AiTargetingContext& context, std::span<SimEntity* const> candidates,
                                            SimEntity& unit) {
    std::vector<EntityOffsetPair> pairs;
    // Walks the listing to its end, so reachability is asked for every attackable enemy, not just
    // the near ones. The pairs must stay in place while closest points into them; the result is
    // copied out.
    for (const EntityOffsetPair& pair : FilterCandidates(context, candidates, unit)) pairs.push_back(pair);
    // Compares the entities' centres and leaves the approach offsets out of the distance.
    const EntityOffsetPair* closest = ClosestTo(
        std::span<const EntityOffsetPair>(pairs), [](const EntityOffsetPair& p) { return p.Entity->CenterPosition(); },
        unit.CenterPosition());
    return closest == nullptr ? EntityOffsetPair{} : *closest;
}

EntityOffsetPair AiTargeting::ClosestEnemyTo(const AiTargetingContext& context, SimEntity& unit) {
    if (context.World == nullptr) throw ArgumentNullError("context.World");
    std::vector<SimEntity*> all;
    // The map's order becomes the candidate order, which settles ties between equally near
    // enemies.
    for (const auto& [id, entity] : context.World->EntitiesById()) all.push_back(entity.get());
    return ChooseClosest(context, all, unit);
}

EntityOffsetPair AiTargeting::ClosestEnemyWithin(const AiTargetingContext& context, SimEntity& unit,
                                                 WorldLength radius) {
    if (context.World == nullptr) throw ArgumentNullError("context.World");
    // The radius only narrows the candidates; it is not compared with the unit's weapon ranges.
    const std::vector<SimEntity*> near = context.World->FindEntitiesInCircle(unit.CenterPosition(), radius.Length);
    return ChooseClosest(context, near, unit);
}

} // namespace Veltor::Common
