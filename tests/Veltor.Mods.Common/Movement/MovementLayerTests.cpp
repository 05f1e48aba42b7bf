// Custom movement layers in the movement rules and the path search: costs
// from the layer's terrain, disabled layers closed, and steps up to and
// down from a layer at its own costs.

#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "CellMapFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace MovementLayerTests {

using Testing::CellMapWorld;
using Testing::FlatLayer;
using Testing::MadeBy;

// An 8 x 8 map split by a rock wall at X = 4; layer 2 spans the whole map.
struct LayerWorld {
    // The layer is created inside the world's factory callback, which hands ownership on and keeps
    // a raw pointer so that tests can alter the layer later.
    LayerWorld()
        : w(8, 8, {std::make_shared<WorldCellMapConfig>(), std::make_shared<MadeBy>([this] {
                       auto made = std::make_unique<FlatLayer>(2);
                       layer = made.get();
                       return made;
                   })}) {
        // Template 2 is rock, and the config below has a cost for Clear alone, so column 4 is
        // closed on the ground from top to bottom.
        for (int32_t y = 0; y < 8; ++y) w.world->Map()->Tiles().Set(PackedCell(4, y), TerrainTileRef(2, 0));
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules =
            std::make_unique<TerrainMovementRules>(config, *w.world->Map(), std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(*w.world);
        finder = std::make_unique<PathFinderService>(*w.world);
        finder->WorldLoaded(*w.world);
    }
    // Searches with a goal predicate instead of a target cell. The result runs backwards: the goal
    // is at the front, the start at the back.
    CellPath Across() {
        return finder->FindPathToGoal(
            *rules, nullptr, {PackedCell(1, 1)}, [](PackedCell c) { return c == PackedCell(6, 1); }, 0, {}, nullptr,
            false);
    }

    // Has to stay above w: members are initialised in order of declaration, and a later
    // initialiser would reset the pointer that the callback stores while w is built.
    FlatLayer* layer = nullptr;
    CellMapWorld w;
    TerrainMovementRulesConfig config;
    std::unique_ptr<TerrainMovementRules> rules;
    // Destroyed before the rules and the world, which are declared above it.
    std::unique_ptr<PathFinderService> finder;
};

TEST(MovementLayers, RulesCostLayerCellsByTheLayersTerrain) {
    LayerWorld l;
    ASSERT_NE(l.layer, nullptr);
    // The list is indexed by layer number: 0 is the ground, 1 is empty and 2 is the flat layer.
    // That is why layer 1 below fails on a null entry and layer 3 on the index.
    EXPECT_EQ(l.rules->CustomLayers().size(), 3u);
    EXPECT_EQ(l.rules->MovementCost(PackedCell(4, 1)), TerrainMovementRules::Impassable);
    // Same X and Y as the rock cell above, but the cost is the 100 of the Clear entry.
    EXPECT_EQ(l.rules->MovementCost(PackedCell(4, 1, 2)), 100);
    EXPECT_TRUE(l.rules->CanEnter(nullptr, PackedCell(4, 1, 2), 0, 3, nullptr, false));
    EXPECT_THROW((void)l.rules->MovementCost(PackedCell(4, 1, 1)), NullReferenceError);
    EXPECT_THROW((void)l.rules->MovementCost(PackedCell(4, 1, 3)), IndexOutOfRangeError);

    // The layer's occupants reach the layer's summaries.
    SimEntity& up = l.w.Place({{PackedCell(4, 1, 2), 0}});
    EXPECT_FALSE(l.rules->CanEnter(nullptr, PackedCell(4, 1, 2), 0, 3, nullptr, false));
    l.w.world->RemoveFromIndexes(up, &CellMapWorld::OccupantOf(up));
    EXPECT_TRUE(l.rules->CanEnter(nullptr, PackedCell(4, 1, 2), 0, 3, nullptr, false));

    // The rules notice the flag without being rebuilt or loaded again.
    l.layer->enabled = false;
    EXPECT_EQ(l.rules->MovementCost(PackedCell(4, 1, 2)), TerrainMovementRules::Impassable);
}

TEST(MovementLayers, SearchesClimbOverTheWallThroughTheLayer) {
    LayerWorld l;
    const CellPath path = l.Across();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), PackedCell(6, 1));
    EXPECT_EQ(path.back(), PackedCell(1, 1));
    // The wall cell of row 1 has to appear with layer 2; its ground cell must be absent, which the
    // last check covers.
    EXPECT_NE(std::find(path.begin(), path.end(), PackedCell(4, 1, 2)), path.end());
    // Up and down only where X and Y stay, and never through the wall.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i].Layer() != path[i - 1].Layer()) {
            EXPECT_EQ(path[i].X(), path[i - 1].X());
            EXPECT_EQ(path[i].Y(), path[i - 1].Y());
        }
    EXPECT_EQ(std::find(path.begin(), path.end(), PackedCell(4, 1)), path.end());
}

