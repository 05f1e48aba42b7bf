/*
 * Checks a component that switches a unit between two modes, holding one flag in each, through
 * direct requests, commands and moves. Mode() reads 0 in the first mode, 1 while switching to the
 * second and 2 once there. With no listener a request finishes within the call; with one, neither
 * flag is held until CompleteToSecond() or CompleteToFirst() is called. Some options are read from
 * the fixture's config at call time, so tests also change them after Make().
 */
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Toggles/ModeListener.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseModeInit.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include "../Flags/FlagFixture.h"
#include "../Flags/HeardSounds.h"
#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TwoPhaseTransitionTests {

using Testing::FlagWorld;
using Testing::GroundWorld;

// Records the switches it is told of and leaves them running.
class Animation final : public Object, public ModeListener {
public:
    // The log belongs to the fixture and is only borrowed, so it has to outlive the notifications.
    explicit Animation(std::vector<std::string>* log) : log_(log) {}
    void SwitchingToSecond(SimEntity&, bool skip) override { log_->push_back(skip ? "second, skipped" : "second"); }
    void SwitchingToFirst(SimEntity&, bool skip) override { log_->push_back(skip ? "first, skipped" : "first"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Animation>("TwoPhaseTestAnimation").Interface<ModeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

class TwoPhaseTransitionTest : public ::testing::Test {
protected:
    TwoPhaseTransitionTest() {
        config.FirstModeFlag = "packed";
        config.SecondModeFlag = "deployed";
        config.SwitchToSecondSounds = {"up.wav"};
        config.SwitchToFirstSounds = {"down.wav"};
    }
    // With "!off" the component is enabled from the start, since no test grants "off"; granting
    // "held" blocks it. The unit takes over the component. The transition and unit members point
    // at the latest unit, so a second call in one test replaces both.
    TwoPhaseTransition& Make(int32_t mode = 0, bool withListener = false) {
        config.Condition = std::make_shared<FlagExpression>("!off");
        config.SecondFlagExpression = std::make_shared<FlagExpression>("held");
        config.EvaluateDefaultConditions();
        std::vector<std::unique_ptr<Object>> parts;
        if (withListener) parts.push_back(std::make_unique<Animation>(&log));
        auto part = std::make_unique<TwoPhaseTransition>(config, mode);
        transition = part.get();
        parts.push_back(std::move(part));
        unit = w.Unit(w.viewer, PackedCell(3, 3), std::move(parts));
        return *transition;
    }
    int32_t Level(const char* flag) const { return FlagWorld::Level(*unit, flag); }

    Testing::HeardSounds sounds{"up.wav", "down.wav"};
    GroundWorld w;
    TwoPhaseTransitionConfig config;
    TwoPhaseTransition* transition = nullptr;
    SimEntity* unit = nullptr;
    std::vector<std::string> log;
};

TEST_F(TwoPhaseTransitionTest, WithoutListenersARequestSwitchesInOneCall) {
    TwoPhaseTransition& t = Make();
    EXPECT_EQ(Level("packed"), 1);
    // A request for the current mode changes nothing and stays silent, so the two sounds counted
    // at the end come from the two real switches.
    t.RequestFirst();
    EXPECT_EQ(t.Mode(), 0) << "already in the first mode";
    EXPECT_EQ(sounds.Count(), 0u);

    t.RequestSecond();
    EXPECT_EQ(t.Mode(), 2);
    EXPECT_EQ(Level("packed"), 0);
    EXPECT_EQ(Level("deployed"), 1);
    EXPECT_EQ(t.CurrentStage(), TwoPhaseTransition::Done);
    t.RequestFirst();
    EXPECT_EQ(t.Mode(), 0);
    EXPECT_EQ(Level("packed"), 1);
    EXPECT_EQ(Level("deployed"), 0);
    EXPECT_EQ(sounds.Count(), 2u);
}

TEST_F(TwoPhaseTransitionTest, ListenersHoldTheSwitchWithNeitherFlagUntilTheyComplete) {
    // The option reaches the listener as its skip argument; the transition still waits for
    // completion, as mode 1 shows.
    config.SkipTransition = true;
    TwoPhaseTransition& t = Make(0, true);
    t.RequestSecond();
    EXPECT_EQ(t.Mode(), 1);
    EXPECT_EQ(Level("packed"), 0) << "the first flag goes before the switch";
    EXPECT_EQ(Level("deployed"), 0);
    EXPECT_EQ(log, std::vector<std::string>{"second, skipped"});
    t.RequestSecond();
    EXPECT_EQ(log.size(), 1u) << "no second request while switching";
    t.CompleteToSecond();
    EXPECT_EQ(t.Mode(), 2);
    EXPECT_EQ(Level("deployed"), 1);

    t.RequestFirst();
    EXPECT_EQ(t.CurrentStage(), TwoPhaseTransition::Running);
    EXPECT_EQ(Level("deployed"), 0);
    t.CompleteToFirst();
    EXPECT_EQ(t.Mode(), 0);
    EXPECT_EQ(Level("packed"), 1);
}

TEST_F(TwoPhaseTransitionTest, TheSecondModeNeedsAnAllowedCellThatIsNoRamp) {
    struct Case {
        const char* Name;
        bool Ramp;
        bool IgnoreRamps;
        std::vector<std::string> AllowedTerrain;
        bool Switches;
    };
    // An empty terrain list allows the cell whatever its terrain, and a filled one must contain
    // the cell's terrain. A ramp blocks the switch unless IgnoreRamps is set.
    const Case cases[] = {
        {"plain ground", false, false, {}, true},
        {"a ramp", true, false, {}, false},
        {"a ramp, ignored", true, true, {}, true},
        {"grass where only rock is allowed", false, false, {"Rock"}, false},
        {"grass, allowed", false, false, {"Rock", "Grass"}, true},
    };
    for (const Case& c : cases) {
        config.IgnoreRamps = c.IgnoreRamps;
        config.AllowedTerrain = c.AllowedTerrain;
        // Written in each pass, flat cells included, so a ramp from an earlier case does not stay
        // on the shared map.
        w.Map().Ramps().Set(PackedCell(3, 3), static_cast<uint8_t>(c.Ramp ? 1 : 0));
        // The count runs on across the cases, and the RequestFirst() at the end of a pass adds a
        // sound after a real switch, so each pass compares with a fresh starting count.
        const std::size_t heard = sounds.Count();
        TwoPhaseTransition& t = Make();
        EXPECT_EQ(t.CanSwitch(), c.Switches) << c.Name;
        t.RequestSecond();
        EXPECT_EQ(t.Mode(), c.Switches ? 2 : 0) << c.Name;
        EXPECT_EQ(sounds.Count(), heard + (c.Switches ? 1 : 0)) << c.Name;
        if (c.Switches) {
            EXPECT_TRUE(t.CanSwitch()) << c.Name << ": switching back is always possible";
        } else {
            EXPECT_EQ(Level("packed"), 1) << c.Name;
        }
        t.RequestFirst();
    }
}

TEST_F(TwoPhaseTransitionTest, ACreationModeOfTwoHoldsTheSecondFlagAndTurnsToTheFacing) {
    config.SetFacing = true;
    config.Facing = TurnAngle(256);
    TwoPhaseTransition& t = Make(2);
    EXPECT_EQ(t.Mode(), 2);
    EXPECT_EQ(Level("deployed"), 1);
    EXPECT_EQ(Level("packed"), 0);
    EXPECT_EQ(GroundWorld::MoverOf(unit).Facing(), TurnAngle(256));
}

TEST_F(TwoPhaseTransitionTest, TheCommandQueuesASwitchUnlessTheComponentIsDisabledOrHeld) {
    TwoPhaseTransition& t = Make();
    const int32_t held = unit->GrantFlag("held");
    // The hold drops the command altogether: no action is queued that could switch later.
    unit->DeliverCommand(TwoPhaseTransition::MakeCommand(*unit, false));
    EXPECT_EQ(unit->CurrentAction(), nullptr);
    EXPECT_FALSE(t.CanSwitch());
    unit->RevokeFlag(held);

    unit->DeliverCommand(TwoPhaseTransition::MakeCommand(*unit, false));
    w.Tick(3);
    EXPECT_EQ(t.Mode(), 2);
    unit->DeliverCommand(TwoPhaseTransition::MakeCommand(*unit, false));
    w.Tick(3);
    EXPECT_EQ(t.Mode(), 0);
    EXPECT_EQ(unit->CurrentAction(), nullptr);
}

TEST_F(TwoPhaseTransitionTest, SwitchBackBeforeMovePutsASwitchBackInFrontOfTheMove) {
    config.SwitchBackBeforeMove = true;
    TwoPhaseTransition& t = Make(2);
    std::vector<int32_t> modeAtMove;
    // Records the mode at the moment the move runs, which shows the order: a 0 means the switch
    // back had finished by then, and a single entry means the move ran once.
    auto move = std::make_shared<CallbackAction>([&](SimEntity&) { modeAtMove.push_back(t.Mode()); });
    std::shared_ptr<EntityAction> wrapped = t.WrapMove(move);
    ASSERT_NE(wrapped, move);
    unit->QueueAction(false, wrapped);
    w.Tick(4);
    EXPECT_EQ(modeAtMove, std::vector<int32_t>{0});

    // From the first mode the wrapped move must not toggle, or the callback would see mode 2.
    auto again = std::make_shared<CallbackAction>([&](SimEntity&) { modeAtMove.push_back(t.Mode()); });
    unit->QueueAction(false, t.WrapMove(again));
    w.Tick(4);
    EXPECT_EQ(modeAtMove, (std::vector<int32_t>{0, 0})) << "the first mode is left as it is";

    config.SwitchBackBeforeMove = false;
    EXPECT_EQ(t.WrapMove(move), move);
}

TEST_F(TwoPhaseTransitionTest, ReadyToMoveStartsTheSwitchBackWhenItAsks) {
    TwoPhaseTransition& t = Make(2);
    EXPECT_TRUE(t.ReadyToMove()) << "without SwitchBackOnQuery";
    config.SwitchBackOnQuery = true;
    const int32_t held = unit->GrantFlag("held");
    // The query has a side effect: in the second mode it answers false and starts the switch back
    // itself, though not while held. With no listener that switch ends within the call, so the
    // query after it says true.
    EXPECT_FALSE(t.ReadyToMove());
    EXPECT_EQ(t.Mode(), 2) << "held: no switch";
    unit->RevokeFlag(held);
    EXPECT_FALSE(t.ReadyToMove());
    EXPECT_EQ(t.Mode(), 0);
    EXPECT_TRUE(t.ReadyToMove());
}

TEST(TwoPhaseTransitionConfigTest, TheEditorCheckBoxWritesTheCreationMode) {
    TwoPhaseTransitionConfig config;
    config.EditorOrder = 7;
    const std::vector<EditorCheckBoxOption> options = config.EditorOptions();
    ASSERT_EQ(options.size(), 1u);
    const EditorCheckBoxOption& box = options[0];
    EXPECT_EQ(box.DisplayOrder, 7);
    EntityInitValues inits("unit");
    // Without an init the box reads as unchecked.
    EXPECT_FALSE(box.Getter(inits));
    box.Setter(inits, true);
    EXPECT_TRUE(box.Getter(inits));
    ASSERT_NE(inits.Values().GetOrDefault<TwoPhaseModeInit>(), nullptr);
    EXPECT_EQ(inits.Values().GetOrDefault<TwoPhaseModeInit>()->Value(), 2);
    // Unchecking writes mode 0 rather than removing the init. The value is looked up again
    // afterwards because the setter replaces it, so an earlier pointer must not be reused.
    box.Setter(inits, false);
    EXPECT_FALSE(box.Getter(inits));
    EXPECT_EQ(inits.Values().GetOrDefault<TwoPhaseModeInit>()->Value(), 0) << "one init, replaced";
}

} // namespace TwoPhaseTransitionTests
} // namespace Veltor::Common
