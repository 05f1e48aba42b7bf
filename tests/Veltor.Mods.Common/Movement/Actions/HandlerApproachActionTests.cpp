/*
 * Runs a HandlerApproachAction on a unit that carries a Switch, with a Bay on a second entity as
 * the handler to reach. The Switch names the Bay or reports none, the Bay then answers each
 * approach with a one-tick child step until it counts itself in place, and the action hands over
 * through QueueHandling. Both record frame numbers or call counts, from which the tests read the
 * retry wait, the wait after a failed approach and the clean-up after a cancel. The Switch starts
 * without a Bay, so a test has to set the pointer before a handler can be found.
 */
#include "Veltor.Mods.Common/Movement/Actions/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Movement/Actions/HandlerInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace {

using Testing::GroundWorld;

// Approaches by a one-tick step whose result the test sets; in place
// after `stepsNeeded` approaches.
class Bay : public Object, public HostHandler {
public:
    bool IsUsable() const override { return true; }
    bool QueueApproach(EntityAction& action, SimEntity&, SimEntity& entity, HandlerSwitch&,
                       RepeatCountdown& countdown) override {
        approachTicks.push_back(entity.World().FrameNumber());
        // The call has been recorded already, so with stepsNeeded 1 the first call sees size 1 and
        // queues a step, while the second sees size 2 and returns false to say the entity is in
        // place.
        if (static_cast<int32_t>(approachTicks.size()) > stepsNeeded) return false;
        // Written before the step is queued, so that the action finds the chosen result once the
        // child has finished. GaveUp is what leads to the long wait in the last test.
        GroundMover::Of(entity)->LastMoveResult = stepResult;
        countdown.Arm();
        action.QueueChild(std::make_shared<WaitTicksAction>(1, true));
        return true;
    }
    void QueueHandling(EntityAction&, SimEntity&, SimEntity&, HandlerSwitch&) override { ++handled; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Bay>("HandlerTestBay");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t stepsNeeded = 1;
    GroundMover::MoveResult stepResult = GroundMover::MoveResult::Arrived;
    std::vector<int32_t> approachTicks;
    int32_t handled = 0;
};

class Switch : public Object, public HandlerSwitch, public HandlerApproachListener {
public:
    bool IsDisabled() const override { return false; }
    int32_t RetryWait() const override { return 5; }
    // Serves the case where the action was given a host. It leaves searchTicks alone, so an empty
    // list shows that no open search took place.
    std::optional<HandlerChoice> TryActivateForEntity(SimEntity&, SimEntity& host, bool, bool) override {
        if (bay == nullptr) return std::nullopt;
        return HandlerChoice{&host, bay};
    }
    std::optional<HandlerChoice> TryActivateFor(SimEntity& entity, bool, bool) override {
        searchTicks.push_back(entity.World().FrameNumber());
        if (bay == nullptr) return std::nullopt;
        // bayHost has to be set together with bay, or the choice would carry a null host.
        return HandlerChoice{bayHost, bay};
    }
    bool Activate(SimEntity&, SimEntity&, HostHandler&) override { return true; }
    void Deactivate(SimEntity&) override { ++deactivations; }
    void OnApproaching(SimEntity&, SimEntity&, HostHandler&) override { ++approaching; }
    void OnApproachCancelled(SimEntity&) override { ++cancelled; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Switch>("HandlerTestSwitch")
                                          .Interface<HandlerSwitch>()
                                          .Interface<HandlerApproachListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Bay* bay = nullptr;
    SimEntity* bayHost = nullptr;
    std::vector<int32_t> searchTicks;
    int32_t deactivations = 0, approaching = 0, cancelled = 0;
};

struct HandlerWorld : GroundWorld {
    HandlerWorld() {
        std::vector<std::unique_ptr<Object>> hostParts;
        hostParts.push_back(std::make_unique<Bay>());
        host = Unit(viewer, PackedCell(5, 5), std::move(hostParts));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Switch>());
        unit = Unit(viewer, PackedCell(1, 1), std::move(parts));
    }
    Switch& SwitchOf() { return unit->Get<Switch>(); }
    Bay& BayOf() { return host->Get<Bay>(); }
    SimEntity* host = nullptr;
    SimEntity* unit = nullptr;
};

TEST(HandlerApproachAction, FindsAHandlerOnTheHostApproachesAndHandsOver) {
    HandlerWorld w;
    w.SwitchOf().bay = &w.BayOf();
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false,
                                                          ArgbColor(0xFF0000FF));
    w.unit->QueueAction(false, action);
    w.Tick(5);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(action->Handler(), &w.BayOf());
    EXPECT_EQ(w.BayOf().handled, 1);
    EXPECT_EQ(w.SwitchOf().approaching, 1);
    EXPECT_TRUE(w.SwitchOf().searchTicks.empty());
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action->TargetLineNodes(*w.unit)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), w.host);
}

