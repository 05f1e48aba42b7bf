/*
 * Tests the actions an entity runs to turn, wait, jump, land, deploy or be sold, largely by
 * counting ticks, because the tick in which an action ends is part of what callers rely on.
 * ActionTest supplies a started world; FootprintTest adds a chain of leading action, waiting
 * command and long wait, which shows whether the queue goes on after the step. SaleTest registers
 * a sellable kind and a notice recorder before starting its world, and one tick then carries out
 * the sale. The refund sum and the condition for the sale text are checked through static calls
 * without any action.
 */
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Commands/Structures/SaleRules.h"
#include "Veltor.Mods.Common/Commands/Structures/SellAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/LandingActionSource.h"
#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"

#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/GroundWorld.h"
#include "../CommandFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CommandActionTests {

using Testing::FakeNotifier;
using Testing::FakeProvider;
using Testing::FakeRunner;

// A mover whose facing a test can read and write directly. CanTurnNow follows the held flag, so a
// turn can be frozen without touching the action, and a speed of 32 is small enough to observe
// single steps.
class Turner final : public Object, public FacingMover {
public:
    TurnAngle Facing() const override { return facing; }
    void SetFacing(TurnAngle value) override { facing = value; }
    TurnAngle TurnSpeed() const override { return speed; }
    bool CanTurnNow() const override { return !held; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Turner>("CommandTestTurner").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle facing{0};
    TurnAngle speed{32};
    bool held = false;
};

// The constructor starts the world, so tests on this fixture put units into a running one.
// SaleTest has kinds to add first and therefore starts its world itself.
struct ActionTest : ::testing::Test {
    ActionTest() { w.Start(); }
    SimEntity* Unit(std::vector<std::unique_ptr<Object>> parts = {}) {
        return w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    }
    // The tick (1-based) in which the action reported done, 0 when not
    // within the limit.
    int TicksUntilDone(SimEntity& e, const std::shared_ptr<EntityAction>& action, int limit = 20) {
        // The state is read after the world has ticked, so an action that ends on its first run
        // gives 1, which keeps 0 free to mean that the limit was reached.
        for (int tick = 1; tick <= limit; ++tick) {
            w.World().Tick();
            if (action->State() == EntityActionState::Done) return tick;
        }
        return 0;
        (void)e;
    }
    Testing::RulesWorld w;
};

TEST_F(ActionTest, TurningStepsAtTheSpeedAndHalfATurnGoesTheNegativeWay) {
    struct Case {
        int32_t to;
        std::vector<int32_t> facings;
    };
    // Facings wrap at 1024. From 0 to 512 both ways are equally long, and the negative one gives 0
    // - 32 = 992. To 1000 the short way is 24 back, less than the speed of 32, so one tick is
    // enough. To 100 the fourth step is cut from 32 to 4.
    const Case cases[] = {{100, {32, 64, 96, 100}}, {512, {992, 960, 928}}, {1000, {1000}}};
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Turner>());
        SimEntity* unit = Unit(std::move(parts));
        Turner& turner = unit->Get<Turner>();
        auto turn = std::make_shared<TurnAction>(*unit, TurnAngle(c.to));
        unit->QueueAction(false, turn);
        for (int32_t expected : c.facings) {
            unit->Tick();
            EXPECT_EQ(turner.facing.Angle(), expected) << c.to;
            EXPECT_NE(turn->State(), EntityActionState::Done) << c.to;
        }
        // Reaching the facing does not end the turn; the action is done in the following tick. The
        // 512 row stops at 928, so this part is skipped for it.
        if (turner.facing.Angle() == c.to) {
            unit->Tick();
            EXPECT_EQ(turn->State(), EntityActionState::Done) << c.to;
        }
    }
}

TEST_F(ActionTest, ATurnWaitsWhileTheMoverIsHeld) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Turner>());
    SimEntity* unit = Unit(std::move(parts));
    // The target equals the current facing, so the turn has nothing left to do and the hold alone
    // keeps it open.
    unit->Get<Turner>().held = true;
    auto turn = std::make_shared<TurnAction>(*unit, TurnAngle(0)); // already facing it
    unit->QueueAction(false, turn);
    unit->Tick();
    unit->Tick();
    EXPECT_NE(turn->State(), EntityActionState::Done);
    unit->Get<Turner>().held = false;
    unit->Tick();
    EXPECT_EQ(turn->State(), EntityActionState::Done);
}

