// Idle roaming: the idle delay, the picks at the roaming radius, how misses
// shrink the radius, terrain to avoid, and the move the plain step queues.

#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistration.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "../../Combat/ReactionWorld.h"
#include "../../Flags/FlagFixture.h"
#include "../../Helpers/RulesWorld.h"
#include "../GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DelayedRegistrationTests {

using Testing::RulesWorld;

// Keeps the cells it is sent to instead of moving.
class RecordingRoamer final : public DelayedRegistration {
public:
    using DelayedRegistration::DelayedRegistration;
    // The base class still does the countdown, the pick and the counting of misses; only its last
    // step is replaced. The unit therefore stays on its cell, and every later pick starts from the
    // same place.
    void RoamTo(SimEntity&, PackedCell cell) override { Cells.push_back(cell); }
    static const TypeInfo& StaticType() {
        // A static local, so the description is built once, on the first call, and later calls
        // return the same object.
        static const TypeInfo& info =
            TypeInfo::Describe<RecordingRoamer>("RoamingTestRoamer").Base<DelayedRegistration>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> Cells;
};

// World units: a cell is 1024 wide and 512 is half of that, so cell (3, 3) gives (3584, 3584, 0).
Int3Position CentreOf(PackedCell cell) { return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0); }

// A world with one roaming unit. Change config before calling Place: the roamer is built from it
// there and already holds its first delay when Place returns.
struct Roaming {
    explicit Roaming(const char* bounds = "1,1,6,6") {
        // The bounds must be in place before Start, so a test that needs another map passes them
        // to the constructor.
        w.bounds = bounds;
        w.Start();
    }
    RecordingRoamer& Place(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RecordingRoamer>(config, Random()));
        unit = w.Unit(w.viewer, CentreOf(cell), std::move(parts));
        return unit->Get<RecordingRoamer>();
    }
    MtRandom& Random() { return w.World().SharedRandom(); }
    RulesWorld w;
    DelayedRegistrationConfig config;
    SimEntity* unit = nullptr;
};

TEST(IdleRoamingTests, TheDelayRunsDownOnIdleTicksAndEachPickDrawsOneFacing) {
    struct Case {
        int32_t min, max;
        int32_t pickOnTick;
        int32_t drawsPerDelay;
    };
    // The upper bound is exclusive: 25..26 can only give 25 and 3..4 only 3, so nothing is drawn
    // for them. 1..3 can give 1 or 2 and costs one draw. A delay of 0 picks on the first idle
    // tick.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{25, 26, 25, 0}, Case{3, 4, 3, 0}, Case{1, 3, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Roaming r;
        r.config.MinIdleDelay = c.min;
        r.config.MaxIdleDelay = c.max;
        // Setting up the world may have used the generator too, so draws are counted from here
        // rather than from zero.
        const int32_t before = r.Random().TotalCount();
        RecordingRoamer& roamer = r.Place(PackedCell(3, 3));
        EXPECT_EQ(r.Random().TotalCount() - before, c.drawsPerDelay);
        // A drawn delay has no fixed pick tick, so the case checks only the range and stops there.
        if (c.pickOnTick == 0) {
            EXPECT_GE(roamer.Countdown(), 1);
            EXPECT_LE(roamer.Countdown(), 2);
            continue;
        }
        EXPECT_EQ(roamer.Countdown(), c.min);
        // The first round runs down the delay set at creation, the second the one set by
        // BecameIdle.
        for (int32_t round = 0; round < 2; ++round) {
            int32_t pickedOn = 0;
            // 30 ticks is more than the longest delay, 25. A roamer that never picks leaves
            // pickedOn at 0 and fails the check below instead of looping on.
            for (int32_t tick = 1; tick <= 30 && pickedOn == 0; ++tick) {
                const int32_t draws = r.Random().TotalCount();
                roamer.IdleTick(*r.unit);
                if (!roamer.Cells.empty()) {
                    pickedOn = tick;
                    EXPECT_EQ(r.Random().TotalCount() - draws, 1) << "one facing";
                }
            }
            EXPECT_EQ(pickedOn, c.pickOnTick) << "round " << round;
            const CellOffset d = roamer.Cells.back() - PackedCell(3, 3);
            // A squared distance: a diagonal step gives 1 + 1 = 2 and passes, two cells straight
            // give 4 and fail.
            EXPECT_LE(d.X * d.X + d.Y * d.Y, 2) << "one cell away";
            EXPECT_NE(d, CellOffset(0, 0));
            // The tick loop takes a non-empty list as the pick, so an old entry would end the next
            // round on its first tick.
            roamer.Cells.clear();
            roamer.BecameIdle(*r.unit); // a new delay for the next pick
        }
    }
}

