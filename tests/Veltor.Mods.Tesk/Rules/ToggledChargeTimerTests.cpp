/*
 * Runs a toggled ability through charging, arming, running and stopping in a small world.
 * ToggleWorld sets up the config, the world and the viewer's timer manager; a test may change the
 * config, then calls Start, then Make, and only then uses the timer. Commands take two separate
 * paths: Deliver hands a switch straight to the viewer's participant entity, while what the timer
 * issues itself ends up in IssuedCommands and goes no further. Remaining falls to 0 while charging
 * and climbs back to 1000 during a run, 100 for each tick.
 */
#include "Veltor.Mods.Tesk/Rules/ToggledChargeTimer.h"
#include "Veltor.Mods.Tesk/Rules/ToggledPowerProvider.h"
#include "Veltor.Mods.Tesk/Rules/ToggledPowerProviderConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "../../Veltor.Mods.Common/Abilities/PlainAbility.h"
#include "../../Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "../../Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using namespace Common::Testing;

// Keeps every command the world issues.
class IssuedCommands final : public WorldCommandManager {
public:
    // Records the command without delivering it, so a request made through the timer changes
    // nothing until the test calls Deliver itself.
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::vector<CommandRecord> Issued;
};

// A flag with no entry and a flag whose level is back at 0 both count as not held, so the answer
// does not depend on whether a revoked flag keeps its entry.
bool Holds(const SimEntity& entity, const std::string& flag) {
    const int32_t* level = entity.FlagLevels().Find(flag);
    return level != nullptr && *level > 0;
}

// The viewer's timer manager and "plant" entities that provide a toggled
// ability of ten ticks' charge draining 100 a tick and granting "powered".
struct ToggleWorld {
    ToggleWorld() {
        config->ChargeTicks = 10;
        config->DrainPerTick = 100;
        config->GrantedFlag = "powered";
        w.commands = &commands;
        w.worldParts.push_back([] { return std::make_unique<NoticeLog>(); });
        w.worldParts.push_back([] { return std::make_unique<Common::TimedHighlightList>(); });
        w.worldParts.push_back([] { return std::make_unique<Common::SelectionSet>(); });
        // The factory asks for the world when it runs, not here. It captures this, so a
        // ToggleWorld must stay where it was built and not be copied or moved.
        w.viewerParts.push_back([this] { return std::make_unique<Common::PrerequisiteRegistry>(w.World()); });
        w.viewerParts.push_back([] { return std::make_unique<Common::DeveloperOptions>(false); });
        w.viewerParts.push_back([this] { return std::make_unique<Common::ChargeTimerManager>(w.World()); });
    }
    // Changes to the config belong before this call, since the default conditions are evaluated
    // and the descriptor is registered here. The manager can be fetched only after the world has
    // started, as it lives on the viewer's participant entity.
    void Start(std::shared_ptr<Common::ChargedAbilityConfig> other = nullptr) {
        config->EvaluateDefaultConditions();
        w.AddDescriptor("plant",
                        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position{}); }), config});
        if (other != nullptr) {
            other->EvaluateDefaultConditions();
            w.AddDescriptor("other", {other});
        }
        w.Start();
        manager = &w.viewer->ParticipantEntity()->Get<Common::ChargeTimerManager>();
    }
    SimEntity& Make(const std::string& descriptor = "plant") {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        // Keeping the shared pointer keeps the returned reference valid, even if the world lets go
        // of the entity.
        w.kept.push_back(e);
        return *e;
    }
    // Needs Start for the manager and Make for a provider, because the result of the lookup is
    // dereferenced unchecked. A timer of another type makes the cast throw.
    ToggledChargeTimer& Timer() const {
        return dynamic_cast<ToggledChargeTimer&>(*manager->TimerFor(config->CommandName));
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) w.World().Tick();
    }
    // Charges fully (ten ticks) and one more tick to arm.
    void ChargeUp() {
        // Stops at the first armed tick, so a timer that is already partly charged is not ticked
        // too far. The cap of 12 lies just above the 11 ticks a full charge needs and keeps a
        // timer that never arms from looping forever.
        for (int i = 0; i < 12 && !Timer().Armed(); ++i) Tick();
        ASSERT_TRUE(Timer().Armed());
        ASSERT_EQ(Timer().Remaining(), 0);
    }
    CommandRecord Switch(uint32_t value) const {
        return ToggledChargeTimer::SwitchCommand(*w.viewer->ParticipantEntity(), config->CommandName, value);
    }
    // Takes effect at once, without a world tick, which is why tests can check Running on the next
    // line.
    void Deliver(uint32_t value) { w.viewer->ParticipantEntity()->DeliverCommand(Switch(value)); }

    // Declared before the world, which holds a pointer to it, so that it is destroyed after the
    // world.
    IssuedCommands commands;
    std::shared_ptr<ToggledPowerProviderConfig> config = std::make_shared<ToggledPowerProviderConfig>();
    RulesWorld w;
    Common::ChargeTimerManager* manager = nullptr;
};

