#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include "Relocation/RelocationWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Tesk {
namespace TickDelayActionTests {

using Testing::RelocationWorld;

// Counts its own ticks; ends after the first.
class StepProbe final : public EntityAction {
public:
    int ticks = 0;

protected:
    bool Tick(SimEntity&) override {
        ++ticks;
        return true;
    }
};

// Queues a delay and then a probe as its children on its first run, the way
// the rule actions chain a pause before their next step.
class DelayingParent final : public EntityAction {
public:
    DelayingParent(int32_t delay, std::shared_ptr<StepProbe> step) : delay_(delay), step_(std::move(step)) {
        SetChildHasPriority(true);
    }

protected:
    void OnFirstRun(SimEntity&) override {
        QueueChild(std::make_shared<TickDelayAction>(delay_));
        QueueChild(step_);
    }

private:
    int32_t delay_;
    std::shared_ptr<StepProbe> step_;
};

TEST(TickDelayActionTest, TheStepBehindADelayRunsOnlyAfterThatManyTicks) {
    for (int32_t delay : {0, 1, 4}) {
        RelocationWorld r;
        SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
        r.w.Tick();
        auto step = std::make_shared<StepProbe>();
        auto parent = std::make_shared<DelayingParent>(delay, step);
        unit.QueueAction(false, parent);
        int frames = 0;
        while (step->ticks == 0 && frames < 20) {
            r.w.Tick();
            ++frames;
        }
        // The delay ends in its (delay + 1)-th tick and the step queued
        // behind it starts in that same tick.
        EXPECT_EQ(frames, delay + 1) << delay;
        EXPECT_EQ(step->ticks, 1) << delay;
        r.w.Tick();
        EXPECT_EQ(parent->State(), EntityActionState::Done) << delay;
    }
}

TEST(TickDelayActionTest, ACancelEndsTheDelayAtOnce) {
    RelocationWorld r;
    SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    r.w.Tick();
    auto delay = std::make_shared<TickDelayAction>(50);
    unit.QueueAction(false, delay);
    r.w.Tick();
    EXPECT_EQ(delay->State(), EntityActionState::Active);
    delay->Cancel(unit, false);
    r.w.Tick();
    EXPECT_EQ(delay->State(), EntityActionState::Done);
    EXPECT_EQ(delay->Remaining(), 49);
}

} // namespace TickDelayActionTests
} // namespace Veltor::Tesk
