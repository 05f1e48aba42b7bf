/*
 * Checks the geometry of a wedge of units flying over a target: slot numbers, the flight line from
 * start to finish, the offsets of each slot and the random heading. Plans are made on the map of a
 * charge world for heading zero and for half a turn, and expected values are worked out from the
 * default spacing.
 */
#include "Veltor.Mods.Common/Abilities/FlyoverFormation.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Veltor::Common {
namespace FlyoverFormationTests {

constexpr Int3Offset DefaultSpacing{-1536, 1536, 0};

TEST(FlyoverFormationTest, TheSlotsMatchTheUnitCount) {
    struct Case {
        int32_t Count;
        std::vector<int32_t> Slots;
    };
    // Even counts skip slot 0, so the wedge stays symmetrical with no unit on the centre line.
    const Case cases[] = {
        {0, {}}, {1, {0}}, {2, {-1, 1}}, {3, {-1, 0, 1}}, {4, {-2, -1, 1, 2}}, {5, {-2, -1, 0, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(FlyoverFormation::Slots(c.Count), c.Slots) << c.Count;
}

TEST(FlyoverFormationTest, AtHeadingZeroTheWedgeFliesUpTheMapPastBothEdges) {
    Testing::ChargeWorld t;
    t.Start();
    const GridMap& map = *t.World().Map();
    const Int3Position target(3584, 3584, 0);
    const FlyoverFormation f = FlyoverFormation::Plan(map, target, TurnAngle::Zero, 1280, 5120, DefaultSpacing);
    EXPECT_EQ(f.HeadingVector, Int3Offset(0, -1024, 0));
    EXPECT_EQ(f.RaisedTarget, Int3Position(3584, 3584, 1280));
    // The start lies behind the raised target by the distance to the map edge plus the 5120
    // margin, and the finish mirrors it ahead.
    EXPECT_EQ(f.Start, f.RaisedTarget + Int3Offset(0, map.DistanceToEdge(f.RaisedTarget, {0, 1024, 0}) + 5120, 0));
    EXPECT_EQ(f.Finish, f.RaisedTarget - Int3Offset(0, map.DistanceToEdge(f.RaisedTarget, {0, -1024, 0}) + 5120, 0));
    EXPECT_GT(f.Start.Y, 5120 + 3584);
    EXPECT_LT(f.Finish.Y, -5120 + 3584);

    EXPECT_EQ(f.SpawnOffset(0), Int3Offset(0, 0, 0));
    // The slot scales the sideways part and its absolute value the part behind, so slot -2 gives
    // -2 * 1536 = -3072 across and 2 * 1536 = 3072 back. Aim offsets keep just the sideways part.
    EXPECT_EQ(f.SpawnOffset(1), Int3Offset(1536, 1536, 0));
    EXPECT_EQ(f.SpawnOffset(-2), Int3Offset(-3072, 3072, 0));
    EXPECT_EQ(f.AimOffset(1), Int3Offset(1536, 0, 0));
    EXPECT_EQ(f.AimOffset(-1), Int3Offset(-1536, 0, 0));
}

TEST(FlyoverFormationTest, ATurnedHeadingTurnsTheWholeWedge) {
    Testing::ChargeWorld t;
    t.Start();
    const Int3Position target(3584, 3584, 0);
    const FlyoverFormation f =
        FlyoverFormation::Plan(*t.World().Map(), target, TurnAngle(512), 0, 5120, DefaultSpacing);
    EXPECT_EQ(f.HeadingVector, Int3Offset(0, 1024, 0)) << "half a turn flies down the map";
    EXPECT_EQ(f.SpawnOffset(1), Int3Offset(-1536, -1536, 0));
    EXPECT_EQ(f.AimOffset(1), Int3Offset(-1536, 0, 0));
    EXPECT_LT(f.Start.Y, target.Y);
    EXPECT_GT(f.Finish.Y, target.Y);
}

TEST(FlyoverFormationTest, RandomHeadingsAreEquallySpacedAndNeedACount) {
    MtRandom random(7);
    for (int i = 0; i < 50; ++i) {
        const TurnAngle heading = FlyoverFormation::RandomHeading(random, 32);
        // A full turn is 1024 units, so 32 headings lie 1024 / 32 = 32 units apart.
        EXPECT_EQ(heading.Angle() % 32, 0) << heading.Angle();
    }
    EXPECT_EQ(FlyoverFormation::RandomHeading(random, 1), TurnAngle::Zero);
    EXPECT_THROW(FlyoverFormation::RandomHeading(random, 0), ArgumentOutOfRangeError);
}

} // namespace FlyoverFormationTests
} // namespace Veltor::Common
