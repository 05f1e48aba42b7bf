// The movement services of a world built from rules text: the cell map, a
// movement class and the path finder on the world descriptor, reading the
// world's map and cell map.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "../AllocationCounter.h"
#include "../CellMapFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WorldMovementTests {

using Testing::CellMapWorld;

// Clear is the one terrain with a speed. Rock is left out on purpose of the layout below, since an
// unlisted terrain is what makes the wall impassable.
constexpr std::string_view WorldRules = "World:\n"
                                        "    WorldCellMap:\n"
                                        "        BinCells: 4\n"
                                        "    TerrainMovementRules@wheeled:\n"
                                        "        Name: wheeled\n"
                                        "        WaitTicks: 25\n"
                                        "        TerrainSpeeds:\n"
                                        "            Clear: 80\n"
                                        "    PathFinderService:\n";

// A 12 x 8 map with a rock wall at X = 5 from Y = 0 to 6; the movement
// class lists no rock, so the only way across is (5, 7).
struct RulesTextWorld {
    // The steps build on one another: the types must be registered before the creator turns the
    // parsed entry into a descriptor, and the world is made from that descriptor and the tile
    // layout.
    RulesTextWorld() {
        Common::RegisterTypes(registry);
        manifest = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
        entries = ParseTextString(WorldRules, "rules/world.yaml", true);
        ::Veltor::Testing::CellData data;
        // Tile 2 is the rock, in column 5 for rows 0 to 6. Row 7 fails the test v < 7 and gets
        // tile 1, which leaves the gap.
        data.tileOf = [](int32_t u, int32_t v) { return TerrainTileRef(u == 5 && v < 7 ? 2 : 1, 0); };
        built = std::make_unique<CellMapWorld>(
            12, 8, EntityDescriptor::FromNode(*creator, "world", entries.front().Node()), data);
        world = built->world.get();
        // The path finder refuses to search until the world has loaded, so this has to come before
        // any use of the fixture.
        world->LoadComplete();
        rules = world->WorldEntity()->GetOrDefault<TerrainMovementRules>();
        finder = world->WorldEntity()->GetOrDefault<PathFinderService>();
        cells = built->cells;
    }
    // Searches from a single cell without a mover identity or an ignored entity. Level 0 heeds the
    // terrain alone and level 1 also standing blockers. The path comes back with the target first
    // and the start last, and is empty when there is no way.
    CellPath Find(PackedCell from, PackedCell to, int32_t checkLevel) {
        return finder->FindPathToCell(*rules, nullptr, {from}, to, checkLevel, {}, nullptr, false);
    }

    // Members are destroyed from the last to the first, so the world in built goes before the
    // entries, creator, manifest and registry it was made from. The raw pointers at the end are
    // borrowed from that world.
    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    std::vector<TextEntry> entries;
    std::unique_ptr<CellMapWorld> built;
    SimulationWorld* world = nullptr;
    TerrainMovementRules* rules = nullptr;
    PathFinderService* finder = nullptr;
    WorldCellMap* cells = nullptr;
};

TEST(WorldMovement, TheWorldDescriptorMakesTheMovementServices) {
    RulesTextWorld w;
    ASSERT_NE(w.cells, nullptr);
    ASSERT_NE(w.rules, nullptr);
    ASSERT_NE(w.finder, nullptr);
    EXPECT_EQ(w.cells->BinCells(), 4);
    EXPECT_EQ(w.rules->Config().Name, "wheeled");
    EXPECT_EQ(w.rules->Config().WaitTicks, 25);
    // The speed of 80 in the rules turns into a cost of 125, which is 10000 / 80: slower ground
    // costs more.
    EXPECT_EQ(w.rules->MovementCost(PackedCell(1, 1)), 125);
    EXPECT_EQ(w.rules->MovementCost(PackedCell(5, 1)), TerrainMovementRules::Impassable);
    // Both cells lie in row 1 on opposite sides of the wall, so they are connected through the gap
    // at (5, 7) alone.
    EXPECT_TRUE(w.finder->AreCellsConnected(*w.rules, PackedCell(1, 1), PackedCell(10, 1)));
}

