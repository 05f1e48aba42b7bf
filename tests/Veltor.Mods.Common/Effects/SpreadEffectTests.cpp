/*
 * Checks how a spread effect moves, turns, expires and is drawn, mostly by adding one to a shown
 * world and ticking it. The fixture supplies the source entity, the sequence names and the start
 * position, while each test picks lifetime, speed, spread, interval and facing. Position and angle
 * are read back after each tick and compared with values worked out independently. The turning
 * arithmetic is also tested alone, without a world.
 */
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpreadEffectTests {

class SpreadEffectTest : public ::testing::Test {
protected:
    SpreadEffectTest()
        : shown([](Veltor::Testing::DescriptorTable& rules) { rules.Add("thing", {}); }),
          source(shown.World().CreateEntity(true, "thing", TypeIndexedSet{})) {}

    // The sequence names and start position come from the fixture at the time of the call. The
    // effect is handed over to the shown world, so the returned pointer is valid only while the
    // effect stays there.
    SpreadEffect* Spread(std::vector<int32_t> lifetime, WorldLength speed, int32_t spread, int32_t interval,
                         TurnAngle facing, bool visibleThroughFog = true) {
        return shown.Add(std::make_unique<SpreadEffect>(
            *source, *shown.sequences, "fx", sequences, "", false, lifetime, std::vector<WorldLength>{speed},
            std::vector<WorldLength>{WorldLength(0)}, spread, interval, start, facing, visibleThroughFog));
    }

    Veltor::Testing::ShownEffectWorld shown;
    std::shared_ptr<SimEntity> source;
    std::vector<std::string> sequences{"loop"};
    Int3Position start{4096, 4096, 0};
};

TEST(SpreadEffectTurnTest, TurnsOnTheFacingGridAndWrapsBothWays) {
    struct Case {
        int32_t Angle;
        int32_t Turn;
        int32_t Turned;
    };
    // Angles wrap at 1024 and a turn counts in steps of 4. So 1020 by 2 gives 1028, which wraps to
    // 4, and 8 by -3 gives -4, which wraps to 1020. An angle off the grid is rounded down even
    // without a turn, as 1023 becomes 1020.
    for (Case c : {Case{1020, 2, 4}, Case{8, -3, 1020}, Case{0, 0, 0}, Case{4, -1, 0}, Case{1023, 0, 1020},
                   Case{512, -256, 512}, Case{0, -512, 0}})
        EXPECT_EQ(SpreadEffect::TurnedAngle(c.Angle, c.Turn), c.Turned) << c.Angle << " by " << c.Turn;
}

TEST_F(SpreadEffectTest, WithoutSpreadItMovesItsSpeedAlongItsFacingEveryTick) {
    for (TurnAngle facing : {TurnAngle::Zero, TurnAngle(256), TurnAngle(100)}) {
        // The rotated step is computed once and multiplied by the tick, so the effect must add the
        // same rounded step each time. At facing 100, rotating the whole distance travelled could
        // round differently.
        const Int3Offset step = Int3Offset(37, 0, 0).Rotate(IntRotation::FromYaw(facing));
        SpreadEffect* spread = Spread({50}, WorldLength(37), 0, 2, facing);
        for (int32_t tick = 1; tick <= 10; ++tick) {
            shown.World().Tick();
            ASSERT_EQ(spread->Position() - start, Int3Offset(step.X * tick, step.Y * tick, step.Z * tick))
                << "facing " << facing.Angle() << ", tick " << tick;
        }
        EXPECT_EQ(spread->Angle(), facing.Angle() / 4 * 4);
        (void)shown.World().RemoveEffect(spread);
    }
    EXPECT_EQ(Int3Offset(37, 0, 0).Rotate(IntRotation::FromYaw(TurnAngle::Zero)), Int3Offset(37, 0, 0));
}

TEST_F(SpreadEffectTest, MovesForItsLifetimeAndLeavesTheIndexOnTheTickAfter) {
    // At 10 per tick, five ticks cover 50. The effect is still in the world then, and the sixth
    // tick takes it out of both the world and the index of placed effects.
    SpreadEffect* spread = Spread({5}, WorldLength(10), 0, 0, TurnAngle::Zero);
    EXPECT_EQ(shown.Placed().size(), 1u) << "filed when made";
    for (int32_t tick = 1; tick <= 5; ++tick) shown.World().Tick();
    EXPECT_EQ(spread->Position(), start + Int3Offset(50, 0, 0));
    EXPECT_TRUE(shown.InWorld(spread));
    shown.World().Tick();
    EXPECT_TRUE(shown.World().Effects().empty());
    EXPECT_TRUE(shown.Placed().empty());

    SpreadEffect* never = Spread({}, WorldLength(10), 0, 0, TurnAngle::Zero);
    shown.World().Tick();
    EXPECT_TRUE(shown.World().Effects().empty()) << "an empty lifetime ends on the first tick";
    (void)never;
}

TEST_F(SpreadEffectTest, TurnsAtMostItsSpreadEachTurnStepAndDrawsOnlyFromTheLocalGenerator) {
    const int32_t sharedBefore = shown.World().SharedRandom().TotalCount();
    const int32_t localBefore = shown.World().LocalRandom().TotalCount();
    SpreadEffect* spread = Spread({40}, WorldLength(20), 3, 1, TurnAngle(512));
    int32_t angle = spread->Angle();
    for (int32_t tick = 1; tick <= 40; ++tick) {
        shown.World().Tick();
        // The change is counted in grid steps of 4. Crossing zero needs a correction: from 1020 to
        // 4 the division gives -254, and adding 256 yields the real turn of 2.
        int32_t turn = (spread->Angle() - angle) / 4;
        if (turn > 128) turn -= 256;
        if (turn < -128) turn += 256;
        ASSERT_EQ(spread->Angle() % 4, 0);
        ASSERT_GE(turn, -3) << "tick " << tick;
        ASSERT_LE(turn, 3) << "tick " << tick;
        // An interval of 1 leaves one tick between turn steps, so the angle must hold still on
        // even ticks.
        if (tick % 2 == 0) {
            ASSERT_EQ(turn, 0) << "turn steps come on ticks 1, 3, 5 ...";
        }
        angle = spread->Angle();
    }
    // A draw from the shared generator would shift the numbers its later users get, so its count
    // must not move. The local count must grow, which shows that turns were really drawn.
    EXPECT_EQ(shown.World().SharedRandom().TotalCount(), sharedBefore);
    EXPECT_GT(shown.World().LocalRandom().TotalCount(), localBefore);
}

TEST_F(SpreadEffectTest, FogHidesItUnlessItIsVisibleThroughFog) {
    SpreadEffect* hidden = Spread({9}, WorldLength(0), 0, 0, TurnAngle::Zero, false);
    SpreadEffect* seen = Spread({9}, WorldLength(0), 0, 0, TurnAngle::Zero, true);
    // Before a participant's view is set, even the effect that fog can hide is drawn. The fog test
    // takes hold only after the view is set below.
    EXPECT_EQ(hidden->Renderables(shown.Renderer()).size(), 1u) << "nobody's view is shown";
    std::vector<ParticipantObject*> players = shown.Participants({{"Multi0", 1}});
    shown.ViewThroughFog(*players[0], true);
    EXPECT_TRUE(hidden->Renderables(shown.Renderer()).empty());
    EXPECT_EQ(seen->Renderables(shown.Renderer()).size(), 1u);
}

TEST_F(SpreadEffectTest, NeedsASequenceToPlay) {
    sequences.clear();
    EXPECT_THROW(SpreadEffect(*source, *shown.sequences, "fx", sequences, "", false, std::vector<int32_t>{5}, {}, {}, 0,
                              0, start, TurnAngle::Zero, true),
                 ArgumentError);
}

} // namespace SpreadEffectTests
} // namespace Veltor::Common
