// The computer's jump manager: at each check every idle jumper it owns is
// sent to jump to a cell of the ring around it, and nothing else is.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManager.h"
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManagerConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include "../../Veltor.Mods.Common/AI/BotWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace AiJumpManagerTests {

using Common::Testing::MadeBy;
using Common::Testing::Spot;

// A 24 x 24 map (playable 1..22): the bot owns "jumper"s that can jump and
// "truck"s that cannot.
struct JumpWorld {
    JumpWorld() {
        config->JumperTypes = {"jumper", "truck"};
        config->CheckInterval = 10;
        config->EvaluateDefaultCondition();
        std::vector<std::shared_ptr<ComponentConfig>> player = {Common::Testing::ControllerOf("normal"), config};
        world =
            std::make_unique<Common::Testing::BotWorld>(std::move(player), false, [&](Common::Testing::RulesWorld& w) {
                w.mapSize = 24;
                w.bounds = "1,1,22,22";
                auto spot = [this] { return std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(at); }); };
                w.AddDescriptor("jumper", {spot(), std::make_shared<PendingCellMoveConfig>()});
                w.AddDescriptor("truck", {spot()});
            });
    }
    SimEntity* Make(const std::string& name, PackedCell cell) {
        at = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*world->w.enemy));
        values.Add(std::make_shared<Common::LocationInit>(cell));
        auto e = world->World().CreateEntityInWorld(name, values);
        world->w.kept.push_back(e);
        return e.get();
    }
    AiJumpManager& Module() { return world->botEntity->Get<AiJumpManager>(); }
    // Ticks the module alone up to and including its next check.
    void RunCheck() {
        const std::size_t before = Issued().size();
        for (int i = 0; i < 2 * config->CheckInterval + 1 && Issued().size() == before; ++i)
            Module().Tick(*world->Active());
    }
    std::vector<CommandRecord>& Issued() { return world->commands.Issued; }

    std::shared_ptr<AiJumpManagerConfig> config = std::make_shared<AiJumpManagerConfig>();
    Int3Position at;
    std::unique_ptr<Common::Testing::BotWorld> world;
};

TEST(AiJumpManager, EachIdleJumperIsSentToACellOfTheRingAroundIt) {
    JumpWorld j;
    SimEntity* idle = j.Make("jumper", PackedCell(10, 10));
    SimEntity* busy = j.Make("jumper", PackedCell(4, 4));
    busy->QueueAction(false, std::make_shared<Common::CallbackAction>([](SimEntity&) {}));
    j.Make("truck", PackedCell(15, 15));
    j.RunCheck();
    ASSERT_EQ(j.Issued().size(), 1u) << "the busy jumper and the truck are left alone";
    const CommandRecord& jump = j.Issued()[0];
    EXPECT_EQ(jump.Name(), PendingCellMoveConfig::JumpCommand);
    EXPECT_EQ(jump.Subject().get(), idle);
    EXPECT_FALSE(jump.Queued());
    ASSERT_TRUE(jump.Target().Cell().has_value());
    const std::vector<PackedCell> ring = Common::MapRingCells(*j.world->World().Map(), PackedCell(10, 10), 3, 6);
    EXPECT_NE(std::find(ring.begin(), ring.end(), *jump.Target().Cell()), ring.end());

    // Still idle (the jump waits), it is sent again at the next check.
    j.RunCheck();
    ASSERT_EQ(j.Issued().size(), 2u);
    EXPECT_EQ(j.Issued()[1].Subject().get(), idle);
}

} // namespace AiJumpManagerTests
} // namespace Veltor::Yarv2
