// New vehicles of the sample's factory leave its exits: a factory by the
// map's bottom edge gets a default rally point inside the map, and no
// vehicle stays on an exit cell, where it would shut that exit for every
// later one, whether the rally point is the default, beside an exit or on
// it.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/AI/Modules/ProductionCommandRecord.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SampleFactoryExitTests {

struct Case {
    const char* Name;
    // The factory's top left cell on Duel (its playable cells run from 1 to
    // 46), and the rally point set beside its south exit, when one is set.
    PackedCell Location;
    std::optional<CellOffset> Rally;
};

// What became of the five vehicles the factory was given to build.
struct Outcome {
    std::vector<PackedCell> RallyPath;
    std::vector<PackedCell> Exits;
    std::vector<PackedCell> Vehicles;
    bool RallyInMap = true;
};

Outcome RunCase(const std::shared_ptr<HeadlessMatchContent>& content, const Case& c) {
    HeadlessMatchSettings s;
    s.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    s.Map = "Duel";
    s.GameSeed = 3;
    s.TickLimit = 700;
    s.Bots = {{"", "crimson", "passive"}, {"", "azure", "passive"}};
    HeadlessMatchRunner runner(s, content);
    std::shared_ptr<SimEntity> factory;
    Outcome outcome;
    runner.SetTickObserver([&](SimulationWorld& world, int32_t tick) {
        if (tick == 5) {
            ParticipantObject* owner = nullptr;
            for (ParticipantObject* p : world.Participants())
                if (p->Playable() && p->FactionName() == "crimson") owner = p;
            ASSERT_NE(owner, nullptr);
            TypeIndexedSet values;
            values.Add(std::make_shared<LocationInit>(c.Location));
            values.Add(std::make_shared<OwnerInit>(*owner));
            values.Add(std::make_shared<FactionInit>(owner->FactionName()));
            factory = world.CreateEntityInWorld("crimson-factory", values);
            owner->ParticipantEntity()->Get<ResourceAccount>().GiveCash(5000);
            GatheringPoint& rally = factory->Get<GatheringPoint>();
            if (c.Rally) rally.ReplacePath({c.Location + *c.Rally});
            outcome.RallyPath = rally.Path();
            for (PackedCell cell : outcome.RallyPath) outcome.RallyInMap &= world.Map()->Contains(cell);
            for (ExitPoint* exit : ExitPoint::ExitsOf(*factory, "Vehicle"))
                outcome.Exits.push_back(c.Location + exit->Info().ExitCell);
        }
        if (tick == 8) {
            ProductionQueue& queue = factory->Get<ProductionQueue>();
            queue.HandleCommand(
                *factory, ProductionCommandRecord(ProductionQueue::StartCommand, queue, "crimson-scout", false, 5));
        }
        if (tick == 650)
            for (const auto& [id, entity] : world.EntitiesById())
                if (entity->Owner() == factory->Owner() && entity->DescriptorName() == "crimson-scout" &&
                    entity->ID() > factory->ID())
                    outcome.Vehicles.push_back(entity->Location());
    });
    runner.Run();
    return outcome;
}

TEST(SampleFactoryExit, NewVehiclesLeaveTheExitsAndTheDefaultRallyPointIsInsideTheMap) {
    auto content =
        std::make_shared<HeadlessMatchContent>(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample");
    const Case cases[] = {
        {"in the open", PackedCell(20, 20), std::nullopt},
        // Its south exit on the bottom row: two cells south of it is off
        // the map.
        {"on the bottom edge", PackedCell(20, 43), std::nullopt},
        {"one row above it", PackedCell(20, 42), std::nullopt},
        {"with the rally point beside the exit", PackedCell(20, 20), CellOffset(1, 4)},
        {"with the rally point on the exit", PackedCell(20, 20), CellOffset(1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Outcome outcome = RunCase(content, c);
        ASSERT_FALSE(outcome.RallyPath.empty());
        EXPECT_TRUE(outcome.RallyInMap) << "rally at " << outcome.RallyPath.back().X() << ","
                                        << outcome.RallyPath.back().Y();
        ASSERT_EQ(outcome.Exits.size(), 4u);
        EXPECT_EQ(outcome.Vehicles.size(), 5u) << "all five are built";
        for (PackedCell vehicle : outcome.Vehicles)
            EXPECT_EQ(std::find(outcome.Exits.begin(), outcome.Exits.end(), vehicle), outcome.Exits.end())
                << "a vehicle stays on the exit at " << vehicle.X() << "," << vehicle.Y();
    }
}

} // namespace SampleFactoryExitTests
} // namespace Veltor::Common
