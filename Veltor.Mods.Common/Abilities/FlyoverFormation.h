#pragma once

// The flight plan of a squad that crosses the map over a target point: the
// units start beyond the map edge behind the point, fly over it along the
// heading in a wedge, and finish beyond the opposite edge. Slot 0 is the
// leader at the centre; slot i flies |i| spacing steps behind it and i steps
// to its side. All of it is integer maths, the same on every peer.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
class MtRandom;
} // namespace Veltor

namespace Veltor::Common {

class FlyoverFormation {
public:
    // The heading straight up the map, before rotation.
    static constexpr Int3Offset ForwardVector{0, -1024, 0};

    // The target raised to the cruise height.
    Int3Position RaisedTarget;
    IntRotation Rotation;
    // ForwardVector rotated by the heading: length 1024 in the plane.
    Int3Offset HeadingVector;
    Int3Position Start;
    Int3Position Finish;
    // Only X and Y count: X the step back, Y the step to the side.
    Int3Offset Spacing;

    // The plan over the target along the heading; the start and finish lie
    // beyondEdge world units past the map's edge behind and ahead of the
    // raised target.
    static FlyoverFormation Plan(const GridMap& map, Int3Position target, TurnAngle heading, int32_t cruiseHeight,
                                 int32_t beyondEdge, Int3Offset spacing);
    // One of `count` equally spaced headings, drawn from the random source.
    // ArgumentOutOfRangeError for a count below 1.
    static TurnAngle RandomHeading(MtRandom& random, int32_t count);
    // The slots of `count` units from left to right: -(count / 2) .. count / 2,
    // without 0 for an even count. Nothing for a count below 1.
    static std::vector<int32_t> Slots(int32_t count);

    // Where the slot's unit starts and flies relative to the start, the
    // raised target and the finish.
    Int3Offset SpawnOffset(int32_t slot) const;
    // Where the slot's unit aims relative to the raised target: abreast of
    // the leader.
    Int3Offset AimOffset(int32_t slot) const;
};

} // namespace Veltor::Common
