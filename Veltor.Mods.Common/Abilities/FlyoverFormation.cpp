/*
 * Computes a straight path across the map and each unit's place around it. Offsets are laid out
 * for a flight going up the map and then turned by Rotation, so they need a plan whose Spacing and
 * Rotation are filled.
 */
#include "Veltor.Mods.Common/Abilities/FlyoverFormation.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

FlyoverFormation FlyoverFormation::Plan(const GridMap& map, Int3Position target, TurnAngle heading,
                                        int32_t cruiseHeight, int32_t beyondEdge, Int3Offset spacing) {
    FlyoverFormation f;
    f.Spacing = spacing;
    f.Rotation = IntRotation::FromYaw(heading);
    f.HeadingVector = ForwardVector.Rotate(f.Rotation);
    f.RaisedTarget = target + Int3Offset(0, 0, cruiseHeight);
    const int32_t behind = map.DistanceToEdge(f.RaisedTarget, -f.HeadingVector);
    const int32_t ahead = map.DistanceToEdge(f.RaisedTarget, f.HeadingVector);
    // Multiplied before dividing by 1024, the heading's length, to keep precision: heading up,
    // with ahead 10000 and beyondEdge 5120, Finish lies 15120 further up.
    f.Start = f.RaisedTarget - f.HeadingVector * (behind + beyondEdge) / 1024;
    f.Finish = f.RaisedTarget + f.HeadingVector * (ahead + beyondEdge) / 1024;
    return f;
}

TurnAngle FlyoverFormation::RandomHeading(MtRandom& random, int32_t count) {
    if (count < 1)
        throw ArgumentOutOfRangeError("count", fmt::format("A flight needs at least one heading, not {}.", count));
    // A count of 3 yields 0, 341 or 682, as the division drops the fraction.
    return TurnAngle(random.Next(count) * 1024 / count);
}

std::vector<int32_t> FlyoverFormation::Slots(int32_t count) {
    std::vector<int32_t> slots;
    if (count < 1) return slots;
    const int32_t half = count / 2;
    // A count of 3 gives -1, 0, 1; a count of 4 gives -2, -1, 1, 2.
    for (int32_t i = -half; i <= half; ++i)
        if (i != 0 || count % 2 != 0) slots.push_back(i);
    return slots;
}

Int3Offset FlyoverFormation::SpawnOffset(int32_t slot) const {
    const int32_t steps = slot < 0 ? -slot : slot;
    // Up the map is negative Y, so a negative Spacing.X puts units behind the leader: spacing
    // (-1536, 1536) and slot -2 give (-3072, 3072) before turning.
    return Int3Offset(Spacing.Y * slot, -(Spacing.X * steps), 0).Rotate(Rotation);
}

Int3Offset FlyoverFormation::AimOffset(int32_t slot) const {
    return Int3Offset(Spacing.Y * slot, 0, 0).Rotate(Rotation);
}

} // namespace Veltor::Common
