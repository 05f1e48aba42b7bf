/*
 * Ticks a world to find the tick in which DelayedRemoval disposes of its entity, and shows that
 * being off the map or having an unmet condition holds the removal back.
 */
#include "Veltor.Mods.Common/Spawners/DelayedRemoval.h"

#include "Veltor.Game/DataTree/FlagExpression.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace DelayedRemovalTests {

using namespace Testing;

TEST(DelayedRemoval, RemovesAtTheEndOfTheTickItsDelayRunsOut) {
    struct Case {
        std::vector<int32_t> Range;
        bool OnMap;
        int32_t RemovedInTick; // -1: not within 10
    };
    // Made before the first tick: a delay of 0 removes at the end of that tick.
    const Case cases[] = {{{0}, true, 1}, {{5}, true, 6}, {{}, true, 1}, {{5}, false, -1}};
    // A delay of 5 lets five ticks pass and removes in the sixth, and an empty range acts like a
    // delay of 0. Off the map, the same delay of 5 removes nothing in the ten ticks watched.
    for (const Case& c : cases) {
        RulesWorld w;
        w.Start();
        DelayedRemovalConfig config;
        config.DelayRange = c.Range;
        config.RemovalFlag = "leaving";
        config.EvaluateDefaultCondition();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DelayedRemoval>(w.World(), config));
        SimEntity* e =
            w.Unit(w.viewer, c.OnMap ? Int3Position(2560, 2560, 0) : Int3Position(40960, 40960, 0), std::move(parts));
        int32_t removedAfter = -1;
        for (int32_t tick = 1; tick <= 10 && removedAfter < 0; ++tick) {
            w.World().Tick();
            if (e->Disposed()) removedAfter = tick;
        }
        EXPECT_EQ(removedAfter, c.RemovedInTick) << c.Range.size();
        if (removedAfter >= 0) {
            // Asks only whether the flag has an entry, not what its level is.
            EXPECT_NE(e->FlagLevels().Find("leaving"), nullptr);
        }
    }
}

TEST(DelayedRemoval, ADisabledComponentNeverCountsDown) {
    RulesWorld w;
    w.Start();
    DelayedRemovalConfig config;
    config.DelayRange = {1};
    // No part of this test grants the flag "never", so the condition stays unmet.
    config.Condition = std::make_shared<FlagExpression>("never");
    config.EvaluateDefaultCondition();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<DelayedRemoval>(w.World(), config));
    SimEntity* e = w.Unit(w.viewer, Int3Position(2560, 2560, 0), std::move(parts));
    for (int32_t tick = 0; tick < 5; ++tick) w.World().Tick();
    // The countdown still holds its starting value after five ticks, so it was paused and not
    // merely prevented from removing the entity.
    EXPECT_EQ(e->Get<DelayedRemoval>().Countdown(), 1);
    EXPECT_FALSE(e->Disposed());
}

} // namespace DelayedRemovalTests
} // namespace Veltor::Common
