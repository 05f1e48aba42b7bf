#pragma once

// How the computer opponents pick attackers and targets: which own units
// can attack one target, at what range and from which nine standing points,
// and which candidates one attacker can attack with which approach offset.
//
// Both listings use the attack components that pass UsableForAi, keep only
// units (or candidates) with at least one component that can target, and
// take the largest MaximumRangeVersus of those components as the range.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Generator.h"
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
struct OffsetPair {
    SimEntity* Entity = nullptr;
    Int3Offset Offset;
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
    // The candidates that pass candidateTest and that the attacker can
    // attack, each with the closest approach offset the attacker can reach.
    static std::vector<OffsetPair> FilterCandidates(std::span<SimEntity* const> candidates, SimEntity& attacker,
                                                    const std::function<bool(SimEntity&)>& candidateTest);
    static SimEntity* PairEntity(const OffsetPair& pair) noexcept { return pair.Entity; }
};

} // namespace Veltor::Common
