/*
 * Damages the entities around a point, less with distance. PrepareRanges has to run first, as it
 * turns Range or Spread into the rings of effectiveRanges_. DoImpactAt searches out to the last
 * ring, measures each entity through DistanceOf, turns that into a percentage with FalloffAt and
 * passes it as one more modifier to the inherited InflictDamage. An entity target is dealt with in
 * DamageImpact::DoImpact, so the rings play no part there.
 */
#include "Veltor.Mods.Common/Combat/Warheads/AreaDamageImpact.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Veltor::Common {

const TypeInfo& AreaDamageImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaDamageImpact>("AreaDamageWarhead")
                                      .Base<DamageImpact>()
                                      .Field("Falloff", &AreaDamageImpact::Falloff)
                                      .Field("Range", &AreaDamageImpact::Range)
                                      .Field("Spread", &AreaDamageImpact::Spread)
                                      .Field("Distance", &AreaDamageImpact::Distance)
                                      .Creatable();
    return info;
}

void AreaDamageImpact::PrepareRanges() {
    if (!Range.empty()) {
        // Several ranges must pair up with Falloff by index, because FalloffAt reads Falloff[i]
        // for ring i.
        if (Range.size() != 1 && Range.size() != Falloff.size())
            throw ContentError(fmt::format("Range holds {} values; it needs 1 or one per Falloff entry ({}).",
                                           Range.size(), Falloff.size()));
        // Equal neighbours are allowed. Rising order matters twice: FalloffAt stops at the first
        // ring beyond the distance, and DoImpactAt takes the last ring as the outermost.
        for (std::size_t i = 1; i < Range.size(); ++i)
            if (Range[i] < Range[i - 1])
                throw ContentError(
                    fmt::format("Range values must not decrease: {} follows {}.", Range[i], Range[i - 1]));
        effectiveRanges_ = Range;
        return;
    }
    if (Falloff.empty()) throw ContentError("Falloff holds no values and no Range is given: there is no ring.");
    effectiveRanges_.resize(Falloff.size());
    // With the default Spread of 43 and five Falloff entries the rings are 0, 43, 86, 129 and 172.
    for (std::size_t i = 0; i < Falloff.size(); ++i) effectiveRanges_[i] = Spread.Length * static_cast<int32_t>(i);
}

int32_t AreaDamageImpact::FalloffAt(int32_t distance) const {
    if (effectiveRanges_.size() < 2) return 0;
    int32_t previous = effectiveRanges_[0];
    for (std::size_t i = 1; i < effectiveRanges_.size(); ++i) {
        int32_t range = effectiveRanges_[i];
        // The test is strict, so a distance right on a ring belongs to the segment that starts
        // there: with the default rings, 43 gives 37.
        if (range > distance) {
            // Avoids a division by zero. With rings in rising order this can only be the first
            // pair, since a later equal pair is passed over or has already returned at its first
            // ring.
            if (range == previous) return Falloff[i - 1];
            // For rings 0 and 100 with falloff 100 and 50, a distance of 50 gives 100 + (-50 * 50)
            // / 100 = 75.
            return Falloff[i - 1] + Divide((Falloff[i] - Falloff[i - 1]) * (distance - previous), range - previous);
        }
        previous = range;
    }
    return 0;
}

int32_t AreaDamageImpact::DistanceOf(const SimEntity& entity, Int3Position position, int32_t edgeDistance) const {
    switch (static_cast<DistanceKind>(Distance)) {
    case DistanceKind::HitShapeEdge: return edgeDistance;
    case DistanceKind::TargetPosition: {
        std::vector<Int3Position> positions = entity.GetTargetPositions();
        // An entity without target positions keeps this 0 and counts as being at the impact point.
        int32_t nearest = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            int32_t length = (positions[i] - position).Length();
            if (i == 0 || length < nearest) nearest = length;
        }
        return nearest;
    }
    case DistanceKind::CenterPosition: return (entity.CenterPosition() - position).Length();
    }
    // Reached when Distance holds a number that matches no DistanceKind.
    return 0;
}

void AreaDamageImpact::DoImpactAt(Int3Position position, SimEntity& source, const ImpactArgs& args) {
    if (effectiveRanges_.empty()) throw InvalidOperationError("AreaDamageImpact used before PrepareRanges.");
    SimulationWorld& world = source.World();
    ShowRings(world, position, effectiveRanges_);
    const int32_t reach = effectiveRanges_.back();
    for (SimEntity* entity : world.FindEntitiesInCircle(position, reach)) {
        if (!IsValidAgainst(*entity, source)) continue;
        int32_t edge = 0;
        const HitShapeHolder* shape = ClosestHitShape(*entity, position, edge);
        // InflictDamage needs a shape for the armour factor, so an entity without one is left out
        // whichever distance is measured.
        if (shape == nullptr) continue;
        int32_t distance = DistanceOf(*entity, position, edge);
        // The circle search need not agree with the chosen measure: an entity whose edge is in
        // reach may have its centre outside.
        if (distance > reach) continue;
        std::vector<int32_t> modifiers = DamageModifiersOf(args);
        modifiers.push_back(FalloffAt(distance));
        // Each victim gets its own copy, so its falloff and orientation do not carry over to the
        // next one.
        ImpactArgs hit(args);
        hit.damageModifiers = std::make_shared<const std::vector<int32_t>>(std::move(modifiers));
        // At distance 0 the orientation of the incoming impact is kept; otherwise it points from
        // the impact position to the entity's centre.
        if (distance > 0) {
            Int3Offset towards = entity->CenterPosition() - args.impactPosition;
            hit.impactOrientation = IntRotation(TurnAngle::Zero, PitchOf(towards), towards.Yaw());
        }
        InflictDamage(*entity, source, *shape, hit);
    }
}

} // namespace Veltor::Common
