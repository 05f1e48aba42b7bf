/*
 * Tests a component that waits a random number of ticks, draws a facing and turns towards it in
 * steps. TurnWorld builds a unit from a Heading, which stores the facing, and the component under
 * test, which the tests tick by hand. Counting the draws on the world's shared generator shows on
 * which tick a target was chosen. Intervals and the starting facing have to be set before Looker
 * makes the unit, because they are read at that point.
 */
#include "Veltor.Mods.Common/Movement/Ground/RandomTurnComponent.h"

#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace RandomTurnComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;

// A bare facing with no limits of its own: SetFacing takes whatever it is given, so the size of
// each step is the component's doing. Clearing canTurn simulates a unit that is held still.
class Heading final : public Object, public FacingMover {
public:
    explicit Heading(TurnAngle at) : at(at) {}
    TurnAngle Facing() const override { return at; }
    void SetFacing(TurnAngle facing) override { at = facing; }
    TurnAngle TurnSpeed() const override { return TurnAngle(4); }
    bool CanTurnNow() const override { return canTurn; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heading>("RandomTurnTestFacing").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle at;
    bool canTurn = true;
};

// A "looker" kind that faces startFacing when it is made, turning 4 units a tick.
struct TurnWorld : RulesWorld {
    TurnWorld() {
        AddDescriptor("looker",
                      {std::make_shared<MadeBy>([this] { return std::make_unique<Heading>(startFacing); }), config});
        Start();
    }
    // Fills facing and turn, which are null until this is called.
    SimEntity& Looker() {
        SimEntity* e = Described("looker", viewer);
        facing = &e->Get<Heading>();
        turn = &e->Get<RandomTurnComponent>();
        return *e;
    }
    // The next number the shared generator gives below the bound.
    int32_t NextDraw(int32_t bound) {
        // Replays a separate generator, seeded with 0 like the shared one, up to the same count.
        // The shared generator is only read, so peeking does not alter the draw being predicted.
        MtRandom replay(0);
        for (int32_t i = 0; i < World().SharedRandom().TotalCount(); ++i) replay.Next();
        return replay.Next(bound);
    }
    int32_t Draws() { return World().SharedRandom().TotalCount(); }

    std::shared_ptr<RandomTurnComponentConfig> config = std::make_shared<RandomTurnComponentConfig>();
    TurnAngle startFacing;
    Heading* facing = nullptr;
    RandomTurnComponent* turn = nullptr;
};

TEST(RandomTurnComponent, TheFirstTurnComesAfterTheFirstWait) {
    TurnWorld w;
    SimEntity& e = w.Looker();
    const int32_t wait = w.turn->Countdown();
    ASSERT_GE(wait, 400);
    // The upper bound is exclusive: the default wait is 400 to 799 ticks.
    ASSERT_LT(wait, 800);
    EXPECT_EQ(w.turn->Target(), TurnAngle());
    int32_t drawnOn = 0;
    // Stops at the first tick that draws. The limit of 800 lies above the longest wait, so drawnOn
    // stays 0 only if no draw came.
    for (int32_t update = 1; update <= 800 && drawnOn == 0; ++update) {
        const int32_t before = w.Draws();
        w.turn->Tick(e);
        if (w.Draws() != before) drawnOn = update;
    }
    // The tick that uses up the countdown also draws: a wait of 400 draws on update 400, not 401.
    EXPECT_EQ(drawnOn, wait);
    EXPECT_GE(w.turn->Countdown(), 400);
}

TEST(RandomTurnComponent, TurnsAStepAtOnceHoldsThroughTheWaitThenFinishesTheTurn) {
    TurnWorld w;
    w.config->MinimumInterval = 3;
    w.config->MaximumInterval = 3;
    // The target drawn first lies 10 units past the starting facing.
    w.startFacing = TurnAngle(w.NextDraw(1024) - 10);
    const int32_t start = w.startFacing.Angle();
    const int32_t drawsBefore = w.Draws();
    SimEntity& e = w.Looker();
    EXPECT_EQ(w.Draws(), drawsBefore); // equal bounds wait without a draw
    EXPECT_EQ(w.turn->Countdown(), 3);

    std::vector<int32_t> moved;
    std::vector<int32_t> draws;
    for (int32_t update = 0; update < 8; ++update) {
        const int32_t before = w.Draws();
        w.turn->Tick(e);
        // Taking the difference as an angle keeps it right across zero: from 1020 to 0 is -1020,
        // which wraps to 4.
        moved.push_back(TurnAngle(w.facing->at.Angle() - start).Angle());
        draws.push_back(w.Draws() - before);
    }
    // Two updates of the first wait, the draw and its first step, the new
    // wait, two more steps, then the next draw.
    EXPECT_EQ(moved[2], 4);
    // The turn of 10 goes 4, 4, 2, the last step being cut short so as not to overshoot. The
    // eighth value is left out because that tick already steps towards a new target that the test
    // does not predict.
    EXPECT_EQ(std::vector<int32_t>(moved.begin(), moved.begin() + 7), (std::vector<int32_t>{0, 0, 4, 4, 4, 8, 10}));
    // Equal bounds need no draw for the wait, so each 1 is a target being chosen.
    EXPECT_EQ(draws, (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(w.turn->Countdown(), 3);
}

TEST(RandomTurnComponent, AFacingThatMayNotTurnFreezesTheWaitAndTheTurn) {
    TurnWorld w;
    w.config->MinimumInterval = 2;
    w.config->MaximumInterval = 2;
    SimEntity& e = w.Looker();
    w.turn->Tick(e);
    w.turn->Tick(e); // draws a target and steps towards it
    const TurnAngle at = w.facing->at;
    const int32_t countdown = w.turn->Countdown();
    w.facing->canTurn = false;
    // The countdown was just reset to 2, so ten ticks would run it out several times over if it
    // were not frozen.
    for (int32_t i = 0; i < 10; ++i) w.turn->Tick(e);
    EXPECT_EQ(w.facing->at, at);
    EXPECT_EQ(w.turn->Countdown(), countdown);
}

TEST(RandomTurnComponent, AMinimumAboveTheMaximumIsARulesError) {
    auto load = [](int32_t minimum, int32_t maximum) {
        auto turn = std::make_shared<RandomTurnComponentConfig>();
        turn->MinimumInterval = minimum;
        turn->MaximumInterval = maximum;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("looker", EntityDescriptor::FromConfigs("looker", {turn}));
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    };
    // Equal bounds are valid, so the check rejects only a minimum strictly above the maximum.
    EXPECT_NE(load(5, 5), nullptr);
    try {
        load(6, 5);
        // Reached only if load did not throw; ADD_FAILURE records the failure without throwing, so
        // the catch below is not entered.
        ADD_FAILURE() << "6 above 5 was accepted";
    } catch (const ContentError& e) {
        // The message has to name the field and its value, so that a rules author can find the
        // entry.
        EXPECT_NE(std::string(e.what()).find("MinimumInterval (6)"), std::string::npos) << e.what();
    }
}

} // namespace RandomTurnComponentTests
} // namespace Veltor::Common