TEST_F(ActionTest, WaitsEndInTheTickAfterTheirCountAndWhenTheirConditionHolds) {
    struct Case {
        int32_t ticks;
        int doneIn;
    };
    // A wait of 2 uses up ticks 1 and 2 and is done in tick 3. Zero and negative counts have
    // nothing to use up and are done in tick 1.
    for (Case c : {Case{0, 1}, Case{2, 3}, Case{-5, 1}}) {
        SimEntity* unit = Unit();
        auto wait = std::make_shared<WaitAction>(c.ticks);
        unit->QueueAction(false, wait);
        EXPECT_EQ(TicksUntilDone(*unit, wait), c.doneIn) << c.ticks;
    }

    SimEntity* unit = Unit();
    int calls = 0;
    // The condition is true on exactly its third call, so ending in tick 3 shows one call per
    // tick. With two calls per tick it would end in tick 2.
    auto until = std::make_shared<WaitForAction>([&](SimEntity&) { return ++calls == 3; });
    unit->QueueAction(false, until);
    EXPECT_EQ(TicksUntilDone(*unit, until), 3);
    // A null condition counts as met.
    auto none = std::make_shared<WaitForAction>(nullptr);
    unit->QueueAction(false, none);
    EXPECT_EQ(TicksUntilDone(*unit, none), 1);

    // A cancel ends an interruptible wait, not an uninterruptible one.
    for (bool interruptible : {true, false}) {
        auto never = std::make_shared<WaitForAction>([](SimEntity&) { return false; }, interruptible);
        unit->QueueAction(false, never);
        // This tick gets the wait running, so the cancel meets an action in progress.
        unit->Tick();
        never->Cancel(*unit, false);
        unit->Tick();
        EXPECT_EQ(never->State() == EntityActionState::Done, interruptible);
        // Releases the wait that the cancel could not end, so it does not stay on the unit. In the
        // interruptible round the wait is already done by now.
        never->SetInterruptible(true);
        never->Cancel(*unit, false);
        unit->Tick();
    }
}

// A target taken before the jump lapses although the unit lives on, so whoever still holds it
// loses track of the unit. A target taken afterwards works again, which shows that the unit itself
// remains targetable.
TEST(RelocateActionTest, TheEntityJumpsToTheCellAndOldTargetsOnItLapse) {
    Testing::GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    const CommandTarget before = CommandTarget::Entity(unit->shared_from_this());
    ASSERT_EQ(before.Kind(), TargetKind::Entity);
    auto jump = std::make_shared<RelocateAction>(PackedCell(5, 4));
    unit->QueueAction(false, jump);
    unit->Tick();
    EXPECT_EQ(jump->State(), EntityActionState::Done);
    EXPECT_EQ(unit->Location(), PackedCell(5, 4));
    EXPECT_EQ(before.Kind(), TargetKind::None);
    EXPECT_EQ(CommandTarget::Entity(unit->shared_from_this()).Kind(), TargetKind::Entity);
}

struct FootprintTest : ActionTest {
    // A unit that turns at 512 per tick from facing 0, with a provider, a
    // notifier, any further parts, and a waiting command and a long wait
    // queued behind its footprint action.
    SimEntity* Deploying(std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Turner>());
        parts.push_back(std::make_unique<FakeProvider>());
        parts.push_back(std::make_unique<FakeNotifier>());
        for (auto& m : more) parts.push_back(std::move(m));
        SimEntity* unit = Unit(std::move(parts));
        // More than the 384 units to the deploy facing, so the turn fits into one tick.
        unit->Get<Turner>().speed = TurnAngle(512);
        leading = unit->Get<FakeProvider>().CreateAction(*unit);
        waiting = std::make_shared<CommandTargetAction>("Probe", CommandTarget::None, std::nullopt);
        // Outlasts the checks, so it can be recognised as the current action once everything
        // before it has ended.
        after = std::make_shared<WaitAction>(100);
        // Queueing appends at the end of the chain, which gives the order leading, waiting, after.
        // The chain is complete before the unit receives its head.
        leading->Queue(waiting);
        leading->Queue(after);
        unit->QueueAction(false, leading);
        return unit;
    }
    // Replaced by the next call of Deploying, so in a loop these describe the latest unit.
    std::shared_ptr<TimedEntityAction> leading;
    std::shared_ptr<EntityAction> waiting, after;
};

