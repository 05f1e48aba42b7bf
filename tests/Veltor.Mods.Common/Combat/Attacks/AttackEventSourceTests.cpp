/*
 * Checks an attack component that fires its weapon mounts at a set position and raises events as
 * that position comes into range or goes out of it. A scene builds a small world around one source
 * entity, and a test steps that world tick by tick. Results are read from a log of events stamped
 * with the tick number and from a recorder of shots. Range comes from the weapon mounts if the
 * entity has some, and from its facing if it has none. The remaining tests cover the event
 * handlers, including adding them from several threads, and the refusal of ordinary attack
 * commands.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace AttackEventSourceTests {

using namespace Testing;

const Int3Position SourceAt(1536, 1536, 0);
const TurnAngle East = Int3Offset(1024, 0, 0).Yaw();
const TurnAngle West = Int3Offset(-1024, 0, 0).Yaw();

std::shared_ptr<ComponentConfig> MountIn(int32_t cells) {
    auto weapon = HittingWeapon(cells);
    // The tests run only a handful of ticks, so with a reload of 100 a mount that has fired does
    // not become ready again within them.
    weapon->ReloadDelay = 100;
    return MountOf(weapon);
}

// A source entity facing east with the mounts given, a recorder of its
// shots, and a log of its events by tick.
struct SourceScene {
    // The recorder keeps the address of clock and the event handlers capture this, so a scene has
    // to stay where it was built and must not be copied or moved.
    explicit SourceScene(std::vector<std::shared_ptr<ComponentConfig>> mounts) {
        auto config = std::make_shared<AttackEventSourceConfig>();
        // The default tolerance of half a turn counts as facing everything.
        config->AimTolerance = TurnAngle(16);
        mounts.push_back(config);
        mounts.push_back(Made([] { return std::make_unique<TestFacing>(East); }));
        mounts.push_back(Made([this] { return std::make_unique<AttackRecorder>(&clock); }));
        AddArmedKind(w, "source", SourceAt, std::move(mounts));
        w.Start();
        entity = w.Described("source", w.viewer);
        // The entity exists only after Start, so the handlers are added here. They format clock
        // when they run, not when they are added, which gives each entry the tick of its event.
        Source().RangeReached().Add([this](SimEntity&) { events.push_back(fmt::format("reached {}", clock)); });
        Source().RangeLeft().Add([this](SimEntity&) { events.push_back(fmt::format("left {}", clock)); });
    }
    AttackEventSource& Source() const { return entity->Get<AttackEventSource>(); }
    void Face(TurnAngle facing) const { entity->Get<TestFacing>().SetFacing(facing); }
    void Tick() {
        // The clock moves first, so whatever happens during the first world tick is stamped 1, not
        // 0.
        ++clock;
        w.World().Tick();
    }
    const std::vector<AttackRecorder::Shot>& Shots() const { return entity->Get<AttackRecorder>().Shots; }
    // Counts in the order the entity lists its mounts; the tests rely on this matching the order
    // given to the scene. An index past the last mount gives nullptr.
    WeaponMount* Mount(std::size_t i) const {
        std::size_t n = 0;
        for (WeaponMount& mount : entity->All<WeaponMount>())
            if (n++ == i) return &mount;
        return nullptr;
    }

    RulesWorld w;
    SimEntity* entity = nullptr;
    std::vector<std::string> events;
    int32_t clock = 0;
};

TEST(AttackEventSourceTests, ATargetPositionDropsOntoTheTerrainOnTheNextTick) {
    SourceScene scene({MountIn(3)});
    const Int3Position aloft(1536 + 1024, 1536, 900);
    scene.Source().SetTargetPosition(aloft);
    // Until a tick has run, the position reads back exactly as it was set, with its height of 900.
    EXPECT_EQ(scene.Source().TargetPosition().CenterPosition(), aloft);
    scene.Tick();
    EXPECT_EQ(scene.Source().TargetPosition().CenterPosition(), Int3Position(1536 + 1024, 1536, 0));
    EXPECT_EQ(scene.Source().TargetPosition().Kind(), TargetKind::Terrain);
    // A second tick must leave the position alone once it lies on the terrain.
    scene.Tick();
    EXPECT_EQ(scene.Source().TargetPosition().CenterPosition(), Int3Position(1536 + 1024, 1536, 0));
}

TEST(AttackEventSourceTests, OnlyTheMountThatReachesFiresAndTheRangeIsReachedOnce) {
    SourceScene scene({MountIn(2), MountIn(5)});
    // The target is 4 * 1024 = 4096 away, too far for the mount with 2 cells of range and within
    // reach of the one with 5.
    scene.Source().SetTargetPosition(SourceAt + Int3Offset(4 * 1024, 0, 0));
    for (int i = 0; i < 3; ++i) scene.Tick();
    EXPECT_EQ(scene.events, std::vector<std::string>{"reached 1"});
    EXPECT_TRUE(scene.Source().InRange());
    ASSERT_FALSE(scene.Shots().empty());
    for (const AttackRecorder::Shot& shot : scene.Shots()) EXPECT_EQ(shot.Mount, scene.Mount(1));
    // Shots fired at a target position do not make the component report that it is attacking.
    EXPECT_FALSE(scene.Source().IsAttacking());

    // Seven cells is beyond both mounts. Three ticks have already run, so the loss of range is
    // logged on the fourth, as "left 4".
    scene.Source().SetTargetPosition(SourceAt + Int3Offset(7 * 1024, 0, 0));
    scene.Tick();
    EXPECT_EQ(scene.events, (std::vector<std::string>{"reached 1", "left 4"}));
}

TEST(AttackEventSourceTests, AReloadingMountInRangeStillCountsAsInRange) {
    SourceScene scene({MountIn(5)});
    // A delay of 50 is still running after one tick, so the mount cannot fire. Being in range must
    // depend on distance alone, not on whether the mount is ready.
    scene.Mount(0)->SetFireDelayLeft(50);
    scene.Source().SetTargetPosition(SourceAt + Int3Offset(2048, 0, 0));
    scene.Tick();
    EXPECT_TRUE(scene.Source().InRange());
    EXPECT_TRUE(scene.Shots().empty());
    EXPECT_EQ(scene.events, std::vector<std::string>{"reached 1"});
}

TEST(AttackEventSourceTests, WithoutWeaponsPassingOverThePositionIsOneTickInRange) {
    struct Case {
        const char* name;
        std::vector<bool> facing;
        std::vector<std::string> events;
    };
    // With no mounts, the first tick that does not face the position counts as passing over it,
    // and the next tick leaves range again. Facing it once more makes another pass possible. In
    // the last case tick 2 looks away (reached 2), tick 3 faces it (left 3) and tick 4 looks away
    // again (reached 4).
    const std::vector<Case> cases = {
        {"facing, facing, not, not", {true, true, false, false}, {"reached 3", "left 4"}},
        {"not facing from the start", {false, false}, {"reached 1", "left 2"}},
        {"always facing", {true, true, true}, {}},
        {"facing again after passing", {true, false, true, false}, {"reached 2", "left 3", "reached 4"}},
    };
    for (const Case& c : cases) {
        SourceScene scene({});
        scene.Source().SetTargetPosition(SourceAt + Int3Offset(2048, 0, 0));
        for (bool facing : c.facing) {
            // The position lies to the east, so West points directly away from it, far outside the
            // tolerance of 16. The facing is set before the tick that judges it.
            scene.Face(facing ? East : West);
            scene.Tick();
        }
        EXPECT_EQ(scene.events, c.events) << c.name;
    }
}

TEST(AttackEventSourceTests, WithoutATargetPositionTheTickDoesNothing) {
    SourceScene scene({MountIn(5)});
    EXPECT_NO_THROW(for (int i = 0; i < 3; ++i) scene.Tick());
    EXPECT_TRUE(scene.events.empty());
    // Ticking must not invent a target either: the kind is still None afterwards.
    EXPECT_EQ(scene.Source().TargetPosition().Kind(), TargetKind::None);
}

TEST(AttackEventSourceTests, NotifyRaisesNotifiedWithTheEntity) {
    SourceScene scene({});
    std::vector<SimEntity*> told;
    scene.Source().Notified().Add([&told](SimEntity& e) { told.push_back(&e); });
    scene.Source().Notify(*scene.entity);
    EXPECT_EQ(told, std::vector<SimEntity*>{scene.entity});
    // The shared do-nothing handler comes first in every event.
    EXPECT_EQ(scene.Source().Notified().Count(), 2u);
}

TEST(AttackEventSourceTests, HandlersAddedFromSeveralThreadsAtOnceAllRun) {
    SourceScene scene({});
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::atomic<int> runs{0};
    std::atomic<bool> go{false};
    {
        // Each jthread joins when this vector is destroyed at the end of the block, so every
        // handler has been added before Notify runs. The flag must be set inside the block, or the
        // joins would wait forever on spinning threads.
        std::vector<std::jthread> adders;
        for (int t = 0; t < Threads; ++t) {
            // Spinning on the flag lets the threads start adding at nearly the same moment, which
            // makes their additions overlap.
            adders.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                for (int i = 0; i < PerThread; ++i) scene.Source().Notified().Add([&runs](SimEntity&) { ++runs; });
            });
        }
        go = true;
    }
    scene.Source().Notify(*scene.entity);
    // One Notify runs each added handler once, 4 * 200 = 800 in all. A lost addition would show as
    // a smaller count.
    EXPECT_EQ(runs.load(), Threads * PerThread);
}

TEST(AttackEventSourceTests, AttackCommandsAreIgnoredAndStopStillWorks) {
    SourceScene scene({MountIn(5)});
    AttackEventSource& source = scene.Source();
    EXPECT_THROW(source.GetAttackAction(*scene.entity, AttackSource::Command, CommandTarget::Position(SourceAt), true,
                                        false, std::nullopt),
                 NotSupportedError);
    // An empty list and a list of null rules both pass, since only rules that exist are counted.
    int rules = 0;
    for (const auto& rule : source.CommandRules()) rules += rule != nullptr ? 1 : 0;
    EXPECT_EQ(rules, 0);

    // An action that does not end by itself gives the attack commands something to disturb: they
    // could replace it or line up behind it, and the loop checks for both.
    scene.entity->QueueAction(false, std::make_shared<EndlessWaitAction>());
    scene.Tick();
    const CommandTarget place = CommandTarget::Position(SourceAt + Int3Offset(2048, 0, 0));
    for (const char* name : {"Attack", "ForceAttack"}) {
        const CommandRecord command =
            CommandRecord::CreateWithTarget(name, scene.entity->shared_from_this(), place, true);
        EXPECT_NO_THROW(scene.entity->DeliverCommand(command)) << name;
        EXPECT_EQ(source.CommandNotificationName(command), std::nullopt) << name;
        EXPECT_NO_THROW(scene.Tick()) << name;
        ASSERT_NE(scene.entity->CurrentAction(), nullptr);
        EXPECT_NE(dynamic_cast<EndlessWaitAction*>(scene.entity->CurrentAction().get()), nullptr) << name;
        EXPECT_EQ(scene.entity->CurrentAction()->NextAction(), nullptr) << name;
    }
    // Refusing attacks must not block other commands: Stop still clears the endless wait by the
    // next tick.
    scene.entity->DeliverCommand(
        CommandRecord::CreateWithTarget("Stop", scene.entity->shared_from_this(), CommandTarget::None, false));
    scene.Tick();
    EXPECT_EQ(scene.entity->CurrentAction(), nullptr);
}

} // namespace AttackEventSourceTests
} // namespace Veltor::Common
