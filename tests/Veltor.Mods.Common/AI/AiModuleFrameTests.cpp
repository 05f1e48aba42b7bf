/*
 * Tests the frame that bot modules share: the countdown between decisions, the choice of the
 * active controller, and the conditions under which modules tick and hear of damage. Most tests
 * build a BotWorld from controller and module configs, tick it, and then read the ticks, decisions
 * and attacks noted by CountingModule and the commands recorded by the world. Expected countdowns
 * come from a second random generator with the same seed, so they hold only while nothing else
 * draws from the world's generator in between.
 */
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/AI/AiModuleCountdown.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Game/DataTree/Localization.h"

#include "BotWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace Veltor::Common {
namespace AiModuleFrameTests {

using namespace Testing;

TEST(AiModuleCountdown, FirstDrawClampsItsRangeAtZeroAndElapseReloads) {
    const int32_t seed = 3;
    struct Case {
        int32_t Interval;
        int32_t Expected; // -1: MtRandom(seed).Next(0, Interval)
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {1, 0}, {40, -1}};
    for (const Case& c : cases) {
        MtRandom random(seed);
        // Seeded like the generator under test, so its first draw gives the value Start must have
        // taken for the range of 40.
        MtRandom reference(seed);
        AiModuleCountdown countdown(99);
        countdown.Start(random, c.Interval);
        EXPECT_EQ(countdown.Value(), c.Expected >= 0 ? c.Expected : reference.Next(0, c.Interval)) << c.Interval;
        if (c.Expected >= 0) {
            EXPECT_EQ(random.TotalCount(), 0) << c.Interval; // no draw for a range of 0 or 1
        }
    }

    // Elapse counts down first and then tests for zero: 2 becomes 1 and reports false, then 1
    // becomes 0, reports true and reloads 5.
    AiModuleCountdown countdown(2);
    EXPECT_FALSE(countdown.Elapse(5));
    EXPECT_EQ(countdown.Value(), 1);
    EXPECT_TRUE(countdown.Elapse(5));
    EXPECT_EQ(countdown.Value(), 5);
    AiModuleCountdown spent(0);
    EXPECT_TRUE(spent.Elapse(-3)); // a reload of 0 or less decides again on the next tick
    EXPECT_TRUE(spent.Elapse(-3));
    AiModuleCountdown bottom(0);
    EXPECT_TRUE(bottom.Elapse(INT32_MIN));
    EXPECT_TRUE(bottom.Elapse(INT32_MIN)); // stays at the bottom instead of wrapping round
    EXPECT_EQ(bottom.Value(), INT32_MIN);
}

TEST(AiModuleFrame, ModulesDecideWhenTheirDrawnCountdownRunsOut) {
    for (int32_t interval : {0, 1, 6}) {
        BotWorld b({ControllerOf("normal"), ModuleEvery(interval)});
        // Has to match the seed of the world's local random, since the module's first countdown is
        // compared with this generator's first draw.
        MtRandom reference(11);
        const int32_t first = interval > 1 ? reference.Next(0, interval) : 0;
        CountingModule& module = b.botEntity->Get<CountingModule>();
        ASSERT_EQ(module.Countdown().Value(), first) << interval;
        // Fourteen ticks give at least two decisions even at interval 6: the first comes by tick 5
        // and the next 6 ticks later.
        for (int32_t tick = 0; tick < 14; ++tick) b.World().Tick();
        ASSERT_FALSE(module.Decisions.empty()) << interval;
        // A drawn countdown of 4 decides on tick 4. A countdown of 0 cannot decide before the
        // first tick, hence the lower limit of 1.
        EXPECT_EQ(module.Decisions[0], std::max(first, 1)) << interval;
        for (size_t i = 1; i < module.Decisions.size(); ++i)
            EXPECT_EQ(module.Decisions[i] - module.Decisions[i - 1], std::max(interval, 1)) << interval;
        ASSERT_EQ(b.commands.Issued.size(), module.Decisions.size()) << interval;
        EXPECT_EQ(b.commands.Issued[0].Name(), "Decide");
        EXPECT_EQ(b.commands.Issued[0].Subject().get(), b.botEntity);
    }
}

TEST(AiModuleFrame, ADisabledModuleKeepsItsCountdownAndDrawsAfreshWhenEnabledAgain) {
    // The long interval keeps the countdown from running out during the test; the module is
    // disabled until the flag "awake" is granted.
    BotWorld b({ControllerOf("normal"), ModuleEvery(1000, "awake")});
    CountingModule& module = b.botEntity->Get<CountingModule>();
    ASSERT_TRUE(module.IsDisabled());
    int32_t token = b.botEntity->GrantFlag("awake");
    MtRandom reference(11);
    const int32_t first = reference.Next(0, 1000);
    // Enabling the module draws its countdown, so the value is already there before any tick.
    EXPECT_EQ(module.Countdown().Value(), first);
    b.World().Tick();
    EXPECT_EQ(module.Ticks, 1);
    EXPECT_EQ(module.Countdown().Value(), first - 1);

    b.botEntity->RevokeFlag(token);
    for (int32_t tick = 0; tick < 3; ++tick) b.World().Tick();
    EXPECT_EQ(module.Ticks, 1);
    EXPECT_EQ(module.Countdown().Value(), first - 1);

    b.botEntity->GrantFlag("awake");
    // The reference's second draw matches: enabling again takes a new value rather than resuming
    // from first - 1.
    EXPECT_EQ(module.Countdown().Value(), reference.Next(0, 1000));
}

TEST(AiModuleFrame, OnlyTheControllerOfTheParticipantsTypeIsActivated) {
    std::shared_ptr<BotControllerConfig> normal = ControllerOf("normal");
    normal->Name = "Normal computer";
    // Two controllers share the type "normal"; the first match in order is activated and the later
    // one stays inactive.
    BotWorld b({ControllerOf("hard"), normal, ControllerOf("normal"), ModuleEvery(0)}, true);
    std::vector<BotController*> controllers;
    for (BotController& c : b.botEntity->All<BotController>()) controllers.push_back(&c);
    ASSERT_EQ(controllers.size(), 3u);
    EXPECT_FALSE(controllers[0]->IsActive());
    EXPECT_TRUE(controllers[1]->IsActive());
    EXPECT_FALSE(controllers[2]->IsActive());
    EXPECT_EQ(&controllers[1]->Participant(), b.w.enemy);
    CountingModule& module = b.botEntity->Get<CountingModule>();
    EXPECT_EQ(module.Attached, std::vector<BotController*>{controllers[1]});

    // The human's entity carries the same controllers and module: none runs.
    SimEntity* human = b.w.ally->ParticipantEntity();
    for (BotController& c : human->All<BotController>()) EXPECT_FALSE(c.IsActive());
    for (int32_t tick = 0; tick < 3; ++tick) b.World().Tick();
    EXPECT_EQ(human->Get<CountingModule>().Ticks, 0);
    EXPECT_TRUE(human->Get<CountingModule>().Attached.empty());
    EXPECT_EQ(module.Ticks, 3);
    // With interval 0 the module decides on every tick, so three ticks give three commands, and
    // the human's module adds none.
    EXPECT_EQ(b.commands.Issued.size(), 3u);
    // A controller that was not activated has no participant, and asking for it throws.
    EXPECT_THROW(controllers[0]->Participant(), NullReferenceError);

    // The bot is named after its kind as the rules call it, with its number.
    Veltor::Testing::MemoryFileSystem files({{"match.ftl", "bot-player-name = { $name } { $number }\n"}});
    const std::vector<std::string> manifestFiles = {"match.ftl"};
    Localization localization;
    localization.Initialize("en", manifestFiles, files);
    EXPECT_EQ(b.w.enemy->PlayerName(localization), "Normal computer 1");
}

TEST(AiModuleFrame, ABotWithoutAControllerOfItsTypeIsLoggedAndRunsNothing) {
    ::Veltor::Testing::CapturedLog log;
    // The participant's type is "normal" and neither controller has it. The log capture above has
    // to exist before the world, because the message is written while the world is set up.
    BotWorld b({ControllerOf("hard"), ControllerOf("easy"), ModuleEvery(0)});
    EXPECT_EQ(b.Active(), nullptr);
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("bot controller") != std::string::npos; }),
              1);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("'normal'") != std::string::npos; }),
              lines.end());
    b.World().Tick();
    EXPECT_EQ(b.botEntity->Get<CountingModule>().Ticks, 0);
}