TEST_F(FootprintTest, WithoutASequenceItEndsOnceTurnedAndTheWaitingCommandsRun) {
    SimEntity* unit = Deploying();
    w.World().Tick(); // turns to 384
    EXPECT_EQ(unit->Get<Turner>().facing.Angle(), 384);
    EXPECT_EQ(unit->Get<FakeNotifier>().told, 0);
    w.World().Tick(); // the turn is done, the step happens
    EXPECT_EQ(leading->State(), EntityActionState::Done);
    EXPECT_EQ(unit->Get<FakeNotifier>().told, 1);
    // The step, the waiting command and the move to the long wait fall into one tick; no tick is
    // lost between queued actions.
    EXPECT_EQ(waiting->State(), EntityActionState::Done);
    EXPECT_EQ(unit->CurrentAction(), after);
}

TEST_F(FootprintTest, WithARunnerItHoldsUntilTheCompletionsFrameEnd) {
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<FakeRunner>());
    SimEntity* unit = Deploying(std::move(more));
    // Deploying has already had the provider build the action, so changing the provider is not
    // enough and the action's own flag is set too.
    unit->Get<FakeProvider>().skipSequence = false;
    leading->SkipSequence = false;
    FakeRunner& runner = unit->Get<FakeRunner>();
    // The first tick turns and the second reaches the step, as without a sequence, but here the
    // step starts the runner and keeps the action open.
    w.World().Tick();
    w.World().Tick();
    ASSERT_EQ(runner.starts, 1);
    EXPECT_FALSE(leading->IsInterruptible());
    leading->Cancel(*unit, true); // refused while the sequence plays
    // Time alone must neither end the action nor start the sequence again; it waits for the
    // completion callback.
    for (int i = 0; i < 5; ++i) w.World().Tick();
    EXPECT_EQ(unit->CurrentAction(), leading);
    EXPECT_EQ(runner.starts, 1);

    runner.completion();
    EXPECT_EQ(unit->CurrentAction(), leading); // only at the end of the frame
    // The completion takes effect at the end of this tick, after the actions have run. The action
    // is interruptible from then on, but needs one more run to finish, hence the second tick.
    w.World().Tick();
    EXPECT_TRUE(leading->IsInterruptible());
    w.World().Tick();
    EXPECT_EQ(leading->State(), EntityActionState::Done);
    EXPECT_EQ(unit->CurrentAction(), after);
}

TEST_F(FootprintTest, ACancelledOrRefusedStepEndsWithoutEffectAndTheChainGoesOn) {
    for (bool refused : {false, true}) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<FakeRunner>());
        SimEntity* unit = Deploying(std::move(more));
        // At 8 units per tick the 384 units take 48 ticks. The cancel after the first tick
        // therefore arrives in mid-turn, and the refused round still finishes within the 60 ticks
        // of the loop.
        unit->Get<Turner>().speed = TurnAngle(8);
        leading->SkipSequence = false;
        unit->Get<FakeProvider>().canStart = !refused;
        w.World().Tick(); // first run, turning
        // One cause per round: the first cancels an action that was free to start, the second
        // leaves it alone and refuses it through canStart.
        if (!refused) leading->Cancel(*unit, true);
        for (int i = 0; i < 60 && leading->State() != EntityActionState::Done; ++i) w.World().Tick();
        // Both causes must look the same from outside: nobody is told and no sequence starts, yet
        // the queue moves on. The cancel was given true, and the actions queued behind it survive.
        EXPECT_EQ(leading->State(), EntityActionState::Done) << refused;
        EXPECT_EQ(unit->Get<FakeNotifier>().told, 0) << refused;
        EXPECT_EQ(unit->Get<FakeRunner>().starts, 0) << refused;
        EXPECT_EQ(unit->CurrentAction(), after) << refused;
    }
}

