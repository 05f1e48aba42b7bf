#include "Veltor.Mods.Common/AI/AiTargeting.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/AttackComponent.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace Veltor::Common {

namespace {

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
    std::vector<SimEntity*> Keys() const {
        std::vector<SimEntity*> keys;
        keys.reserve(Entries.size());
        for (const RangePair& entry : Entries) keys.push_back(entry.Entity);
        return keys;
    }
};

} // namespace

int32_t AiTargeting::DiagonalOf(WorldLength range) noexcept {
    return static_cast<int32_t>(static_cast<int64_t>(range.Length) * 23170 / 32768);
}

std::array<Int3Offset, 9> AiTargeting::ApproachOffsets(WorldLength range) noexcept {
    const int32_t r = range.Length;
    const int32_t d = DiagonalOf(range);
    return {Int3Offset(0, 0, 0),   Int3Offset(r, 0, 0),   Int3Offset(-r, 0, 0),
            Int3Offset(0, r, 0),   Int3Offset(0, -r, 0),  Int3Offset(d, d, 0),
            Int3Offset(-d, d, 0),  Int3Offset(-d, -d, 0), Int3Offset(d, -d, 0)};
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
    WorldLength largest(0);
    for (AttackComponent* attack : attacks) {
        WorldLength range = attack->MaximumRangeVersus(target);
        if (range.Length > largest.Length) largest = range;
    }
    return largest;
}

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
    PositionsFunction standingPoints = [table, targetEntity](SimEntity& unit) {
        std::array<Int3Position, 9> points = StandingPoints(*targetEntity, table->RangeOf(unit));
        return std::vector<Int3Position>(points.begin(), points.end());
    };
    return QueryEntitiesWithTest(table->Keys(), target.World(), std::move(standingPoints));
}

std::vector<OffsetPair> AiTargeting::FilterCandidates(std::span<SimEntity* const> candidates, SimEntity& attacker,
                                                      const std::function<bool(SimEntity&)>& candidateTest) {
    const std::vector<AttackComponent*> usable = UsableAttacks(attacker);
    RangeTable table;
    for (SimEntity* candidate : candidates) {
        if (candidate == nullptr) throw NullReferenceError("a candidate of the listing is null");
        if (candidateTest && !candidateTest(*candidate)) continue;
        std::vector<AttackComponent*> able;
        for (AttackComponent* attack : usable)
            if (attack->CanTarget(CommandTarget::Entity(candidate->shared_from_this()), false, false))
                able.push_back(attack);
        if (able.empty()) continue;
        table.Entries.push_back(
            {candidate, LargestRangeVersus(able, CommandTarget::Entity(candidate->shared_from_this()))});
    }
    std::vector<OffsetPair> result;
    OffsetsFunction offsets = [&table](SimEntity& candidate) {
        std::array<Int3Offset, 9> all = ApproachOffsets(table.RangeOf(candidate));
        return std::vector<Int3Offset>(all.begin(), all.end());
    };
    for (const CandidateOffsets& pair : QueryEntitiesWith(table.Keys(), attacker, std::move(offsets)))
        result.push_back({pair.Candidate, ClosestOffset(pair.Offsets)});
    return result;
}

} // namespace Veltor::Common