TEST(AiModuleFrame, ModulesRunOnlyOnTheControllingClientAndNeverInAReplay) {
    struct Case {
        std::optional<int32_t> Local;
        bool Replay;
        bool Runs;
    };
    const Case cases[] = {{7, false, true}, {3, false, false}, {std::nullopt, false, false}, {7, true, false}};
    for (const Case& c : cases) {
        BotWorld b({ControllerOf("normal"), ModuleEvery(0)});
        // Set after the world is built: the controller is active in all four cases, and whether it
        // controls here is worked out from the current values.
        b.commands.Local = c.Local;
        b.commands.Replay = c.Replay;
        ASSERT_NE(b.Active(), nullptr);
        EXPECT_EQ(b.Active()->ControlsHere(), c.Runs);
        for (int32_t tick = 0; tick < 2; ++tick) b.World().Tick();
        EXPECT_EQ(b.botEntity->Get<CountingModule>().Ticks, c.Runs ? 2 : 0) << c.Local.value_or(-1) << c.Replay;
        EXPECT_EQ(b.commands.Issued.size(), c.Runs ? 2u : 0u);

        // A record queued where the bot is not controlled goes nowhere.
        b.Active()->QueueCommand(CommandRecord::CreateBasic("Stray", nullptr, false));
        // The third command is recorded without a further tick, directly when it is queued.
        EXPECT_EQ(b.commands.Issued.size(), c.Runs ? 3u : 0u);
    }
}