TEST(IdleRoamingTests, MissesOffTheMapShrinkTheRadiusUntilTheOwnCellIsPicked) {
    Roaming r("3,3,1,1"); // one cell of map
    RecordingRoamer& roamer = r.Place(PackedCell(3, 3));
    // With the default rules the delay is 0, so each idle tick is a try, and at radius 1 each try
    // lands outside the one-cell map.
    for (int32_t tick = 1; tick <= 4; ++tick) {
        roamer.IdleTick(*r.unit);
        EXPECT_EQ(roamer.Misses(), tick);
        EXPECT_EQ(roamer.CurrentRadius(), 1);
    }
    roamer.IdleTick(*r.unit);
    EXPECT_EQ(roamer.CurrentRadius(), 0) << "the fifth miss";
    EXPECT_TRUE(roamer.Cells.empty());
    EXPECT_LT(roamer.Countdown(), 0) << "it tries again on every idle tick";
    // At radius 0 the facing drawn no longer matters: the pick is the unit's own cell, which is on
    // the map.
    roamer.IdleTick(*r.unit);
    EXPECT_EQ(roamer.Cells, std::vector<PackedCell>{PackedCell(3, 3)});
    EXPECT_EQ(roamer.Misses(), 0);
    EXPECT_EQ(roamer.CurrentRadius(), 1) << "back to the configured radius";
}

TEST(IdleRoamingTests, TerrainToAvoidFailsEveryPickWithoutShrinking) {
    Roaming r;
    r.config.AvoidTerrain = {"Rock", "Grass"}; // every cell of the test map
    r.config.RoamRadius = 2;
    RecordingRoamer& roamer = r.Place(PackedCell(3, 3));
    // Twelve tries are more than twice the five misses that shrink the radius under the same
    // default, so counting these as misses would show in the radius.
    for (int32_t tick = 0; tick < 12; ++tick) {
        const int32_t draws = r.Random().TotalCount();
        roamer.IdleTick(*r.unit);
        // The facing is drawn before the terrain rejects the cell, so a failed try uses up the
        // generator just as a good one does.
        EXPECT_EQ(r.Random().TotalCount() - draws, 1);
    }
    EXPECT_TRUE(roamer.Cells.empty());
    EXPECT_EQ(roamer.CurrentRadius(), 2);
    EXPECT_EQ(roamer.Misses(), 0);
}

TEST(IdleRoamingTests, ADisabledRoamerNeitherCountsNorDraws) {
    Roaming r;
    // No test step grants this flag, so the roamer stays disabled throughout.
    Testing::SetCondition(r.config, "roam");
    RecordingRoamer& roamer = r.Place(PackedCell(3, 3));
    const int32_t draws = r.Random().TotalCount();
    for (int32_t tick = 0; tick < 5; ++tick) roamer.IdleTick(*r.unit);
    // An enabled roamer without a delay would have gone below zero by now.
    EXPECT_EQ(roamer.Countdown(), 0);
    EXPECT_EQ(r.Random().TotalCount(), draws);
    EXPECT_TRUE(roamer.Cells.empty());
}

TEST(IdleRoamingTests, ThePlainStepQueuesAMoveToThePickedCell) {
    Testing::GroundWorld w;
    DelayedRegistrationConfig config;
    std::vector<std::unique_ptr<Object>> more;
    // The real class this time, so RoamTo is not replaced; the ground mover it needs comes with
    // the units of GroundWorld.
    more.push_back(std::make_unique<DelayedRegistration>(config, w.World().SharedRandom()));
    SimEntity* unit = w.Unit(w.viewer, PackedCell(3, 3), std::move(more));
    DelayedRegistration& roaming = unit->Get<DelayedRegistration>();
    ASSERT_EQ(roaming.Mover(), GroundMover::Of(*unit));
    // Called directly, without a world tick, so the queued move has not run yet and still shows
    // the destination it was given.
    roaming.IdleTick(*unit);
    auto* move = dynamic_cast<GroundMoveAction*>(unit->CurrentAction().get());
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->Destination().has_value());
    const CellOffset d = *move->Destination() - PackedCell(3, 3);
    EXPECT_LE(d.X * d.X + d.Y * d.Y, 2);
}

TEST(IdleRoamingTests, RulesThatWouldFailAtRunTimeAreRefusedAtLoad) {
    struct Case {
        int32_t shrink, min, max;
        bool loads;
    };
    // Equal bounds load and mean a fixed delay, as 3..3 shows. A shrink count below 1 is refused,
    // and so is a minimum above the maximum.
    for (const Case& c : {Case{5, 0, 0, true}, Case{1, 3, 3, true}, Case{0, 0, 0, false}, Case{-2, 0, 0, false},
                          Case{5, 4, 3, false}}) {
        auto config = std::make_shared<DelayedRegistrationConfig>();
        config->ShrinkAfterMisses = c.shrink;
        config->MinIdleDelay = c.min;
        config->MaxIdleDelay = c.max;
        if (c.loads)
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, {config})) << c.shrink << " " << c.min << " " << c.max;
        else
            EXPECT_THROW(Testing::RulesWithWeapons({}, {config}), ContentError)
                << c.shrink << " " << c.min << " " << c.max;
    }
}

} // namespace DelayedRegistrationTests
} // namespace Veltor::Common
