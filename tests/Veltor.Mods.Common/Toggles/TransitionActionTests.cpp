/*
 * Tests the actions that drive a two-phase transition, using a fake whose stages are set by hand.
 * An action reads the stage to choose between beginning and completing, then waits until the
 * transition has settled. Since the fake only logs the call and enters a running stage, the test
 * has to settle it, or the action would wait on. The last test checks that an action shows the
 * target lines of what is queued behind it.
 */
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Toggles/ComponentAction.h"
#include "Veltor.Mods.Common/Toggles/TransitionStepAction.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TransitionActionTests {

using Testing::GroundWorld;

// Records its calls; a begun transition runs, and the test settles it.
class Hatch : public TwoPhaseTransition {
public:
    Hatch() : TwoPhaseTransition(Settings()) {}
    // The base is built before the members, so its config has to come from outside the object;
    // this static is shared by the hatches and outlives them.
    static const TwoPhaseTransitionConfig& Settings() {
        static const TwoPhaseTransitionConfig config;
        return config;
    }
    Stage CurrentStage() const override { return stage; }
    void Begin(bool) override {
        calls.push_back("begin");
        stage = Running;
    }
    void Complete(bool) override {
        calls.push_back("complete");
        stage = RunningBack;
    }
    bool TurnsFirst() const override { return turnsFirst; }
    // Differs from the starting facing of 0, so a facing of 256 at the end proves that the turn
    // took place.
    TurnAngle TurnFacing() const override { return TurnAngle(256); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hatch>("TransitionTestHatch").Base<TwoPhaseTransition>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Stage stage = Idle;
    bool turnsFirst = false;
    std::vector<std::string> calls;
};

struct HatchWorld : GroundWorld {
    HatchWorld() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Hatch>());
        unit = Unit(viewer, PackedCell(3, 3), std::move(parts));
        // The turn to 256 is 256 / 64 = 4 times the turn speed, well inside the 40 ticks the test
        // allows.
        moverConfig.TurnSpeed = TurnAngle(64);
    }
    Hatch& HatchOf() { return unit->Get<Hatch>(); }
    SimEntity* unit = nullptr;
};

TEST(ComponentAction, TurnsFirstWhenAskedAndBeginsOrCompletesTheTransition) {
    struct Case {
        const char* name;
        TwoPhaseTransition::Stage stage;
        bool skipTurn, turnsFirst;
        std::vector<std::string> calls;
        int32_t facing;
    };
    // Skipping the turn is more than leaving it out: with skipTurn an idle transition that should
    // turn first is not begun at all, yet a done one is still completed, without turning.
    const Case cases[] = {
        {"idle, turning first", TwoPhaseTransition::Idle, false, true, {"begin"}, 256},
        {"idle without a turn", TwoPhaseTransition::Idle, false, false, {"begin"}, 0},
        {"skip turn before it finished", TwoPhaseTransition::Idle, true, true, {}, 0},
        {"skip turn once done", TwoPhaseTransition::Done, true, true, {"complete"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HatchWorld w;
        Hatch& hatch = w.HatchOf();
        hatch.stage = c.stage;
        hatch.turnsFirst = c.turnsFirst;
        auto action = std::make_shared<ComponentAction>(*w.unit, hatch, c.skipTurn);
        w.unit->QueueAction(false, action);
        for (int32_t tick = 0; tick < 40 && action->State() != EntityActionState::Done; ++tick) {
            w.Tick();
            // The transition settles a tick after it was started.
            if (hatch.stage == TwoPhaseTransition::Running) hatch.stage = TwoPhaseTransition::Done;
            // Running becomes Done and RunningBack becomes Idle, so the two checks cannot both
            // apply in one pass. Without them the action would wait until the loop ran out.
            if (hatch.stage == TwoPhaseTransition::RunningBack) hatch.stage = TwoPhaseTransition::Idle;
        }
        EXPECT_EQ(action->State(), EntityActionState::Done);
        EXPECT_EQ(hatch.calls, c.calls);
        EXPECT_EQ(GroundWorld::MoverOf(w.unit).Facing().Angle(), c.facing);
    }
}

TEST(TransitionStepAction, StartedMidTransitionWaitsForItToSettle) {
    HatchWorld w;
    Hatch& hatch = w.HatchOf();
    // Starting in Running, the step may neither begin nor complete; five ticks without a call show
    // that it waits.
    hatch.stage = TwoPhaseTransition::Running;
    auto step = std::make_shared<TransitionStepAction>(hatch);
    EXPECT_FALSE(step->IsInterruptible());
    w.unit->QueueAction(false, step);
    w.Tick(5);
    EXPECT_TRUE(hatch.calls.empty());
    hatch.stage = TwoPhaseTransition::Done;
    w.Tick();
    EXPECT_EQ(hatch.calls, std::vector<std::string>{"complete"});
    EXPECT_TRUE(step->Started());
    // Complete() left the fake in RunningBack, so the step stays alive until the stage is Idle.
    w.Tick(3);
    EXPECT_NE(step->State(), EntityActionState::Done);
    hatch.stage = TwoPhaseTransition::Idle;
    w.Tick();
    EXPECT_EQ(step->State(), EntityActionState::Done);
    // Still one call: reaching Idle ends the step instead of beginning a new transition.
    EXPECT_EQ(hatch.calls, std::vector<std::string>{"complete"});
}

TEST(ComponentAction, ShowsTheLinesOfTheActionAfterIt) {
    HatchWorld w;
    SimEntity* target = w.Unit(w.ally, PackedCell(5, 5));
    auto action = std::make_shared<ComponentAction>(*w.unit, w.HatchOf(), false);
    const auto lines = [&] {
        std::vector<TargetLineNode> out;
        for (const TargetLineNode& line : TargetLineNodesOf(action, *w.unit)) out.push_back(line);
        return out;
    };
    EXPECT_TRUE(lines().empty());

    // A finished follower is skipped, the next one shows its line.
    auto finished = std::make_shared<WaitTicksAction>(1, true);
    // Set by hand before queueing, as no action runs in this test.
    finished->SetState(EntityActionState::Done);
    action->Queue(finished);
    action->Queue(std::make_shared<ApproachTargetAction>(*w.unit, CommandTarget::Entity(target->shared_from_this()), 0,
                                                         ArgbColor(0xFFFF0000)));
    const std::vector<TargetLineNode> shown = lines();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Target.TargetEntity().get(), target);
    EXPECT_EQ(shown[0].Colour, ArgbColor(0xFFFF0000));
}

} // namespace TransitionActionTests
} // namespace Veltor::Common
