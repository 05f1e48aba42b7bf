/*
 * Drives the two countdown effects through real world ticks and checks when their callbacks run.
 * An effect is handed to the world, counts down as the world ticks, leaves the effect list and
 * then calls back, once. One effect calls a plain function, the other a shared handler with a
 * stored target and argument.
 */
#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"

#include "Veltor.Game/Simulation/Effects/DelayedTargetCallbackEffect.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/TargetCallbackHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace DelayedCallbackEffectTests {

// Ticks the world until the callback has run; the frames in which it ran.
TEST(DelayedCallbackEffectTest, RunsAtTheEndOfTheFrameWhoseTickEndsTheDelay) {
    struct Case {
        int32_t Delay;
        int32_t Frame;
    };
    // Delays of 0 and -5 behave like 1 and run in the first frame, while 3 waits for the third
    // tick.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-5, 1}}) {
        SimulationWorld world;
        std::vector<int32_t> ranIn;
        bool removedFirst = false;
        world.AddEffect(std::make_unique<DelayedCallbackEffect>(c.Delay, [&] {
            ranIn.push_back(world.FrameNumber());
            removedFirst = world.Effects().empty();
        }));
        // Five ticks go past the longest delay, so a callback that ran again would add a second
        // entry to ranIn.
        for (int i = 0; i < 5; ++i) world.Tick();
        EXPECT_EQ(ranIn, (std::vector<int32_t>{c.Frame})) << "delay " << c.Delay;
        EXPECT_TRUE(removedFirst) << "the effect leaves the world before its callback runs";
    }
}

TEST(DelayedCallbackEffectTest, NothingHappensOnTheTicksBeforeTheLast) {
    SimulationWorld world;
    int runs = 0;
    auto effect = std::make_unique<DelayedCallbackEffect>(3, [&] { ++runs; });
    // Ownership moves to the world on the next line. This pointer is valid only while the effect
    // stays there, so it is not used after the third tick, which removes it.
    DelayedCallbackEffect* e = effect.get();
    world.AddEffect(std::move(effect));
    world.Tick();
    world.Tick();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(e->RemainingTicks(), 1);
    EXPECT_EQ(world.Effects().size(), 1u);
    world.Tick();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(world.Effects().empty());
}

class RecordingHandler final : public TargetCallbackHandler {
public:
    void Run(const CommandTarget& target, Object* argument) override {
        Targets.push_back(target);
        Arguments.push_back(argument);
    }
    std::vector<CommandTarget> Targets;
    std::vector<Object*> Arguments;
};

TEST(DelayedTargetCallbackEffectTest, CallsTheHandlerWithItsTargetAndArgument) {
    SimulationWorld world;
    // Shared with the effect, so the test can still read the recorded calls after the effect has
    // left the world.
    auto handler = std::make_shared<RecordingHandler>();
    CommandTarget target = CommandTarget::Position(Int3Position(1, 2, 3));
    world.AddEffect(std::make_unique<DelayedTargetCallbackEffect>(2, handler, target, nullptr));
    world.Tick();
    EXPECT_TRUE(handler->Targets.empty());
    world.Tick();
    ASSERT_EQ(handler->Targets.size(), 1u);
    EXPECT_EQ(handler->Targets[0], target);
    EXPECT_EQ(handler->Arguments[0], nullptr);
    EXPECT_TRUE(world.Effects().empty());
}

} // namespace DelayedCallbackEffectTests
} // namespace Veltor
