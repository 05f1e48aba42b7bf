#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"

#include "Veltor.Game/Application/FrameLoop/FrameLoopDriver.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Veltor {
namespace FrameLoopTests {

// A driver on a fake clock: sleeping moves the clock, the steps are recorded
// with the time they ran at, and the loop ends at a given time.
class FakeDriver final : public FrameLoopDriver {
public:
    struct Step {
        char Kind; // 'L' logic, 'R' render, 'P' suspended pump
        int64_t Time;
    };

    int64_t NowMilliseconds() override { return now; }
    void Sleep(int32_t milliseconds) override {
        EXPECT_GT(milliseconds, 0);
        now += milliseconds;
    }
    bool ExitRequested() override { return now >= endTime || exitNow; }
    const GraphicsSettings& Graphics() override { return graphics; }
    int32_t LogicTimestep() override { return timestep; }
    bool CatchingUp() override { return catchingUp; }
    bool InNormalPlay() override { return normalPlay; }
    void LogicTick() override {
        steps.push_back({'L', now});
        if (onLogic) onLogic(*this);
    }
    void RenderFrame() override { steps.push_back({'R', now}); }
    bool WindowSuspended() override { return suspended; }
    void PumpSuspendedInput() override { steps.push_back({'P', now}); }

    std::vector<int64_t> Times(char kind) const {
        std::vector<int64_t> times;
        for (const Step& step : steps)
            if (step.Kind == kind) times.push_back(step.Time);
        return times;
    }
    std::string Order() const {
        std::string order;
        for (const Step& step : steps) order += step.Kind;
        return order;
    }

    GraphicsSettings graphics;
    int64_t now = 1000;
    int64_t endTime = 1200;
    bool exitNow = false;
    int32_t timestep = FrameLoopPacing::NoWorldTimestep;
    bool catchingUp = false;
    bool normalPlay = false;
    bool suspended = false;
    std::function<void(FakeDriver&)> onLogic;
    std::vector<Step> steps;
};

std::vector<int64_t> Gaps(const std::vector<int64_t>& times) {
    std::vector<int64_t> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

TEST(FrameLoop, RenderIntervalFollowsTheGraphicsSettings) {
    struct Case {
        bool followLogic, cap;
        int32_t maxFramerate, expected;
    };
    const Case cases[] = {{false, true, 60, 16},
                          {false, true, 5000, 1},
                          {false, true, -3, 1000},
                          {false, false, 60, 1},
                          {true, true, 60, 33}};
    for (const Case& c : cases) {
        GraphicsSettings graphics;
        graphics.RenderFollowsLogic = c.followLogic;
        graphics.CapFramerate = c.cap;
        graphics.MaxFramerate = c.maxFramerate;
        EXPECT_EQ(FrameLoopPacing::RenderInterval(graphics, 33), c.expected) << c.maxFramerate;
    }
}

TEST(FrameLoop, NoShownWorldStepsEvery40MsAndRendersAtTheCap) {
    FakeDriver driver;
    driver.graphics.CapFramerate = true;
    driver.graphics.MaxFramerate = 60;
    RunFrameLoop(driver);
    EXPECT_EQ(driver.Times('L'), (std::vector<int64_t>{1000, 1040, 1080, 1120, 1160}));
    for (int64_t gap : Gaps(driver.Times('R'))) EXPECT_EQ(gap, 16);
    EXPECT_EQ(driver.Times('R').front(), 1000);
}

TEST(FrameLoop, ZeroFramerateBecomesSixtyUncappedWithOneMillisecondRenders) {
    FakeDriver driver;
    driver.graphics.CapFramerate = true;
    driver.graphics.MaxFramerate = 0;
    driver.graphics.RepairFramerateForStart();
    EXPECT_EQ(driver.graphics.MaxFramerate, 60);
    EXPECT_FALSE(driver.graphics.CapFramerate);
    driver.endTime = 1050;
    RunFrameLoop(driver);
    std::vector<int64_t> renders = driver.Times('R');
    // Every millisecond but those of a logic step, which renders in the next.
    for (int64_t gap : Gaps(renders)) EXPECT_LE(gap, 2);
    EXPECT_GE(renders.size(), 45u);
}

TEST(FrameLoop, NormalPlayAlternatesLogicAndRender) {
    FakeDriver driver;
    driver.timestep = 1;
    driver.normalPlay = true;
    driver.endTime = 1020;
    RunFrameLoop(driver);
    std::string order = driver.Order();
    ASSERT_GE(order.size(), 10u);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i] == 'L') {
            EXPECT_EQ(order[i + 1], 'R') << order;
        }
}

TEST(FrameLoop, CatchUpRunsOneMillisecondStepsAndRendersEvery200Ms) {
    FakeDriver driver;
    driver.timestep = 40;
    driver.catchingUp = true;
    driver.normalPlay = false;
    driver.graphics.CapFramerate = true;
    driver.endTime = 1601;
    RunFrameLoop(driver);
    EXPECT_EQ(Gaps(driver.Times('L')), std::vector<int64_t>(600, 1));
    EXPECT_EQ(driver.Times('R'), (std::vector<int64_t>{1000, 1200, 1400, 1600}));
}

TEST(FrameLoop, ABacklogOfMoreThan250MsIsDropped) {
    // The first step takes the stall; the next one was due 10 ms after it
    // began, so the backlog is the stall less 10 ms.
    for (int64_t backlog : {251, 250}) {
        FakeDriver driver;
        driver.timestep = 10;
        driver.endTime = 1300;
        driver.onLogic = [backlog, first = true](FakeDriver& d) mutable {
            if (first) d.now += backlog + 10;
            first = false;
        };
        RunFrameLoop(driver);
        std::vector<int64_t> logic = driver.Times('L');
        ASSERT_GE(logic.size(), 3u);
        int64_t resumed = 1000 + backlog + 10;
        EXPECT_EQ(logic[1], resumed);
        if (backlog == 251) {
            // One step, then the timestep again.
            EXPECT_EQ(logic[2], resumed + 10);
        } else {
            // The backlog is worked off back to back.
            EXPECT_EQ(logic[2], resumed);
            EXPECT_EQ(std::count(logic.begin(), logic.end(), resumed), 26);
        }
    }
}

TEST(FrameLoop, SuspendedWindowPumpsInputInsteadOfRendering) {
    FakeDriver driver;
    driver.suspended = true;
    driver.normalPlay = true;
    driver.graphics.CapFramerate = true;
    driver.graphics.MaxFramerate = 10;
    driver.endTime = 1300;
    RunFrameLoop(driver);
    EXPECT_TRUE(driver.Times('R').empty());
    EXPECT_EQ(driver.Times('P'), (std::vector<int64_t>{1000, 1100, 1200}));
    // The owed render is dropped, so logic keeps its timestep.
    EXPECT_EQ(driver.Times('L').size(), 8u);
}

TEST(FrameLoop, AnExitRequestedInALogicStepStillRendersThatPass) {
    FakeDriver driver;
    driver.normalPlay = true;
    driver.onLogic = [](FakeDriver& d) { d.exitNow = true; };
    RunFrameLoop(driver);
    EXPECT_EQ(driver.Order(), "LR");

    FakeDriver stopped;
    stopped.exitNow = true;
    RunFrameLoop(stopped);
    EXPECT_TRUE(stopped.steps.empty());
}

} // namespace FrameLoopTests
} // namespace Veltor
