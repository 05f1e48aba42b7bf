/*
 * Runs HandlerApproachAction on a unit in a small ground world and watches how it finds a berth
 * host, approaches it and hands the unit over, or waits and tries again. Bay is a berth host whose
 * approach is a one-tick child with a move result picked by the test; it notes the frame of each
 * approach call and counts the handovers. HandlerWorld places one such host and one visiting unit
 * with a handler switch, so a search has a single candidate. The running cases queue the action,
 * tick the world and then read the counters of bay, client and switch.
 */
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerInterfaces.h"

#include "BerthFixtures.h"

#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace HandlerApproachActionTests {

using Testing::GroundWorld;

using Testing::TestClient;

// Approaches by a one-tick step whose result the test sets; in place
// after `stepsNeeded` approaches.
class Bay : public BerthHost {
public:
    explicit Bay(const BerthHostConfig* config) : BerthHost(config) {}
    // True means the unit is still on its way and a child was queued; false means it is in place.
    // The call is counted before the comparison, so with stepsNeeded = 1 the first call (1 > 1
    // fails) queues a step and the second (2 > 1) reports arrival.
    bool MoveIntoPosition(EntityAction& action, SimEntity&, SimEntity& entity, RepeatCountdown& countdown) override {
        approachTicks.push_back(entity.World().FrameNumber());
        if (static_cast<int32_t>(approachTicks.size()) > stepsNeeded) return false;
        // Written to the unit's own mover before the child runs, so the result is there to read
        // when the action resumes after the step.
        GroundMover::Of(entity)->LastMoveResult = stepResult;
        countdown.Arm();
        action.QueueChild(std::make_shared<WaitTicksAction>(1, true));
        return true;
    }
    // Queues no child, so after the handover the action has nothing left to wait for and can end.
    void QueueBerthAction(EntityAction&, SimEntity&, SimEntity&, int32_t) override { ++handled; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Bay>("HandlerTestBay").Base<BerthHost>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t stepsNeeded = 1;
    GroundMover::MoveResult stepResult = GroundMover::MoveResult::Arrived;
    std::vector<int32_t> approachTicks;
    int32_t handled = 0;
};

struct HandlerWorld : GroundWorld {
    HandlerWorld() {
        switchConfig.RetryWaitTicks = 5;
        bayConfig = Testing::DockConfig();
        std::vector<std::unique_ptr<Object>> hostParts;
        // The bay is built from the address of bayConfig, which is why that configuration is
        // filled first and is a member of the fixture, not a local.
        hostParts.push_back(std::make_unique<Bay>(&bayConfig));
        host = Unit(viewer, PackedCell(5, 5), std::move(hostParts));
        unit = Unit(viewer, PackedCell(1, 1), Testing::VisitorParts(switchConfig));
    }
    HandlerSwitch& SwitchOf() { return unit->Get<HandlerSwitch>(); }
    TestClient& ClientOf() { return unit->Get<TestClient>(); }
    Bay& BayOf() { return host->Get<Bay>(); }
    HandlerSwitchConfig switchConfig;
    BerthHostConfig bayConfig;
    SimEntity* host = nullptr;
    SimEntity* unit = nullptr;
};

TEST(HandlerApproachAction, FindsAHandlerOnTheHostApproachesAndHandsOver) {
    HandlerWorld w;
    auto action =
        std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false, ArgbColor(0xFF0000FF));
    w.unit->QueueAction(false, action);
    w.Tick(5);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(action->Handler(), &w.BayOf());
    EXPECT_EQ(w.BayOf().handled, 1);
    EXPECT_EQ(w.ClientOf().approaching, 1);
    EXPECT_EQ(w.SwitchOf().ActiveHost(), &w.BayOf());
    // Only the given host was asked about, once, at the first run.
    EXPECT_EQ(w.ClientOf().asked.size(), 1u);
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action->TargetLineNodes(*w.unit)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), w.host);
}