// A flying kind whose landing is a wait of two ticks.
class Lander final : public Object, public LandingActionSource {
public:
    std::shared_ptr<EntityAction> CreateLandingAction(SimEntity&, const CommandTarget& target) override {
        // Counting the requests and keeping the returned action lets the test show that one
        // landing was asked for and that it had ended when the step came.
        ++landings;
        noTarget = target.RawKind() == TargetKind::None;
        return landing = std::make_shared<WaitAction>(2);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Lander>("CommandTestLander").Interface<LandingActionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int landings = 0;
    bool noTarget = false;
    std::shared_ptr<EntityAction> landing;
};

// Counts as a flyer by deriving from AirMoverConfig and naming it as base in its type info. The
// part it creates is a Lander, with no real flight behind it.
class FlyingKind final : public AirMoverConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Lander>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FlyingKind>("CommandTestFlyingKind").Base<AirMoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(FootprintLandingTest, AFlyerLandsBeforeTheStep) {
    Testing::RulesWorld w;
    w.AddDescriptor("flyer", {std::make_shared<FlyingKind>(),
                              std::make_shared<Testing::MadeBy>([] { return std::make_unique<FakeNotifier>(); })});
    w.Start();
    SimEntity* flyer = w.Described("flyer", w.viewer);
    // Made directly, since this kind has no provider. It has no Turner either, so the ticks before
    // the step belong to the landing.
    auto leading = std::make_shared<TimedEntityAction>();
    leading->SkipSequence = true;
    flyer->QueueAction(false, leading);
    const Lander& lander = flyer->Get<Lander>();
    const FakeNotifier& notifier = flyer->Get<FakeNotifier>();
    w.World().Tick(); // first run: the landing starts
    ASSERT_EQ(lander.landings, 1);
    EXPECT_TRUE(lander.noTarget);
    // The landing's wait of 2 ends in its third tick, and its first is the tick that created it.
    // After this second one the step must still be ahead.
    w.World().Tick();
    EXPECT_EQ(notifier.told, 0);
    w.World().Tick(); // the landing ends, the step happens
    EXPECT_EQ(lander.landing->State(), EntityActionState::Done);
    EXPECT_EQ(notifier.told, 1);
    EXPECT_EQ(leading->State(), EntityActionState::Done);
}

// Sale fixtures: a sellable kind with a value, a share, hit points and a
// listener; the owner's account; the world's notices.
class SaleConfig final : public Testing::MadeBy, public SaleRules {
public:
    // Both numbers are captured by value, so each entity of the kind starts with the same hit
    // points. The share and the notices are read from the config itself, and a test may change
    // them.
    SaleConfig(int32_t hp, int32_t max) : MadeBy([hp, max] { return std::make_unique<Hits>(hp, max); }) {}
    int32_t SaleRefundPercent() const override { return percent; }
    const std::optional<std::string>& SaleNotification() const override { return notification; }
    const std::optional<std::string>& SaleTextNotification() const override { return text; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SaleConfig>("CommandTestSaleConfig").Base<Testing::MadeBy>().Interface<SaleRules>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t percent = 50;
    std::optional<std::string> notification = "StructureSold";
    std::optional<std::string> text = "Structure sold.";

    // One part serves as the source of hit points and as the sale listener. It counts the calls,
    // so being told twice would show.
    class Hits final : public Object, public HitPointsSource, public SaleListener {
    public:
        Hits(int32_t hp, int32_t max) : hp_(hp), max_(max) {}
        int32_t HitPoints() const override { return hp_; }
        int32_t MaxHitPoints() const override { return max_; }
        void Sold(SimEntity&) override { ++sold; }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info =
                TypeInfo::Describe<Hits>("CommandTestHits").Interface<HitPointsSource>().Interface<SaleListener>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
        int sold = 0;

    private:
        int32_t hp_, max_;
    };
};

// Writes down what would be played or shown with the participant's name in front, so a comparison
// covers the receiver along with the message.
class Notices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& p, std::string_view channel, std::string_view name,
                          std::string_view) override {
        heard.push_back(p.InternalName() + ":" + std::string(channel) + ":" + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        read.push_back(p.InternalName() + ":" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Notices>("CommandTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> heard, read;
};

struct SaleTest : ::testing::Test {
    // The kind has 50 of 100 hit points and a share of 50 percent, so the refund is a quarter of
    // the value passed in. Kinds and world parts have to be registered before Start.
    SimEntity* Sellable(int32_t value, int32_t cash) {
        auto worth = std::make_shared<TypeValueConfig>();
        worth->Value = value;
        sale = std::make_shared<SaleConfig>(50, 100);
        auto spot = std::make_shared<Testing::MadeBy>(
            [] { return std::make_unique<Testing::Spot>(Int3Position(3072, 3072, 0)); });
        w.AddDescriptor("depot", {spot, worth, sale});
        w.worldParts.push_back([] { return std::make_unique<Notices>(); });
        w.Start();
        SimEntity* holder = w.Unit(w.ally, Int3Position(1024, 1024, 0));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *holder));
        // Moving the vector hands over the unique_ptr but leaves the account at its address, so
        // this pointer still works once the participant's entity owns the account.
        account = static_cast<ResourceAccount*>(parts.back().get());
        w.ally->BuildParticipantEntity(std::move(parts));
        account->SetCash(cash);
        // Leaves the owner with nothing but the cash set above, so a test can predict the balance.
        account->SetResources(0);
        return w.Described("depot", w.ally);
    }
    Testing::RulesWorld w;
    ResourceAccountConfig accountConfig;
    std::shared_ptr<SaleConfig> sale;
    ResourceAccount* account = nullptr;
};

TEST(SellActionRefund, ScalesTheValueByShareAndHitPointsInSixtyFourBits) {
    struct Case {
        int32_t hp, max, percent, value, refund;
    };
    // The value times the percentage is formed first, then scaled by hit points. Row one: 1000 *
    // 50 = 50000, times 50 / 100, over 100, gives 250. The 3 of 7 row gives 1000 * 3 / 700 = 4.28,
    // hence 4. For 30000000 * 100 the int32 product becomes -1294967296, and a hundredth of that,
    // truncated, is -12949672.
    const Case cases[] = {
        {50, 100, 50, 1000, 250},
        {1, 1, 50, 1000, 500},
        {100, 100, 50, -1000, -500},
        {3, 7, 100, 10, 4},                        // truncated toward zero
        {1, 1, 100, 30000000, -12949672},          // the share wraps as an int32 product
        {2000000000, 2000000000, 100, 1000, 1000}, // hp * share needs 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(SellAction::Refund(c.hp, c.max, c.percent, c.value), c.refund) << c.hp << " " << c.value;
    // A maximum of zero raises an error and does not count as a refund of 0.
    EXPECT_THROW(SellAction::Refund(1, 0, 50, 1000), DivideByZeroError);
}

TEST_F(SaleTest, TheOwnerIsPaidToldOnceAndTheEntityGoes) {
    SimEntity* depot = Sellable(1000, 0);
    auto sell = std::make_shared<SellAction>(*depot, true);
    EXPECT_FALSE(sell->IsInterruptible());
    // Fetched while the depot is still live, because the tick below sells and disposes of it.
    const SaleConfig::Hits& hits = depot->Get<SaleConfig::Hits>();
    depot->QueueAction(false, sell);
    // One tick covers the whole sale: payment, listener, both notices and removal. The payment is
    // 1000 * 50 % * 50 / 100 = 250.
    w.World().Tick();
    EXPECT_EQ(sell->State(), EntityActionState::Done);
    EXPECT_EQ(account->Cash(), 250);
    EXPECT_EQ(hits.sold, 1);
    const Notices& notices = *w.World().WorldEntity()->GetOrDefault<Notices>();
    EXPECT_EQ(notices.heard, std::vector<std::string>{"Multi1:Speech:StructureSold"});
    EXPECT_EQ(notices.read, std::vector<std::string>{"Multi1:Structure sold."});
    EXPECT_TRUE(depot->Disposed());
    // The refund rises above where the entity stood, for the allied viewer.
    std::vector<const FloatingTextEffect*> texts;
    // The world's effects are filtered by type, so effects of other kinds would not disturb the
    // count.
    for (const auto& effect : w.World().Effects())
        if (const auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) texts.push_back(text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), FormatSignedAmount(250));
}

TEST_F(SaleTest, ANegativeRefundTakesAtMostWhatTheOwnerHolds) {
    SimEntity* depot = Sellable(-1000, 200); // refund -250
    depot->QueueAction(false, std::make_shared<SellAction>(*depot, true));
    // The charge of 250 meets a balance of 200: the account stops at 0 and does not go to -50.
    w.World().Tick();
    EXPECT_EQ(account->Cash(), 0);
}

TEST(SellActionText, IsShownForAGainToAViewerAlliedToTheOwner) {
    Testing::RulesWorld w;
    w.Start();
    struct Case {
        bool showText;
        int32_t refund;
        ParticipantObject* owner;
        ParticipantObject* viewer;
        bool shown;
    };
    // Four things must come together: the flag, a refund above 0, an owner, and a viewer allied to
    // that owner. A missing owner gives false, not an error. The last row shows that a participant
    // counts as its own ally.
    const Case cases[] = {{true, 250, w.ally, w.viewer, true},   {false, 250, w.ally, w.viewer, false},
                          {true, 0, w.ally, w.viewer, false},    {true, -5, w.ally, w.viewer, false},
                          {true, 250, w.enemy, w.viewer, false}, {true, 250, nullptr, w.viewer, false},
                          {true, 250, w.enemy, w.enemy, true}};
    for (const Case& c : cases) EXPECT_EQ(SellAction::ShowsSaleText(c.showText, c.refund, c.owner, c.viewer), c.shown);
}

TEST_F(SaleTest, AKindWithoutSaleRulesCannotBeSold) {
    w.Start();
    SimEntity* plain = w.Unit(w.viewer, Int3Position(1024, 1024, 0));
    // The error comes from the constructor, so an entity that cannot be sold does not get as far
    // as having a sale queued.
    EXPECT_THROW(SellAction(*plain, true), NullReferenceError);
}

} // namespace CommandActionTests
} // namespace Veltor::Common
