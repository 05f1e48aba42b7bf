/*
 * Checks the deploy cycle of cooling, ready, deploying and deployed, with its timers, flags,
 * progress bar and share in the sync hash. DeployWorld registers two kinds of entity that share
 * one config, and the tests move them along with deploy commands and world ticks. An entity
 * without a body changes state at once, while one with a body passes through a transition state as
 * long as its sequence plays. The expected values all rest on one counting rule: a timer of N
 * reaches 0 after N ticks, and its phase ends in the tick after that.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {
namespace TimedDeployTests {

using ::Veltor::Testing::BodyTestSequences;
using ::Veltor::Testing::BodyTestSpot;
using ::Veltor::Testing::Makes;
using ::Veltor::Testing::ShownEffectWorld;

// A shown world with "plain" deployers (no sprite body) and "bodied" ones
// whose body animation plays the three-frame sequence "make" of the image
// "tank" when they deploy or undeploy.
struct DeployWorld {
    // The factories capture this and read config, sprites and body when an entity is made, not
    // when they are registered. The constructor body can therefore still fill the configs, but the
    // DeployWorld must stay at its address.
    explicit DeployWorld(std::function<void(TimedDeployConfig&)> setUp = {})
        : shown([this](::Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              auto deploy = [this](EntityInitContext& c) { return config->Create(c); };
              rules.Add("plain", {Makes<BodyTestSpot>(), deploy});
              rules.Add("bodied", {Makes<BodyTestSpot>(), [this](EntityInitContext& c) { return sprites->Create(c); },
                                   [this](EntityInitContext& c) { return body->Create(c); }, deploy});
          }) {
        shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    make:\n        Length: 3\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
        sprites->Image = "tank";
        config->DeployedTicks = 4;
        config->CooldownTicks = 3;
        config->DeployedFlag = "deployed";
        config->TransitionFlag = "moving";
        // Both kinds get these sequence names, but "plain" has no body to play them, so its
        // changes take no time.
        config->DeploySequence = "make";
        config->UndeploySequence = "make";
        // Runs after the defaults, so a test overrides only what it needs, and before the
        // conditions are evaluated, so they are evaluated with the test's values in place.
        if (setUp) setUp(*config);
        config->EvaluateDefaultConditions();
    }
    // The entity is also kept in the entities list, so the returned reference stays valid as long
    // as the DeployWorld does.
    SimEntity& Make(const std::string& kind) {
        entities.push_back(shown.World().CreateEntity(true, kind, TypeIndexedSet{}));
        return *entities.back();
    }
    static TimedDeploy& DeployOf(SimEntity& e) { return e.Get<TimedDeploy>(); }
    // Only delivers the command. An accepted deploy is an action that runs in a later tick, so
    // callers have to tick before they look at the state.
    static void Order(SimEntity& e, bool queued = false) {
        e.DeliverCommand(
            CommandRecord::CreateBasic(std::string(TimedDeploy::DeployCommandName), e.shared_from_this(), queued));
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) shown.World().Tick();
    }
    // A flag that has no entry counts as level 0, so tests need not tell "never granted" from
    // "taken back".
    static int32_t Level(const SimEntity& e, const char* flag) {
        const int32_t* level = e.FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    std::shared_ptr<TimedDeployConfig> config = std::make_shared<TimedDeployConfig>();
    std::shared_ptr<Common::SpriteBodyConfig> sprites = std::make_shared<Common::SpriteBodyConfig>();
    std::shared_ptr<Common::BodyAnimationConfig> body = std::make_shared<Common::BodyAnimationConfig>();
    ShownEffectWorld shown;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

// With a cooldown of 3 the timer goes 3, 2, 1, 0 over three ticks and the state is still cooling.
// The fourth tick takes it below 0 and makes the entity ready, with the timer already loaded with
// the deployed time of 4.
TEST(TimedDeploy, ATimerOfNEndsItsPhaseInTheTickAfterN) {
    DeployWorld d;
    SimEntity& e = d.Make("plain");
    TimedDeploy& deploy = DeployWorld::DeployOf(e);
    ASSERT_EQ(deploy.CurrentState(), TimedDeploy::Cooling);
    EXPECT_EQ(deploy.Timer(), 3);
    d.Tick(3);
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::Cooling);
    EXPECT_EQ(deploy.Timer(), 0);
    d.Tick();
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::Ready);
    EXPECT_EQ(deploy.Timer(), 4) << "the deployed time is set on the way into ready";
}

// Since the deploying state is skipped, the "moving" flag is already 0 when the first tick ends,
// while "deployed" is 1.
TEST(TimedDeploy, WithoutAMatchingBodyTheChangesAreImmediateFlagsIncluded) {
    DeployWorld d([](TimedDeployConfig& c) { c.StartReady = true; });
    SimEntity& e = d.Make("plain");
    TimedDeploy& deploy = DeployWorld::DeployOf(e);
    ASSERT_EQ(deploy.CurrentState(), TimedDeploy::Ready);
    DeployWorld::Order(e);
    d.Tick(); // the action deploys, and the timer takes its first step
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::DeployedState);
    EXPECT_EQ(deploy.Timer(), 3);
    EXPECT_EQ(DeployWorld::Level(e, "deployed"), 1);
    EXPECT_EQ(DeployWorld::Level(e, "moving"), 0);
    // Takes the timer from 3 to 0, which still counts as deployed.
    d.Tick(3);
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::DeployedState);
    d.Tick(); // the fifth tick takes the timer of 4 below 0
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::Cooling);
    EXPECT_EQ(DeployWorld::Level(e, "deployed"), 0);
    // The cooldown is loaded in the tick that ends the deployed phase and is not stepped in that
    // same tick, so it still reads the full 3.
    EXPECT_EQ(deploy.Timer(), 3);
}

TEST(TimedDeploy, ABodyPlaysTheSequenceWhileTheTransitionFlagIsHeld) {
    DeployWorld d([](TimedDeployConfig& c) { c.StartReady = true; });
    SimEntity& e = d.Make("bodied");
    TimedDeploy& deploy = DeployWorld::DeployOf(e);
    ASSERT_NE(deploy.Body(), nullptr);
    DeployWorld::Order(e);
    d.Tick();
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::Deploying);
    EXPECT_EQ(DeployWorld::Level(e, "moving"), 1);
    // The limit of five ticks leaves room for the three-frame sequence, and makes a transition
    // that never ends fail the next check instead of looping forever.
    for (int i = 0; i < 5 && deploy.CurrentState() == TimedDeploy::Deploying; ++i) d.Tick();
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::DeployedState);
    EXPECT_EQ(DeployWorld::Level(e, "moving"), 0);
    // The flags change hands with the state: "moving" has gone and "deployed" has come once the
    // sequence is over.
    EXPECT_EQ(DeployWorld::Level(e, "deployed"), 1);
}

TEST(TimedDeploy, ADeployOutsideReadyIsIgnoredAndAQueuedOneCancelsNothing) {
    DeployWorld d;
    SimEntity& e = d.Make("plain");
    TimedDeploy& deploy = DeployWorld::DeployOf(e);
    // Sent while the entity is still cooling. It must leave no action behind, and it is not
    // remembered either: four ticks later the entity is ready, not deployed.
    DeployWorld::Order(e);
    EXPECT_TRUE(e.IsIdle()) << "cooling: nothing queued";
    d.Tick(4);
    ASSERT_EQ(deploy.CurrentState(), TimedDeploy::Ready);
    bool ran = false;
    // Queued first, so it is the current action when the deploy command arrives. With queued set
    // to true the command must line up behind it; cancelling it would leave ran false.
    e.QueueAction(false, std::make_shared<Common::CallbackAction>([&ran](SimEntity&) { ran = true; }));
    DeployWorld::Order(e, true);
    d.Tick();
    EXPECT_TRUE(ran) << "the queued deploy waited behind the current action";
    d.Tick();
    EXPECT_EQ(deploy.CurrentState(), TimedDeploy::DeployedState);
}

// While cooling the bar shows the share of the cooldown that has passed: with a cooldown of 4, two
// ticks leave the timer at 2 and the bar at 0.5. A phase of length 0 would divide 0 by 0, so it
// has to count as full instead.
TEST(TimedDeploy, TheProgressBarFollowsTheStatesAndIsFullForPhasesOfNoLength) {
    struct Case {
        const char* name;
        int32_t cooldown;
        int32_t deployed;
        bool startReady;
        int ticks;
        float value;
        uint32_t colour;
    };
    const Case cases[] = {
        {"cooling at the start", 4, 4, false, 0, 0.0f, 0xFF8B0000u},
        {"cooling halfway", 4, 4, false, 2, 0.5f, 0xFF8B0000u},
        {"ready", 4, 4, true, 0, 1.0f, 0xFF8B008Bu},
        {"no cooldown", 0, 4, false, 0, 1.0f, 0xFF8B0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeployWorld d([&c](TimedDeployConfig& config) {
            config.CooldownTicks = c.cooldown;
            config.DeployedTicks = c.deployed;
            config.StartReady = c.startReady;
        });
        SimEntity& e = d.Make("plain");
        d.Tick(c.ticks);
        const TimedDeploy& deploy = DeployWorld::DeployOf(e);
        EXPECT_FALSE(std::isnan(deploy.ProgressValue()));
        EXPECT_FLOAT_EQ(deploy.ProgressValue(), c.value);
        EXPECT_EQ(deploy.ProgressColour(), ArgbColor(c.colour));
        EXPECT_TRUE(deploy.ProgressVisible());
    }
    DeployWorld d([](TimedDeployConfig& c) {
        c.StartReady = true;
        c.DeployedTicks = 0;
    });
    SimEntity& e = d.Make("plain");
    // Deploys by a direct call, not by command, because a command needs a tick to run and that
    // could already end a deployed phase of 0 ticks.
    DeployWorld::DeployOf(e).Deploy(e);
    ASSERT_EQ(DeployWorld::DeployOf(e).CurrentState(), TimedDeploy::DeployedState);
    EXPECT_FLOAT_EQ(DeployWorld::DeployOf(e).ProgressValue(), 1.0f) << "deployed for no time, never NaN";
}

TEST(TimedDeploySyncHash, DesyncIsDetected) {
    DeployWorld first([](TimedDeployConfig& c) { c.StartReady = true; });
    DeployWorld second([](TimedDeployConfig& c) { c.StartReady = true; });
    first.Make("plain");
    SimEntity& b = second.Make("plain");
    first.Tick();
    second.Tick();
    ASSERT_EQ(first.shown.World().SyncHash(), second.shown.World().SyncHash());
    // Given to one world only. Both worlds have ticked equally often and hashed the same just
    // before, so the order is the sole cause of a difference.
    DeployWorld::Order(b);
    first.Tick();
    second.Tick();
    EXPECT_NE(first.shown.World().SyncHash(), second.shown.World().SyncHash()) << "the hash misses the deploy";
}

} // namespace TimedDeployTests
} // namespace Veltor::Yarv2