TEST(ToggledChargeTimer, ARunDrainsTheFullChargeThenSwitchesOffAndDisarms) {
    ToggleWorld t;
    t.Start();
    SimEntity& plant = t.Make();
    t.ChargeUp();
    EXPECT_EQ(t.Timer().StatusIndicator(), std::optional<std::string>("Ready"));
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    ASSERT_TRUE(t.Timer().Running());
    EXPECT_TRUE(plant.Get<ToggledPowerProvider>().SwitchedOn());
    EXPECT_TRUE(Holds(plant, "powered"));
    EXPECT_EQ(t.Timer().StatusIndicator(), std::optional<std::string>("Running"));
    // Ten ticks at 100 each bring Remaining from 0 to 1000, yet the run is still on. The following
    // tick finds nothing left to drain and ends it without changing Remaining.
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
    // Ten ticks of charging and one to arm, the same as for the first charge.
    EXPECT_TRUE(t.Timer().Armed());
}

TEST(ToggledChargeTimer, ChargeGivenFromOutsideWaitsForARunningTickAndANegativeOneLengthensTheRun) {
    ToggleWorld t;
    t.Start();
    t.Make();
    t.ChargeUp();
    // The timer is armed but not running, so the amount is held as pending and the next tick
    // leaves both values as they are.
    t.Timer().AddCharge(-300);
    t.Tick();
    EXPECT_EQ(t.Timer().Remaining(), 0);
    EXPECT_EQ(t.Timer().PendingCharge(), -300);
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Tick();
    // The first running tick drains 100 and takes in the pending -300, so 0 + 100 - 300 gives
    // -200. The run gets three draining ticks more than the usual ten, 300 divided by 100.
    EXPECT_EQ(t.Timer().Remaining(), -200);
    EXPECT_EQ(t.Timer().PendingCharge(), 0);
    // 1000 more to drain: twelve ticks in all before the run ends.
    t.Tick(12);
    EXPECT_TRUE(t.Timer().Running());
    t.Tick();
    EXPECT_FALSE(t.Timer().Running());
}

TEST(ToggledChargeTimer, SwitchingOffWithChargeLeftKeepsItArmedAndOddValuesChangeNothing) {
    ToggleWorld t;
    t.Start();
    t.Make();
    t.ChargeUp();
    // Off while not running, and values other than 0 and 1.
    for (uint32_t value : {0u, 2u, 7u, 0xFFFFFFFFu}) {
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
    // Three ticks have drained 300. The timer stays armed, so the run can be taken up again
    // without charging first.
    EXPECT_EQ(t.Timer().Remaining(), 300);
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    EXPECT_TRUE(t.Timer().Running());
}

TEST(ToggledChargeTimer, BecomingInactiveStopsTheRunInTheNextTick) {
    ToggleWorld t;
    // Has to be set before Start, which evaluates the default conditions.
    t.config->Condition = std::make_shared<FlagExpression>("!broken");
    t.Start();
    SimEntity& plant = t.Make();
    t.ChargeUp();
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    t.Tick(2);
    ASSERT_TRUE(t.Timer().Running());
    // Granting the flag is noticed in the next tick. Unlike switching off by command, this also
    // disarms the timer, although charge is left.
    plant.GrantFlag("broken");
    t.Tick();
    EXPECT_FALSE(t.Timer().Active());
    EXPECT_FALSE(t.Timer().Running());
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
    t.ChargeUp();
    t.Timer().RequestSwitch();
    t.Deliver(ToggledChargeTimer::SwitchOnValue);
    // The first request was only recorded, so the switch delivered in between is what makes the
    // timer run and this request ask for 0 instead of 1.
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

// Both descriptors share one command name and so one timer. Creating the plain provider and
// charging with it work; the error comes when the switch reaches the providers.
TEST(ToggledChargeTimer, EveryProviderMustBeAToggledOne) {
    ToggleWorld t;
    auto plain = std::make_shared<PlainAbilityConfig>();
    plain->CommandName = t.config->CommandName;
    t.Start(plain);
    t.Make();
    t.Make("other");
    t.ChargeUp();
    EXPECT_THROW(t.Deliver(ToggledChargeTimer::SwitchOnValue), InvalidCastError);
}

TEST(ToggledPowerProviderConfig, RuleLoadRejectsANegativeDrain) {
    ToggleWorld t;
    t.config->DrainPerTick = -1;
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the
    // offending field.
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
    a.ChargeUp();
    b.ChargeUp();
    EXPECT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
    a.Deliver(ToggledChargeTimer::SwitchOnValue);
    // Compared before any tick, so the switch itself must be part of the hash. Once the other
    // world is switched as well, both have to agree again.
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
    b.Deliver(ToggledChargeTimer::SwitchOnValue);
    a.Tick(4);
    b.Tick(4);
    EXPECT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
    a.Timer().AddCharge(-50);
    // No tick follows AddCharge, so the hash has to cover charge that is still waiting to be taken
    // in.
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
}

} // namespace
} // namespace Veltor::Tesk::Testing
