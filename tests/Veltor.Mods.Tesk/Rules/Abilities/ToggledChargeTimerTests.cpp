/*
 * Drives a toggled charge timer through charging, arming, running and stopping, and checks that
 * the providing entity follows it. ToggleWorld supplies the world; config changes come before
 * Start, an entity is made next, and ChargeUp brings the timer to its armed state. Deliver applies
 * a switch at once, while RequestSwitch only issues a command that the test world records.
 * Remaining falls to 0 while charging and climbs back by the drain during a run, with 1000 as the
 * full amount here.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Mods.Common/Abilities/PlainAbility.h"
#include "ToggleWorld.h"
#include "Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using namespace Common::Testing;

TEST(ToggledChargeTimer, ARunDrainsTheFullChargeThenSwitchesOffAndDisarms) {
    ToggleWorld t;
    t.Start();
    SimEntity& plant = t.Make();
    ASSERT_TRUE(t.ChargeUp());
    EXPECT_EQ(t.Timer().StatusIndicator(), std::optional<std::string>("Ready"));
    // Delivery acts immediately, so the running state, the provider and the granted flag can all
    // be checked before the next tick.
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    ASSERT_TRUE(t.Timer().Running());
    EXPECT_TRUE(plant.Get<ToggledPowerProvider>().SwitchedOn());
    EXPECT_TRUE(Holds(plant, "powered"));
    EXPECT_EQ(t.Timer().StatusIndicator(), std::optional<std::string>("Running"));
    // Ten ticks at 100 each bring Remaining from 0 to 1000. The timer still runs at that point;
    // the tick after it finds the charge used up and ends the run.
    t.Tick(10);
    EXPECT_TRUE(t.Timer().Running());
    EXPECT_EQ(t.Timer().Remaining(), 1000);
    t.Tick();
    EXPECT_FALSE(t.Timer().Running());
    EXPECT_FALSE(t.Timer().Armed());
    EXPECT_EQ(t.Timer().Remaining(), 1000);
    EXPECT_FALSE(plant.Get<ToggledPowerProvider>().SwitchedOn());
    EXPECT_FALSE(Holds(plant, "powered"));
    EXPECT_EQ(t.Timer().StatusIndicator(), std::nullopt);
    // It charges again as any timer does.
    t.Tick(11);
    EXPECT_TRUE(t.Timer().Armed());
}

TEST(ToggledChargeTimer, ChargeGivenFromOutsideWaitsForARunningTickAndANegativeOneLengthensTheRun) {
    ToggleWorld t;
    t.Start();
    t.Make();
    ASSERT_TRUE(t.ChargeUp());
    // Charge added while the timer is armed but not running is parked in PendingCharge and leaves
    // Remaining alone, however many idle ticks pass.
    t.Timer().AddCharge(-300);
    t.Tick();
    EXPECT_EQ(t.Timer().Remaining(), 0);
    EXPECT_EQ(t.Timer().PendingCharge(), -300);
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Tick();
    // The first running tick takes in the pending -300 and drains 100: 0 - 300 + 100 = -200.
    EXPECT_EQ(t.Timer().Remaining(), -200);
    EXPECT_EQ(t.Timer().PendingCharge(), 0);
    // 1000 more to drain: twelve ticks in all before the run ends.
    t.Tick(12);
    // -200 + 12 * 100 = 1000, so the charge is used up but the run ends only on the next tick.
    // That makes 14 running ticks instead of the usual 11.
    EXPECT_TRUE(t.Timer().Running());
    t.Tick();
    EXPECT_FALSE(t.Timer().Running());
}

TEST(ToggledChargeTimer, SwitchingOffWithChargeLeftKeepsItArmedAndOddValuesChangeNothing) {
    ToggleWorld t;
    t.Start();
    t.Make();
    ASSERT_TRUE(t.ChargeUp());
    // Off while not running, and values other than 0 and 1.
    for (uint32_t value : {0u, 2u, 7u, 0xFFFFFFFFu}) {
        // 7 and 0xFFFFFFFF have their lowest bit set, so a switch that looked at that bit alone
        // would wrongly start a run here.
        SCOPED_TRACE(value);
        t.Deliver(value);
        EXPECT_FALSE(t.Timer().Running());
        EXPECT_TRUE(t.Timer().Armed());
    }
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Tick(3);
    for (uint32_t value : {2u, 0x80000001u}) {
        t.Deliver(value);
        EXPECT_TRUE(t.Timer().Running());
    }
    t.Deliver(ToggledChargeTimer::SwitchOffValue);
    EXPECT_FALSE(t.Timer().Running());
    EXPECT_TRUE(t.Timer().Armed());
    // Three ticks at 100 each were drained. Stopping early keeps what is left, so the timer can be
    // switched on again without recharging.
    EXPECT_EQ(t.Timer().Remaining(), 300);
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    EXPECT_TRUE(t.Timer().Running());
}

TEST(ToggledChargeTimer, BecomingInactiveStopsTheRunInTheNextTick) {
    ToggleWorld t;
    // Has to be set before Start, which evaluates the config's default conditions.
    t.config->Condition = std::make_shared<FlagExpression>("!broken");
    t.Start();
    SimEntity& plant = t.Make();
    ASSERT_TRUE(t.ChargeUp());
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Tick(2);
    ASSERT_TRUE(t.Timer().Running());
    plant.GrantFlag("broken");
    t.Tick();
    EXPECT_FALSE(t.Timer().Active());
    EXPECT_FALSE(t.Timer().Running());
    // Unlike a switch-off command, losing the last active provider also disarms the timer.
    EXPECT_FALSE(t.Timer().Armed());
    EXPECT_FALSE(plant.Get<ToggledPowerProvider>().SwitchedOn());
}

TEST(ToggledChargeTimer, TheRequestIssuesTheOppositeSwitchOnlyWhileArmed) {
    ToggleWorld t;
    t.Start();
    t.Make();
    t.Tick(2);
    t.Timer().RequestSwitch(); // charging
    EXPECT_EQ(t.Timer().StartAiming(), nullptr);
    EXPECT_TRUE(t.commands.Issued.empty());
    ASSERT_TRUE(t.ChargeUp());
    // The command is only recorded, not carried out, so the switch has to be delivered by hand
    // before the second request can ask for the opposite value.
    t.Timer().RequestSwitch();
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Timer().RequestSwitch();
    ASSERT_EQ(t.commands.Issued.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CommandRecord& issued = t.commands.Issued[i];
        EXPECT_EQ(issued.Name(), t.config->CommandName);
        EXPECT_EQ(issued.Subject().get(), t.w.viewer->ParticipantEntity());
        EXPECT_FALSE(issued.Queued());
        EXPECT_EQ(issued.Target().Kind(), TargetKind::None);
        EXPECT_EQ(issued.ExtraData(), i == 0 ? 1u : 0u);
    }
}

TEST(ToggledChargeTimer, EveryProviderMustBeAToggledOne) {
    ToggleWorld t;
    auto plain = std::make_shared<PlainAbilityConfig>();
    // The shared command name puts both entities under one timer, which then has a provider that
    // cannot be switched.
    plain->CommandName = t.config->CommandName;
    t.Start(plain);
    t.Make();
    t.Make("other");
    ASSERT_TRUE(t.ChargeUp());
    EXPECT_THROW(t.Deliver(ToggledChargeTimer::SwitchOnValue), InvalidCastError);
}

TEST(ToggledPowerProviderConfig, RuleLoadRejectsANegativeDrain) {
    ToggleWorld t;
    t.config->DrainPerTick = -1;
    try {
        t.config->CheckDrain("plant");
        ADD_FAILURE() << "a negative drain was accepted";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("DrainPerTick"), std::string::npos) << error.what();
    }
}

TEST(ToggledChargeTimer, TwoWorldsRunningAlikeHashAlikeAndTheSwitchChangesTheHash) {
    ToggleWorld a, b;
    a.Start();
    b.Start();
    a.Make();
    b.Make();
    ASSERT_TRUE(a.ChargeUp());
    ASSERT_TRUE(b.ChargeUp());
    EXPECT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
    // Switching only one world shows that the run state is hashed. Once the other is switched as
    // well, with no tick in between, the two must agree again.
    a.Deliver(ToggledChargeTimer::SwitchOnValue);
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
    b.Deliver(ToggledChargeTimer::SwitchOnValue);
    a.Tick(4);
    b.Tick(4);
    EXPECT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
    // No tick follows, so the difference comes from the pending charge alone.
    a.Timer().AddCharge(-50);
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
}

} // namespace
} // namespace Veltor::Tesk::Testing