TEST(HandlerApproachAction, TheLineGoesToTheHostElseToTheGivenHandlersEntity) {
    HandlerWorld w;
    const auto targetsOf = [&w](const HandlerApproachAction& action) {
        std::vector<SimEntity*> targets;
        for (const TargetLineNode& line : action.TargetLineNodes(*w.unit))
            targets.push_back(line.Target.TargetEntity().get());
        return targets;
    };
    const ArgbColor colour(0xFF0000FF);
    struct Case {
        const char* name;
        SimEntity* host;
        BerthHost* handler;
        std::optional<ArgbColor> colour;
        std::vector<SimEntity*> expected;
    };
    // The bay is a part of w.host, so the case with a handler alone expects the same entity as the
    // case with a host. Without a colour there is no line, even when both are given.
    const std::vector<Case> cases{
        {"host", w.host, nullptr, colour, {w.host}},
        {"handler alone", nullptr, &w.BayOf(), colour, {w.host}},
        {"neither", nullptr, nullptr, colour, {}},
        {"no colour", w.host, &w.BayOf(), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // The action is neither queued nor ticked: its line has to follow from the constructor
        // arguments alone.
        const HandlerApproachAction action(*w.unit, c.host, c.handler, false, false, c.colour);
        EXPECT_EQ(targetsOf(action), c.expected) << c.name;
    }
}

TEST(HandlerApproachAction, AHostGoneBeforeTheFirstRunCancelsOnTheFirstTick) {
    HandlerWorld w;
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false);
    // The host goes after the action was built with it and before the action is queued, so the
    // first run is the one that meets the missing host.
    w.World().RemoveEntity(*w.host);
    w.unit->QueueAction(false, action);
    w.Tick();
    EXPECT_TRUE(action->Abandoned());
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(w.SwitchOf().ActiveHost(), nullptr);
    EXPECT_EQ(w.ClientOf().cancelled, 1);
    EXPECT_EQ(w.BayOf().handled, 0);
}

TEST(HandlerApproachAction, WithoutAFreeHandlerItWaitsTheRetryWaitAndSearchesAgain) {
    HandlerWorld w;
    w.ClientOf().accept = false;
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, nullptr, nullptr, false, false);
    w.unit->QueueAction(false, action);
    w.Tick(20);
    // One host in the world: one question per search.
    const std::vector<int32_t> searches = w.ClientOf().asked;
    // With searches four ticks apart, 20 ticks hold about five of them; three are enough for two
    // gaps to compare.
    ASSERT_GE(searches.size(), 3u);
    // The five-tick wait starts in the tick of the search, and the search
    // after it runs in the tick the wait ends.
    for (std::size_t i = 1; i < searches.size(); ++i) EXPECT_EQ(searches[i] - searches[i - 1], 4) << i;
    EXPECT_NE(action->State(), EntityActionState::Done);

    // A handler frees up: the next search takes it.
    w.ClientOf().accept = true;
    // The next search is at most one five-tick wait away, which leaves the rest of the ten ticks
    // for the approach and the handover.
    w.Tick(10);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(w.BayOf().handled, 1);
}

TEST(HandlerApproachAction, AFailedApproachWaitsTwentyToThirtyTicks) {
    HandlerWorld w;
    w.BayOf().stepsNeeded = 3;
    w.BayOf().stepResult = GroundMover::MoveResult::GaveUp;
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false);
    w.unit->QueueAction(false, action);
    // Three failed steps with at most 33 ticks between calls take up to 99 ticks, so 120 are
    // enough to reach the handover.
    w.Tick(120);
    const std::vector<int32_t>& ticks = w.BayOf().approachTicks;
    // Three calls that queue a step, then the fourth that finds the unit in place.
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 20) << i;
        // The upper bound is the longest wait of 30 ticks plus a margin of three for the one-tick
        // child and the resuming of the action.
        EXPECT_LE(ticks[i] - ticks[i - 1], 33) << i;
    }
    EXPECT_EQ(w.BayOf().handled, 1);
}

} // namespace HandlerApproachActionTests
} // namespace Veltor::Common
