/*
 * Checks how a participant's supply balance turns the signed contributions of its units into
 * supply, demand and a state, and how notices, state flags, outages and the unlimited mode follow
 * from them. Tests build their world through the fixture, put units in or take them out, and read
 * the balance of the first participant; units of the second serve as a control that must not
 * react. No test runs the world's own tick. Reminders, the outage countdown and the unlimited mode
 * therefore move on when TickBalance is called, and time passes when the clock is advanced.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Economy/SupplyOutageFlagComponent.h"

#include "SupplyFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SupplyBalanceTests {

using Testing::FlagParts;
using Testing::FlagWorld;
using Testing::StateCounter;
using Testing::SupplyWorld;

TEST(SupplyBalance, StateFollowsSupplyAgainstDemand) {
    struct Case {
        int32_t Supply;
        int32_t Demand;
        SupplyState State;
    };
    // Low means short but with more than half of the demand met; exactly half is already critical.
    // So 5 of 10 is critical while 5 of 9 is low. Supply equal to demand is normal, which also
    // covers 0 against 0.
    const Case cases[] = {{6, 10, SupplyState::Low},     {5, 10, SupplyState::Critical}, {5, 9, SupplyState::Low},
                          {10, 10, SupplyState::Normal}, {0, 0, SupplyState::Normal},    {0, 1, SupplyState::Critical}};
    SupplyWorld w;
    SupplyBalanceComponent& balance = w.Balance(w.first);
    for (const Case& c : cases) {
        SimEntity& maker = w.Contributor(w.first, c.Supply);
        SimEntity& user = w.Contributor(w.first, -c.Demand);
        EXPECT_EQ(balance.Supply(), c.Supply);
        EXPECT_EQ(balance.Demand(), c.Demand);
        EXPECT_EQ(balance.State(), c.State) << c.Supply << "/" << c.Demand;
        EXPECT_EQ(balance.Excess(), c.Supply - c.Demand);
        EXPECT_EQ(balance.OverDemanded(), c.Supply < c.Demand);
        // Leaving the world takes the contributions out again.
        w.World().RemoveEntity(maker);
        w.World().RemoveEntity(user);
        EXPECT_EQ(balance.Supply(), 0);
        EXPECT_EQ(balance.Demand(), 0);
        // The entity can still be asked about after its removal, because the fixture keeps a
        // shared pointer to every unit it creates.
        EXPECT_EQ(balance.ContributionOf(maker), 0);
    }
}

TEST(SupplyBalance, AChangedContributionMovesBetweenTheTotals) {
    SupplyWorld w;
    auto percent = std::make_unique<Testing::SetPercent>(100);
    // The unit takes ownership of the part, so the test keeps a plain pointer to change the
    // percentage later.
    Testing::SetPercent* modifier = percent.get();
    SimEntity& unit = w.Unit(w.first, FlagParts(w.Contribution(5), std::move(percent)));
    w.Contributor(w.first, 7);
    w.Contributor(w.first, -2);
    SupplyBalanceComponent& balance = w.Balance(w.first);
    EXPECT_EQ(balance.Supply(), 12);
    EXPECT_EQ(balance.Demand(), 2);

    modifier->percent = -60; // 5 becomes -3
    // Writing the field tells nobody, so the balance has to be asked to recount the unit. Its old
    // 5 leaves the supply (12 - 5 = 7) and its new 3 joins the demand (2 + 3 = 5).
    balance.UpdateEntity(unit);
    EXPECT_EQ(balance.ContributionOf(unit), -3);
    EXPECT_EQ(balance.Supply(), 7);
    EXPECT_EQ(balance.Demand(), 5);

    modifier->percent = 0;
    balance.UpdateEntity(unit);
    // At 0 percent the unit's 3 leaves the demand again (5 - 3 = 2) and nothing returns to the
    // supply.
    EXPECT_EQ(balance.Supply(), 7);
    EXPECT_EQ(balance.Demand(), 2);
}

TEST(SupplyBalance, TotalsBeyondTheInt32RangeDoNotWrap) {
    SupplyWorld w;
    SupplyBalanceComponent& balance = w.Balance(w.first);
    w.Contributor(w.first, INT_MAX);
    w.Contributor(w.first, INT_MAX);
    w.Contributor(w.first, -5);
    // The true sum is twice INT_MAX, which a 32-bit total would wrap to -2 and so report as a
    // shortage. The getters give the nearest value that fits instead.
    EXPECT_EQ(balance.Supply(), INT_MAX);
    EXPECT_EQ(balance.Excess(), INT_MAX);
    EXPECT_EQ(balance.State(), SupplyState::Normal);
    EXPECT_FALSE(balance.OverDemanded());

    SupplyWorld v;
    SupplyBalanceComponent& short_ = v.Balance(v.first);
    v.Contributor(v.first, INT_MAX);
    // INT_MIN + 1 is the lowest amount whose negation still fits into 32 bits; INT_MIN itself has
    // no positive counterpart.
    for (int i = 0; i < 3; ++i) v.Contributor(v.first, INT_MIN + 1);
    EXPECT_EQ(short_.Demand(), INT_MAX);
    EXPECT_EQ(short_.Excess(), INT_MIN);
    // Supply and demand both read INT_MAX here, so comparing the clamped values would find them
    // equal. The shortage shows only if the comparison uses the full sums, one INT_MAX against
    // three.
    EXPECT_TRUE(short_.OverDemanded());
    EXPECT_EQ(short_.State(), SupplyState::Critical);
}

TEST(SupplyBalance, ListenersHearOnlyChangesOfTheOverDemandedFlag) {
    SupplyWorld w;
    auto counting = std::make_unique<StateCounter>();
    StateCounter* own = counting.get();
    w.Unit(w.first, FlagParts(std::move(counting)));
    auto other = std::make_unique<StateCounter>();
    StateCounter* foreign = other.get();
    w.Unit(w.second, FlagParts(std::move(other)));

    w.Contributor(w.first, 10);
    SimEntity& user = w.Contributor(w.first, -12);
    // One call in all: the supply of 10 arriving on its own changed nothing, and 10 against 12
    // turned the flag on.
    EXPECT_EQ(own->Calls, 1);
    w.Contributor(w.first, -3); // still over-demanded
    EXPECT_EQ(own->Calls, 1);
    w.World().RemoveEntity(user); // 10 against 3
    EXPECT_EQ(own->Calls, 2);
    // An explicit refresh tells the listeners even though the flag is the same as before.
    w.Balance(w.first).RefreshState();
    EXPECT_EQ(own->Calls, 3);
    EXPECT_EQ(foreign->Calls, 0);
}

TEST(SupplyBalance, StateFlagsFollowEveryChangeOfState) {
    SupplyWorld w;
    SupplyStateFlagConfig config;
    config.FlagName = "short";
    config.StateMask = 2; // low only
    SimEntity& unit = w.Unit(w.first, FlagParts(std::make_unique<SupplyStateFlag>(config)));
    EXPECT_EQ(FlagWorld::Level(unit, "short"), 0);
    w.Contributor(w.first, 6);
    w.Contributor(w.first, -10);
    EXPECT_EQ(FlagWorld::Level(unit, "short"), 1);
    // The over-demanded flag stays true across this step, so a state flag that reacted only to its
    // changes would wrongly remain granted. The move from low to critical has to reach it as well.
    SimEntity& more = w.Contributor(w.first, -2); // 6 of 12: critical, still over-demanded
    EXPECT_EQ(FlagWorld::Level(unit, "short"), 0);
    w.World().RemoveEntity(more);
    EXPECT_EQ(FlagWorld::Level(unit, "short"), 1);
}

TEST(SupplyBalance, RemindsOnTheNextTickThenOnlyAfterTheInterval) {
    SupplyWorld w;
    w.TickBalance(w.first);
    EXPECT_TRUE(w.notices->Heard.empty());
    w.Contributor(w.first, -1);
    w.TickBalance(w.first);
    // One reminder leaves two entries, the spoken one first and then the written one, so the sizes
    // below grow in steps of two.
    const std::vector<std::string> once = {"Multi1 hears LowPower", "Multi1 reads Low power."};
    EXPECT_EQ(w.notices->Heard, once);
    // Exactly 10000 milliseconds after the last reminder is still too early; the single
    // millisecond added below makes the difference.
    w.clock.Advance(10000);
    w.TickBalance(w.first);
    EXPECT_EQ(w.notices->Heard.size(), 2u);
    w.clock.Advance(1);
    w.TickBalance(w.first);
    EXPECT_EQ(w.notices->Heard.size(), 4u);

    w.Balance(w.first).SetNoticesEnabled(false);
    // Twice the waiting time has passed and the shortage persists, so the silence can come only
    // from the notices being switched off.
    w.clock.Advance(20000);
    w.TickBalance(w.first);
    EXPECT_EQ(w.notices->Heard.size(), 4u);
}

TEST(SupplyBalance, AnIntervalOfZeroSwitchesRemindersOff) {
    SupplyWorld w;
    w.balanceConfig->NotificationInterval = 0;
    // Built by hand after the interval was changed. The balance already in the world was made
    // before that and keeps its notices enabled.
    SupplyBalanceComponent quiet(*w.first->ParticipantEntity(), *w.balanceConfig);
    EXPECT_FALSE(quiet.NoticesEnabled());
    EXPECT_TRUE(w.Balance(w.first).NoticesEnabled());
}

struct OutageWorld : SupplyWorld {
    // Puts a unit with one outage flag part into the world and returns the part, which the unit
    // owns. The unit itself is the last entry of units, so fetch it before calling this again.
    SupplyOutageFlagComponent* Consumer(ParticipantObject* owner, const char* condition = nullptr) {
        SupplyOutageFlagComponentConfig& config = outageConfigs.emplace_back();
        config.FlagName = "outage";
        if (condition != nullptr) Testing::SetCondition(config, condition);
        auto made = std::make_unique<SupplyOutageFlagComponent>(config);
        SupplyOutageFlagComponent* kept = made.get();
        SimEntity& unit = Unit(owner, FlagParts(std::move(made)));
        units.push_back(&unit);
        return kept;
    }
    // A deque leaves its earlier elements in place when it grows at the end, so references to
    // configurations handed out before stay valid.
    std::deque<SupplyOutageFlagComponentConfig> outageConfigs;
    std::vector<SimEntity*> units;
};

TEST(SupplyOutage, FlagsAreHeldForTheOutageAndGivenBackAfterItsLastTick) {
    OutageWorld w;
    SupplyOutageFlagComponent* consumer = w.Consumer(w.first);
    SimEntity& unit = *w.units.back();
    SupplyOutageFlagComponent* foreign = w.Consumer(w.second);
    SimEntity& foreignUnit = *w.units.back();
    SupplyBalanceComponent& balance = w.Balance(w.first);

    // The flag is granted within this call, before any tick.
    balance.StartOutage(3);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 1);
    EXPECT_EQ(FlagWorld::Level(foreignUnit, "outage"), 0);
    EXPECT_FLOAT_EQ(consumer->OutageFraction(), 1.0f);
    balance.ApplyOutage(); // held once only
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 1);
    // Two of three ticks leave 1, and the flag is still held. The tick that brings the count to 0
    // also gives it back.
    w.TickBalance(w.first, 2);
    EXPECT_EQ(balance.OutageRemaining(), 1);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 1);
    w.TickBalance(w.first);
    EXPECT_EQ(balance.OutageRemaining(), 0);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 0);
    EXPECT_EQ(consumer->Token(), NoFlagToken);
    EXPECT_FLOAT_EQ(consumer->OutageFraction(), 0.0f);
    // A further tick must leave the count at 0 rather than take it below.
    w.TickBalance(w.first);
    EXPECT_EQ(balance.OutageRemaining(), 0);
    EXPECT_FLOAT_EQ(foreign->OutageFraction(), 0.0f);
}

TEST(SupplyOutage, FractionBarAndLeavingTheWorld) {
    OutageWorld w;
    SupplyOutageFlagComponent* consumer = w.Consumer(w.first);
    SimEntity& unit = *w.units.back();
    w.Balance(w.first).StartOutage(10);
    w.TickBalance(w.first, 6);
    // Six of ten ticks are gone, so 4 / 10 remains.
    EXPECT_FLOAT_EQ(consumer->OutageFraction(), 0.4f);
    EXPECT_FLOAT_EQ(consumer->ProgressFraction(), 0.4f);
    EXPECT_EQ(consumer->ProgressColour(), ArgbColor(0xFFFFFF00u));
    EXPECT_FALSE(consumer->ProgressFlag());
    // Four ticks of the outage are left, so the flag has to go because the unit leaves, not
    // because the outage ends.
    w.World().RemoveEntity(unit);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 0);
}

TEST(SupplyOutage, ADisabledConsumerNeverHoldsItsFlag) {
    OutageWorld w;
    SupplyOutageFlagComponent* consumer = w.Consumer(w.first, "powered");
    SimEntity& unit = *w.units.back();
    w.Balance(w.first).StartOutage(5);
    EXPECT_TRUE(consumer->IsDisabled());
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 0);
    EXPECT_FLOAT_EQ(consumer->OutageFraction(), 0.0f);

    // Enabling the part in the middle of an outage grants the flag at once, and disabling it takes
    // the flag back, both without a tick.
    const int32_t token = unit.GrantFlag("powered");
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 1);
    unit.RevokeFlag(token);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 0);
}

TEST(SupplyOutage, TheCommandStartsAnOutageOnlyWhileDebugCommandsAreAllowed) {
    struct Case {
        bool Allowed;
        std::string Name;
        int32_t Remaining;
    };
    const Case cases[] = {{true, std::string(SupplyBalanceComponent::OutageCommand), 7},
                          {false, std::string(SupplyBalanceComponent::OutageCommand), 0},
                          {true, "SomethingElse", 0}};
    for (const Case& c : cases) {
        OutageWorld w;
        w.Developer(w.first).SetEnabled(c.Allowed);
        w.Consumer(w.first);
        SimEntity& player = *w.first->ParticipantEntity();
        CommandRecord command = CommandRecord::CreateBasic(c.Name, player.shared_from_this(), false);
        // The extra data of the command is the length of the outage in ticks.
        command.SetExtraData(7);
        player.DeliverCommand(command);
        EXPECT_EQ(w.Balance(w.first).OutageRemaining(), c.Remaining) << c.Name << " " << c.Allowed;
        EXPECT_EQ(FlagWorld::Level(*w.units.back(), "outage"), c.Remaining > 0 ? 1 : 0);
    }
}

TEST(SupplyBalance, UnlimitedModeHoldsTheTotalsAtZeroAndRestoresThemAfterwards) {
    SupplyWorld w;
    SupplyBalanceComponent& balance = w.Balance(w.first);
    w.Contributor(w.first, 4);
    w.Contributor(w.first, -9);
    EXPECT_TRUE(balance.OverDemanded());

    w.Developer(w.first).SetUnlimitedSupply(true);
    EXPECT_EQ(balance.Demand(), 9); // until the next tick
    w.TickBalance(w.first);
    EXPECT_EQ(balance.Supply(), 0);
    EXPECT_EQ(balance.Demand(), 0);
    EXPECT_EQ(balance.State(), SupplyState::Normal);
    EXPECT_FALSE(balance.OverDemanded());
    SimEntity& late = w.Contributor(w.first, -3); // recorded, not counted
    EXPECT_EQ(balance.ContributionOf(late), -3);
    EXPECT_EQ(balance.Demand(), 0);

    w.Developer(w.first).SetUnlimitedSupply(false);
    w.TickBalance(w.first);
    EXPECT_EQ(balance.Supply(), 4);
    // The unit that came during the unlimited mode now counts too: 9 + 3 = 12.
    EXPECT_EQ(balance.Demand(), 12);
    EXPECT_TRUE(balance.OverDemanded());

    // The switch counts only while debug commands are allowed.
    w.Developer(w.first).SetUnlimitedSupply(true);
    // The unlimited switch is still on here; if the tick looked at it alone, the demand would drop
    // to 0.
    w.Developer(w.first).SetEnabled(false);
    w.TickBalance(w.first);
    EXPECT_EQ(balance.Demand(), 12);
}

} // namespace SupplyBalanceTests
} // namespace Veltor::Common
