#include "Veltor.Game/Application/FrameLoop/FrameLoopChoices.h"

#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor {
namespace FrameLoopChoicesTests {

// The manager a world belongs to, as the loop reads it.
class OwnerStub final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return replay; }
    int32_t SessionRandomSeed() const override { return 1; }
    int32_t NetworkFrame() const override { return frame; }
    int32_t CatchUpTargetFrame() const override { return target; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }

    bool replay = false;
    int32_t frame = 10, target = 0;
};

// A shown world of its own manager, and a current manager that may own it.
struct LoopScene {
    LoopScene() {
        rules.Add("world", {});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), &owner,
                                                  WorldKind::Match);
        world->SetTimestep(25);
        current = FrameCommandManager::CreateWithDefaults(std::make_unique<LocalEchoConnection>());
    }
    ~LoopScene() {
        current->SetWorld(nullptr);
        world.reset();
    }

    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    OwnerStub owner;
    std::unique_ptr<SimulationWorld> world;
    std::unique_ptr<FrameCommandManager> current;
};

TEST(FrameLoopChoices, TheTimestepFollowsTheShownWorldAndTheManagerThatOwnsIt) {
    struct Case {
        const char* what;
        bool shown, owned, replay, catchingUp;
        int32_t replayTimestep;
        int32_t timestep;
    };
    const Case cases[] = {
        {"no shown world", false, true, false, false, 0, FrameLoopPacing::NoWorldTimestep},
        {"a replay without its own pace", true, true, true, false, 0, FrameLoopPacing::NoWorldTimestep},
        {"a replay at its pace", true, true, true, false, 70, 70},
        {"the current match", true, true, false, false, 0, 25},
        // The owning manager's own rule: catching up runs 1 ms steps.
        {"the current match catching up", true, true, false, true, 0, FrameCommandManager::CatchUpTimestepMs},
        {"another manager's world", true, false, false, true, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopScene scene;
        scene.owner.replay = c.replay;
        if (c.catchingUp) scene.owner.target = scene.owner.frame;
        scene.world->SetReplayTimestep(c.replayTimestep);
        if (c.owned) scene.current->SetWorld(scene.world.get());
        EXPECT_EQ(FrameLoopChoices::LogicTimestep(c.shown ? scene.world.get() : nullptr, scene.current.get()),
                  c.timestep);
    }
}

TEST(FrameLoopChoices, CatchUpAndNormalPlayReadTheCurrentMatchsOwnManager) {
    EXPECT_FALSE(FrameLoopChoices::CatchingUp(nullptr));
    EXPECT_FALSE(FrameLoopChoices::InNormalPlay(nullptr));
    struct Case {
        const char* what;
        bool hasWorld, replay;
        int32_t frame, target;
        float speedFactor;
        bool catchingUp, normal;
    };
    const Case cases[] = {
        {"no world", false, false, 10, 0, 1.0f, false, false},
        {"past the target", true, false, 10, 0, 1.0f, false, true},
        {"at the target", true, false, 5, 5, 1.0f, true, false},
        {"a replay", true, true, 10, 0, 1.0f, false, false},
        {"a replay being caught up", true, true, 3, 9, 1.0f, true, false},
        {"played faster than game speed", true, false, 10, 0, 0.25f, false, false},
        {"played slower than game speed", true, false, 10, 0, 2.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopScene scene;
        scene.owner.replay = c.replay;
        scene.owner.frame = c.frame;
        scene.owner.target = c.target;
        if (c.hasWorld) scene.current->SetWorld(scene.world.get());
        scene.current->SetSpeedFactor(c.speedFactor);
        EXPECT_EQ(FrameLoopChoices::CatchingUp(scene.current.get()), c.catchingUp);
        EXPECT_EQ(FrameLoopChoices::InNormalPlay(scene.current.get()), c.normal);
    }
}

} // namespace FrameLoopChoicesTests
} // namespace Veltor