TEST(WorldMovement, PathsGoThroughTheGapAndFollowTheCellMap) {
    RulesTextWorld w;
    const PackedCell from(1, 1), to(10, 1), gap(5, 7);
    const CellPath open = w.Find(from, to, 1);
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front(), to);
    EXPECT_EQ(open.back(), from);
    // With the wall closed in all other rows, a path that misses the gap would have gone through
    // rock.
    EXPECT_NE(std::find(open.begin(), open.end(), gap), open.end());

    // A standing entity in the gap closes it for searches that heed
    // blockers; terrain-only searches still pass.
    SimEntity& blocker = w.built->Place({{gap, 0}}, Int3Position(5 * 1024 + 512, 7 * 1024 + 512, 0));
    // The blocker stands in the middle of the gap: 5 * 1024 + 512 and 7 * 1024 + 512 are the
    // centre of cell (5, 7).
    EXPECT_TRUE(w.Find(from, to, 1).empty());
    EXPECT_FALSE(w.Find(from, to, 0).empty());
    EXPECT_FALSE(w.rules->CanEnter(nullptr, gap, 0, 3, nullptr, false));
    // Ignoring the blocker takes the terrain-only graph, and the gap is open.
    const MoverIdentity mover{nullptr, 0x8, 0x8};
    EXPECT_FALSE(w.finder->FindPathToCell(*w.rules, &mover, {from}, to, 1, {}, &blocker, false).empty());

    // Taking the blocker out of the indexes has to reach the path finder through the cell map. A
    // search that still used the old state would stay empty here.
    w.world->RemoveFromIndexes(blocker, &CellMapWorld::OccupantOf(blocker));
    // Compared cell by cell with the first path, so the reopened graph must lead to the same route
    // and not just to some route.
    EXPECT_EQ(w.Find(from, to, 1), open);
}

TEST(WorldMovement, ThePathFinderBuildsBothGraphsWhenTheWorldLoads) {
    RulesTextWorld w;
    EXPECT_TRUE(w.finder->IsLoaded());
    // Asking for both graphs must allocate nothing. A graph built on first use would show up here
    // as a count above zero.
    EXPECT_EQ(Testing::BytesAllocatedDuring([&] {
                  w.finder->GraphFor(*w.rules, 0);
                  w.finder->GraphFor(*w.rules, 1);
              }),
              0);

    PathFinderService early(*w.world);
    // This second finder stands on a loaded world but has not been told so itself, and both kinds
    // of query must throw rather than answer that there is no path.
    EXPECT_THROW(early.FindPathToCell(*w.rules, nullptr, {PackedCell(1, 1)}, PackedCell(2, 1), 1, {}, nullptr, false),
                 InvalidOperationError);
    EXPECT_THROW(early.AreCellsConnected(*w.rules, PackedCell(1, 1), PackedCell(2, 1)), InvalidOperationError);
    early.WorldLoaded(*w.world);
    // After WorldLoaded the same call works. For two neighbouring cells the path is just the
    // target followed by the start.
    EXPECT_EQ(early.FindPathToCell(*w.rules, nullptr, {PackedCell(1, 1)}, PackedCell(2, 1), 1, {}, nullptr, false),
              (CellPath{PackedCell(2, 1), PackedCell(1, 1)}));
}

TEST(WorldMovement, TheWorldsPathFinderServesTheGroundMovers) {
    RulesTextWorld w;
    auto* services = w.world->WorldEntity()->GetOrDefault<GroundMovementServices>();
    ASSERT_NE(services, nullptr);
    // Addresses are compared here and below, so the movers must share the very objects that the
    // other tests check, not copies with equal settings.
    EXPECT_EQ(services->RulesFor("wheeled"), w.rules);
    // A movement class that the rules text does not define gives null, not an error.
    EXPECT_EQ(services->RulesFor("tracked"), nullptr);
    EXPECT_EQ(&services->PathFinder(), w.finder);
    // The services hand out the occupancy as its interface, so it is cast back to show that the
    // world's own cell map is behind it.
    EXPECT_EQ(dynamic_cast<WorldCellMap*>(&services->Occupancy()), w.cells);
}

} // namespace WorldMovementTests
} // namespace Veltor::Common
