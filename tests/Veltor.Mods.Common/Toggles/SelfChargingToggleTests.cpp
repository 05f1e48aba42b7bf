/*
 * Drives a self-charging toggle through charging, switching on, running down and being disabled.
 * The counter rises by one per tick while the toggle is off, is rescaled to the active duration on
 * switching on, and falls by one per tick until the toggle goes off. The fixture fills one config
 * in its constructor, a test adjusts it, and only then does Make() build the unit from it. Ticks()
 * advances the toggle alone, while unit->Tick() runs queued actions.
 */
#include "Veltor.Mods.Common/Toggles/SelfChargingToggle.h"
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleAction.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Combat/ReactionWorld.h"
#include "../Flags/FlagFixture.h"
#include "../Flags/HeardSounds.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace SelfChargingToggleTests {

using Testing::FlagWorld;

class SelfChargingToggleTest : public ::testing::Test {
protected:
    SelfChargingToggleTest() {
        w.Start();
        config.ActiveFlag = "boost";
        config.ReadyFlag = "charged";
        config.ActivateSounds = {"on.wav"};
        config.DeactivateSounds = {"off.wav"};
    }
    // A unit with the toggle, enabled by "ready" (granted) and held by
    // "held".
    void Make() {
        // Both expressions have to be in the config before EvaluateDefaultConditions() runs. The
        // raw pointer is taken while the part is still owned here; after the move the unit has it.
        config.Condition = std::make_shared<FlagExpression>("ready");
        config.SecondFlagExpression = std::make_shared<FlagExpression>("held");
        config.EvaluateDefaultConditions();
        auto part = std::make_unique<SelfChargingToggle>(config);
        toggle = part.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(part));
        unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        // The token is kept because RevokeFlag() takes the token, not the flag's name, when a test
        // disables the toggle.
        ready = unit->GrantFlag("ready");
    }
    void Command(bool queued) { unit->DeliverCommand(SelfChargingToggle::MakeCommand(*unit, queued)); }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) toggle->Tick(*unit);
    }
    int32_t Level(const char* flag) const { return FlagWorld::Level(*unit, flag); }

    Testing::HeardSounds sounds{"on.wav", "off.wav"};
    Testing::RulesWorld w;
    SelfChargingToggleConfig config;
    SelfChargingToggle* toggle = nullptr;
    SimEntity* unit = nullptr;
    int32_t ready = NoFlagToken;
};

TEST_F(SelfChargingToggleTest, WithDefaultDurationsItWaitsForAFullChargeAndRunsTwoTicks) {
    config.InitialCharge = 0;
    config.ReadyFlag.reset();
    Make();
    // One tick short of the default 500, so the refusal is tested at the exact edge.
    Ticks(499);
    EXPECT_FALSE(toggle->CanToggle());
    EXPECT_EQ(toggle->CommandCursor(), config.BlockedPointer);
    Command(false);
    EXPECT_FALSE(toggle->Active()) << "refused before the charge is full";
    EXPECT_EQ(sounds.Count(), 0u);

    Ticks(1);
    EXPECT_EQ(toggle->CommandCursor(), config.ReadyCursor);
    Command(false);
    EXPECT_TRUE(toggle->Active());
    EXPECT_EQ(toggle->Counter(), 1) << "500 * 1 / 500";
    EXPECT_EQ(Level("boost"), 1);
    EXPECT_EQ(toggle->BarColor(), config.ActiveColor);
    EXPECT_FALSE(toggle->CanToggle()) << "no early stop";

    // A counter of 1 lasts two ticks: the first spends it and leaves the toggle on, the second
    // finds it empty and switches off.
    Ticks(1);
    EXPECT_TRUE(toggle->Active());
    Ticks(1);
    EXPECT_FALSE(toggle->Active());
    EXPECT_EQ(Level("boost"), 0);
    EXPECT_EQ(toggle->Counter(), 0) << "empty: it charges again from the next tick";
    EXPECT_EQ(sounds.Count(), 2u) << "on, then off";
}