TEST(MovementLayers, TheBlockGraphJoinsTheSidesThroughTheLayer) {
    LayerWorld l;
    // Connectivity is asked for both a ground target and a target on the layer itself.
    EXPECT_TRUE(l.finder->AreCellsConnected(*l.rules, PackedCell(1, 1), PackedCell(6, 1)));
    EXPECT_TRUE(l.finder->AreCellsConnected(*l.rules, PackedCell(1, 1), PackedCell(4, 1, 2)));
    const CellPath path =
        l.finder->FindPathToCell(*l.rules, nullptr, {PackedCell(1, 1)}, PackedCell(6, 1), 1, {}, nullptr, false);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), PackedCell(6, 1));
    EXPECT_EQ(path.back(), PackedCell(1, 1));
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](PackedCell c) { return c.Layer() == 2; }));

    // A second world, closed before its finder is asked anything, so no answer from the open layer
    // can linger.
    LayerWorld closed;
    closed.layer->enabled = false;
    EXPECT_FALSE(closed.finder->AreCellsConnected(*closed.rules, PackedCell(1, 1), PackedCell(6, 1)));
    EXPECT_TRUE(
        closed.finder
            ->FindPathToCell(*closed.rules, nullptr, {PackedCell(1, 1)}, PackedCell(6, 1), 1, {}, nullptr, false)
            .empty());
}

// A ground unit of the layer world, taken out of the world before the
// rules and the path finder it uses go.
struct LayerDrive : LayerWorld {
    // The LayerWorld base is complete by now, so the rules, cell map and finder handed to the
    // mover exist.
    LayerDrive() {
        moverConfig.Speed = 256;
        GroundMoverStart start;
        start.Cell = PackedCell(1, 1);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GroundMover>(moverConfig, *rules, *w.cells, finder.get(), start));
        unit = w.world->CreateEntity(false, "unit", std::move(parts));
        w.world->AddEntity(*unit);
    }
    ~LayerDrive() {
        // This body runs before the base class is torn down. The check skips a unit that has
        // already left the world.
        if (unit->InWorld()) w.world->RemoveEntity(*unit);
    }
    GroundMover& Mover() const { return *GroundMover::Of(*unit); }

    GroundMoverConfig moverConfig;
    std::shared_ptr<SimEntity> unit;
};

TEST(MovementLayers, AUnitDrivesOverTheLayerAndOffItAgain) {
    LayerDrive d;
    d.unit->QueueAction(false, d.Mover().MoveTo(PackedCell(6, 1), 0, nullptr, false, std::nullopt));
    bool wasOnLayer = false;
    int32_t highest = 0;
    // A unit may still count as idle before its queued action starts, so the loop runs at least
    // one tick. The limit of 600 ends the test if the unit gets stuck.
    for (int32_t tick = 0; tick < 600 && !(d.unit->IsIdle() && tick > 0); ++tick) {
        ASSERT_NO_THROW(d.w.world->Tick()) << "tick " << tick;
        // Remembered across ticks, because the unit is back on the ground when the loop ends.
        wasOnLayer = wasOnLayer || d.Mover().ToCell().Layer() == 2;
        highest = std::max(highest, d.Mover().CenterPosition().Z);
    }
    EXPECT_TRUE(wasOnLayer);
    // Over the wall the unit runs at the layer's own height.
    EXPECT_EQ(highest, 2048);
    // The two-argument cell is on the ground, so this also proves that the unit came down.
    EXPECT_EQ(d.unit->Location(), PackedCell(6, 1));
    EXPECT_TRUE(d.unit->IsIdle());
}

// Crossing the wall takes an enabled layer, a way up and a way down. Each case removes one of the
// three, and 0x7fff is the cost that marks a step as impassable.
TEST(MovementLayers, ClosedLayersAreNeverEntered) {
    struct Case {
        const char* name;
        bool enabled;
        int16_t entry, exit;
    };
    for (const Case& c : {Case{"disabled", false, 50, 50}, Case{"no way up", true, 0x7fff, 50},
                          Case{"no way down", true, 50, 0x7fff}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no setting carries over and the layer is changed
        // before the first search.
        LayerWorld l;
        l.layer->enabled = c.enabled;
        l.layer->entryCost = c.entry;
        l.layer->exitCost = c.exit;
        // In the last case the layer can be climbed but not left, and the goal is a ground cell,
        // so the search still finds nothing.
        EXPECT_TRUE(l.Across().empty());
    }
}

} // namespace MovementLayerTests
} // namespace Veltor::Common