TEST(AiModuleFrame, DamageToAnOwnEntityReachesEveryEnabledModule) {
    // The second module waits for the flag "never", which the test does not grant, so it stays
    // disabled; the others differ only in their interval.
    BotWorld b({ControllerOf("normal"), ModuleEvery(0), ModuleEvery(0, "never"), ModuleEvery(5)});
    HealthConfig config;
    config.HitPoints = 100;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Health>(&config, nullptr));
    SimEntity* unit = b.w.Unit(nullptr, Int3Position(2560, 2560, 0), std::move(parts));
    unit->ChangeOwner(b.w.enemy);
    unit->ApplyDamage(nullptr, DamageRecord({}, 30));

    std::vector<CountingModule*> modules;
    for (CountingModule& m : b.botEntity->All<CountingModule>()) modules.push_back(&m);
    ASSERT_EQ(modules.size(), 3u);
    const std::vector<std::pair<SimEntity*, int32_t>> hit = {{unit, 30}};
    EXPECT_EQ(modules[0]->Attacks, hit);
    EXPECT_TRUE(modules[1]->Attacks.empty());
    // Attacks are passed on at once: the module with interval 5 has the hit although the world was
    // not ticked.
    EXPECT_EQ(modules[2]->Attacks, hit);

    // Another participant's entity is not the bot's concern.
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<Health>(&config, nullptr));
    SimEntity* other = b.w.Unit(nullptr, Int3Position(2560, 2560, 0), std::move(more));
    other->ChangeOwner(b.w.viewer);
    other->ApplyDamage(nullptr, DamageRecord({}, 10));
    // Still just the first hit; the 10 points of damage to the viewer's unit added no entry.
    EXPECT_EQ(modules[0]->Attacks, hit);
}

} // namespace AiModuleFrameTests
} // namespace Veltor::Common