TEST(SelfChargingToggleThresholdTest, TheReadyThresholdsFollowReadyAtAndScaleInSixtyFourBits) {
    struct Case {
        int32_t ReadyAt, ChargeTicks, ActiveTicks, Off, On;
    };
    // The off threshold is ReadyAt limited to ChargeTicks, with a negative value meaning full; the
    // on threshold is that times ActiveTicks / ChargeTicks, rounded down. So 250 of 500 with 100
    // active ticks gives 250 * 100 / 500 = 50, and 600 counts as 500. In the last row, with M for
    // INT32_MAX, (M - 2) * (M - 1) / M rounds down to M - 3, and the product fits only in 64 bits.
    const Case cases[] = {
        {250, 500, 100, 250, 50},
        {-1, 500, 1, 500, 1},
        {600, 500, 100, 500, 100},
        {0, 500, 100, 0, 0},
        {INT32_MAX - 2, INT32_MAX, INT32_MAX - 1, INT32_MAX - 2, INT32_MAX - 3},
    };
    for (const Case& c : cases) {
        SelfChargingToggleConfig config;
        config.ReadyAt = c.ReadyAt;
        config.ChargeTicks = c.ChargeTicks;
        config.ActiveTicks = c.ActiveTicks;
        const SelfChargingToggle toggle(config);
        EXPECT_EQ(toggle.ReadyThresholdOff(), c.Off) << c.ReadyAt << " of " << c.ChargeTicks;
        EXPECT_EQ(toggle.ReadyThresholdOn(), c.On) << c.ReadyAt << " of " << c.ChargeTicks;
    }
}

TEST_F(SelfChargingToggleTest, SwitchingRescalesTheCounterBothWays) {
    // The largest charge would overflow a 32-bit product in both directions. Switching on gives
    // INT32_MAX * 1000 / INT32_MAX = 1000; after 501 ticks 499 is left, and switching off gives
    // 499 * 2147483647 / 1000 = 1071594339.
    config.ChargeTicks = INT32_MAX;
    config.ActiveTicks = 1000;
    config.AllowEarlyStop = true;
    Make();
    ASSERT_EQ(toggle->Counter(), INT32_MAX) << "a negative initial charge is full";
    Command(false);
    EXPECT_EQ(toggle->Counter(), 1000);
    Ticks(501);
    EXPECT_EQ(toggle->Counter(), 499);
    EXPECT_TRUE(toggle->CanToggle());
    Command(false);
    EXPECT_FALSE(toggle->Active());
    EXPECT_EQ(toggle->Counter(), static_cast<int32_t>(int64_t{499} * INT32_MAX / 1000));
}

TEST_F(SelfChargingToggleTest, AQueuedCommandWaitsAsAnActionThatSwitchesOnlyIfItCanWhenReached) {
    config.InitialCharge = 10;
    Make();
    Command(true);
    ASSERT_NE(std::dynamic_pointer_cast<SelfChargingToggleAction>(unit->CurrentAction()), nullptr);
    // A queued command is accepted even while the toggle cannot switch; the check comes when the
    // action runs, so here it ends without effect.
    unit->Tick();
    EXPECT_EQ(unit->CurrentAction(), nullptr) << "finished at once";
    EXPECT_FALSE(toggle->Active()) << "still charging: no effect";

    Ticks(config.ChargeTicks);
    Command(true);
    unit->Tick();
    EXPECT_TRUE(toggle->Active());
    EXPECT_EQ(unit->CurrentAction(), nullptr);
}

TEST_F(SelfChargingToggleTest, AlwaysQueueActionSendsAnUnqueuedCommandThroughAnAction) {
    config.AlwaysQueueAction = true;
    Make();
    Command(false);
    EXPECT_FALSE(toggle->Active());
    unit->Tick();
    EXPECT_TRUE(toggle->Active());
}

