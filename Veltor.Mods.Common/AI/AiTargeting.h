#pragma once

// How the computer opponents pick attackers and targets: which own units
// can attack one target, at what range and from which nine standing points,
// which candidates one attacker can attack with which approach offset, and
// which entities are enemies worth attacking at all.
//
// Both listings use the attack components that pass UsableForAi, keep only
// units (or candidates) with at least one component that can target, and
// take the largest MaximumRangeVersus of those components as the range.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/AI/AiTargetingContext.h"
#include "Veltor.Mods.Common/AI/Squads/EntityOffsetPair.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace Veltor {
class CommandTarget;
class SimEntity;
}

namespace Veltor::Common {

class AttackComponent;

struct AttackPair {
    SimEntity* Entity = nullptr;
    std::vector<AttackComponent*> Attacks;
};
struct RangePair {
    SimEntity* Entity = nullptr;
    WorldLength Range;
};

class AiTargeting {
public:
    // The diagonal leg of a range: r * 23170 / 32768 in 64 bits, truncated
    // (a little below r / sqrt 2, so the diagonal points stay in range).
    static int32_t DiagonalOf(WorldLength range) noexcept;
    // The centre, then +-r on X, +-r on Y, then the four diagonals
    // (+,+), (-,+), (-,-), (+,-) at d = DiagonalOf(r).
    static std::array<Int3Offset, 9> ApproachOffsets(WorldLength range) noexcept;
    // The target's centre (asked anew for each point) plus each approach
    // offset of the range, in that order.
    static std::array<Int3Position, 9> StandingPoints(const SimEntity& target, WorldLength range);
    // The offset with the smallest LengthSquared, the first of equals;
    // ArgumentError for an empty list.
    static Int3Offset ClosestOffset(std::span<const Int3Offset> offsets);

    // The attack components the AI considers at all: those not switched
    // off by their conditions.
    static bool UsableForAi(const AttackComponent& attack) noexcept;
    // The entity's attack components, in component order, that are usable
    // and can target the target (not aiming at the centre, reloading ones
    // included).
    static AttackPair AttackPairFor(SimEntity& entity, const CommandTarget& target);
    // The largest range of the attacks versus the target; zero for none.
    static WorldLength LargestRangeVersus(std::span<AttackComponent* const> attacks, const CommandTarget& target);

    // Each unit that can attack the target, with those of its nine standing
    // points (at its range) from which it can reach its own position, in
    // unit order; units reaching none are left out. Lazy; the target and
    // its world must outlive the walk.
    static Generator<CandidatePositions> UnitsThatCanAttack(std::vector<SimEntity*> units, SimEntity& target);
    // The candidates that pass candidateTest and that the unit can attack,
    // each with the kept approach offset of smallest length (the first in
    // table order among equals). The weapons, the test, the ranges and
    // whether the unit can move at all are settled at the call; which
    // offsets the unit can reach is asked as the result is walked. A unit
    // that moves freely keeps every offset; one without a ground mover gets
    // nothing.
    static Generator<EntityOffsetPair> FilterCandidates(std::span<SimEntity* const> candidates, SimEntity& unit,
                                                        const std::function<bool(SimEntity&)>& candidateTest);

    // Not none, alive, owned by an enemy of the player (exactly), not of an
    // excluded kind, of some current target type and of none the context
    // ignores, and visible to the player.
    static bool IsValidEnemyTarget(const AiTargetingContext& context, const SimEntity* entity);
    // The entity's visibility modifiers in component order: visible as soon
    // as one says so, hidden when all were asked and none did; visible when
    // it has none.
    static bool IsVisibleToPlayer(const AiTargetingContext& context, const SimEntity& entity);
    // FilterCandidates with IsValidEnemyTarget as the test.
    static Generator<EntityOffsetPair> FilterCandidates(const AiTargetingContext& context,
                                                        std::span<SimEntity* const> candidates, SimEntity& unit);
    // Of those pairs, the one whose entity's centre is nearest the unit's
    // (the first of equally near); the empty pair when there is none.
    static EntityOffsetPair ChooseClosest(const AiTargetingContext& context, std::span<SimEntity* const> candidates,
                                          SimEntity& unit);
    // The same over every entity of the world.
    static EntityOffsetPair ClosestEnemyTo(const AiTargetingContext& context, SimEntity& unit);
    // The same over the world's entities within the radius of the unit's centre.
    static EntityOffsetPair ClosestEnemyWithin(const AiTargetingContext& context, SimEntity& unit, WorldLength radius);
};

} // namespace Veltor::Common