TEST(HandlerApproachAction, AHostGoneBeforeTheFirstRunCancelsOnTheFirstTick) {
    HandlerWorld w;
    w.SwitchOf().bay = &w.BayOf();
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false);
    // The host goes after the action was built with it but before the first tick, so the action
    // has to notice the loss itself on its first run.
    w.World().RemoveEntity(*w.host);
    w.unit->QueueAction(false, action);
    w.Tick();
    EXPECT_TRUE(action->Abandoned());
    EXPECT_EQ(action->State(), EntityActionState::Done);
    // Cancelling still goes through the switch, with one Deactivate and one OnApproachCancelled,
    // even though the action had no earlier tick in which to activate a handler.
    EXPECT_EQ(w.SwitchOf().deactivations, 1);
    EXPECT_EQ(w.SwitchOf().cancelled, 1);
    EXPECT_EQ(w.BayOf().handled, 0);
}

TEST(HandlerApproachAction, WithoutAFreeHandlerItWaitsTheRetryWaitAndSearchesAgain) {
    HandlerWorld w;
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, nullptr, nullptr, false, false);
    w.unit->QueueAction(false, action);
    w.Tick(20);
    const std::vector<int32_t>& searches = w.SwitchOf().searchTicks;
    // Three searches give two gaps to compare; without them the loop below would pass with nothing
    // checked.
    ASSERT_GE(searches.size(), 3u);
    // The five-tick wait starts in the tick of the search, and the search
    // after it runs in the tick the wait ends.
    for (std::size_t i = 1; i < searches.size(); ++i) EXPECT_EQ(searches[i] - searches[i - 1], 4) << i;
    EXPECT_NE(action->State(), EntityActionState::Done);

    // A handler frees up: the next search takes it.
    w.SwitchOf().bay = &w.BayOf();
    w.SwitchOf().bayHost = w.host;
    w.Tick(10);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(w.BayOf().handled, 1);
}

TEST(HandlerApproachAction, AFailedApproachWaitsTwentyToThirtyTicks) {
    HandlerWorld w;
    w.SwitchOf().bay = &w.BayOf();
    // Three approaches fail and the fourth call finds the entity in place, which makes four
    // entries in approachTicks and three gaps.
    w.BayOf().stepsNeeded = 3;
    w.BayOf().stepResult = GroundMover::MoveResult::GaveUp;
    auto action = std::make_shared<HandlerApproachAction>(*w.unit, w.host, nullptr, false, false);
    w.unit->QueueAction(false, action);
    // Three gaps of at most 33 ticks come to 99, so 120 ticks leave room for the handover too.
    w.Tick(120);
    const std::vector<int32_t>& ticks = w.BayOf().approachTicks;
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 20) << i;
        // The gap also takes in the one-tick step, so the limit lies a little above thirty.
        EXPECT_LE(ticks[i] - ticks[i - 1], 33) << i;
    }
    EXPECT_EQ(w.BayOf().handled, 1);
}

} // namespace
} // namespace Veltor::Common