TEST_F(SelfChargingToggleTest, DisablingWhileOnSwitchesOffReleasesBothFlagsAndRestoresTheInitialCharge) {
    config.InitialCharge = 400;
    config.ActiveTicks = 100;
    config.ReadyAt = 300;
    Make();
    // One tick takes the counter from 400 to 401, past ReadyAt. Switching on makes it 401 * 100 /
    // 500 = 80 and the next tick 79, while the on threshold is 300 * 100 / 500 = 60, so the ready
    // flag holds through the switch.
    Ticks(1);
    EXPECT_EQ(Level("charged"), 1);
    Command(false);
    Ticks(1);
    ASSERT_TRUE(toggle->Active());
    EXPECT_EQ(Level("charged"), 1) << "80 of 100 is above 60";
    const std::size_t before = sounds.Count();

    // Losing the flag acts at once, inside the call: no tick passes before the checks.
    unit->RevokeFlag(ready);
    EXPECT_FALSE(toggle->Active());
    EXPECT_EQ(sounds.Count(), before + 1) << "the deactivate sound";
    EXPECT_EQ(Level("boost"), 0);
    EXPECT_EQ(Level("charged"), 0);
    EXPECT_EQ(toggle->Counter(), 400);
    EXPECT_EQ(toggle->Fraction(), 0.0f);
    Ticks(5);
    EXPECT_EQ(toggle->Counter(), 400) << "frozen while disabled";
    bool any = false;
    // Entries may be null, so the loop looks for a real rule rather than for an empty list.
    for (const auto& rule : toggle->GetTargetRules(*unit)) any = any || rule != nullptr;
    EXPECT_FALSE(any) << "no rule while disabled";
}

TEST_F(SelfChargingToggleTest, TheSecondConditionFreezesTheCounterAndBlocksTheCommand) {
    config.InitialCharge = 100;
    Make();
    const int32_t held = unit->GrantFlag("held");
    Ticks(10);
    EXPECT_EQ(toggle->Counter(), 100);
    EXPECT_FALSE(toggle->CanToggle());
    EXPECT_FALSE(toggle->MayIssue(false));
    EXPECT_TRUE(toggle->MayIssue(true));
    // Charging resumes from the frozen 100, so ten ticks give 110 rather than a restart.
    unit->RevokeFlag(held);
    Ticks(10);
    EXPECT_EQ(toggle->Counter(), 110);
    EXPECT_FLOAT_EQ(toggle->Fraction(), 110.0f / 500.0f);
}

TEST_F(SelfChargingToggleTest, TheRuleIssuesATargetlessCommandWithTheFeedback) {
    Make();
    std::vector<std::shared_ptr<CommandTargetRule>> rules;
    for (const auto& rule : toggle->GetTargetRules(*unit)) rules.push_back(rule);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->CommandName(), SelfChargingToggle::CommandName);
    const std::optional<CommandRecord> record = toggle->IssueCommand(*unit, *rules[0], CommandTarget::None, true);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->Queued());
    EXPECT_EQ(record->Target().Kind(), TargetKind::None);
    EXPECT_EQ(toggle->GetCommandFeedback(*unit, *record), config.CommandFeedback);
    const CommandRecord other = CommandRecord::CreateBasic("Stop", unit->shared_from_this(), false);
    EXPECT_FALSE(toggle->GetCommandFeedback(*unit, other).has_value());
}

// Both durations divide the counter when it is rescaled, ChargeTicks on switching on and
// ActiveTicks on switching off, so 1 is the smallest value that loads.
TEST(SelfChargingToggleConfigTest, DurationsBelowOneAreRefusedWhenTheRulesLoad) {
    const auto rules = Testing::RulesWithWeapons({}, {});
    struct Case {
        int32_t ChargeTicks, ActiveTicks;
        bool Valid;
    };
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}, Case{-5, 100, false}}) {
        SelfChargingToggleConfig config;
        config.ChargeTicks = c.ChargeTicks;
        config.ActiveTicks = c.ActiveTicks;
        if (c.Valid) {
            EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}));
        } else {
            EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError)
                << c.ChargeTicks << " " << c.ActiveTicks;
        }
    }
}

} // namespace SelfChargingToggleTests
} // namespace Veltor::Common
