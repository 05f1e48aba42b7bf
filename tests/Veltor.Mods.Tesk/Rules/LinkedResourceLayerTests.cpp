/*
 * Exercises the layer that decides where resource kinds may lie, with one linked kind whose
 * placement depends on neighbouring cells and on host entities. LinkedWorld wires a small map and
 * a rules configuration into the shared placement fixture. A test first fills the resources, then
 * calls Start, adds entities if it needs them, and calls LoadComplete before it queries the layer.
 * The last test skips that world and parses the configurations from rules text.
 */
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayerConfig.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayer.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "../../Veltor.Mods.Common/Placement/PlacementFixture.h"

#include "CoveredCells.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {
namespace LinkedResourceLayerTests {

using Common::Testing::CentreOf;

using Testing::CoveredCells;

// Both kinds allow the grass that fills the map, so a refusal in these tests comes from ramps,
// neighbours, entities or the custom terrain, not from a difference between the two kinds.
Common::ResourceKindDefinition Kind(uint8_t index) {
    Common::ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = "Rock";
    kind.AllowedTerrain = {"Grass", "Rock"};
    return kind;
}

constexpr uint8_t Vein = 3, Ore = 1;

// An 8 x 8 map (playable 1,1..6,6) of grass with a ramp of value 5 at
// (2, 1), one of value 2 at (5, 2), terrain no kind allows at (1, 2), and
// the map resources the test gives. "vein" is the linked type, "hall" the
// host type.
struct LinkedWorld {
    LinkedWorld() {
        config->ResourceKinds.Add("ore", Kind(Ore));
        config->ResourceKinds.Add("vein", Kind(Vein));
        config->HostEntityTypes = {"hall"};
        place.rules.cells.tileOf = [](int32_t u, int32_t v) {
            if (u == 2 && v == 1) return TerrainTileRef(2, 5);
            if (u == 5 && v == 2) return TerrainTileRef(2, 2);
            return TerrainTileRef(1, 0);
        };
        // The lambda captures this and looks the cell up when it is called, so entries a test adds
        // after construction are still seen, as long as they are in before the map is read. A cell
        // without an entry gets a default CellResource.
        place.rules.cells.resourceOf = [this](int32_t u, int32_t v) {
            auto it = resources.find({u, v});
            return it == resources.end() ? CellResource() : it->second;
        };
    }
    // Call this once the resources are filled in and before LoadComplete. The configuration has to
    // be in the list before place.Start, and the map is there to be changed only afterwards.
    void Start() {
        place.rules.worldRuleConfigs.push_back(config);
        place.Start();
        place.World().Map()->CustomTerrain().Set(PackedCell(1, 2), 7);
        // The layer is looked up by its base type and then cast, so a world entity with another
        // kind of resource layer gives null here. The assertion leaves only Start, not the calling
        // test.
        layer =
            dynamic_cast<LinkedResourceLayer*>(place.World().WorldEntity()->GetOrDefault<Common::ResourceFieldLayer>());
        ASSERT_NE(layer, nullptr);
    }
    // Needs at least one cell, because at(0) throws on an empty list. The position is read from
    // the first cell before the list is moved into CoveredCells, so these two steps can't be
    // swapped. The host is also stored in the fixture's kept list, which holds a reference to it
    // beyond the caller's own.
    std::shared_ptr<SimEntity> Host(std::vector<PackedCell> cells, std::string type = "hall") {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Common::Testing::Spot>(CentreOf(cells.at(0).X(), cells.at(0).Y())));
        parts.push_back(std::make_unique<CoveredCells>(std::move(cells)));
        auto host = place.World().CreateEntityInWorld(std::move(type), std::move(parts));
        place.rules.kept.push_back(host);
        return host;
    }

    std::shared_ptr<LinkedResourceLayerConfig> config = std::make_shared<LinkedResourceLayerConfig>();
    // Declared before place and so destroyed after it, which keeps the map valid for as long as
    // the lambda held by place can be called.
    std::map<std::pair<int32_t, int32_t>, CellResource> resources;
    Common::Testing::PlacementWorld place;
    LinkedResourceLayer* layer = nullptr;
};

TEST(LinkedResourceLayerTest, PlacementFollowsRampsTerrainAndNeighbours) {
    LinkedWorld world;
    // Four veins around (3, 3).
    for (auto [u, v] : {std::pair{2, 3}, {4, 3}, {3, 2}, {3, 4}}) world.resources[{u, v}] = CellResource(Vein, 5);
    world.Start();
    world.place.World().LoadComplete();
    LinkedResourceLayer& layer = *world.layer;
    EXPECT_EQ(layer.ResourceCellCount(), 4);
    // Confirms that the ramp values given by the tile lambda reached the map. Without this, the
    // ramp cases below could give the expected answer for another reason.
    EXPECT_EQ(world.place.World().Map()->Ramps()[PackedCell(5, 2)], 2);
    EXPECT_EQ(world.place.World().Map()->Ramps()[PackedCell(2, 1)], 5);
    const struct {
        const char* kind;
        PackedCell cell;
        bool allowed;
    } cases[] = {
        {"vein", PackedCell(1, 1), false}, // off the map, a high ramp and unsuitable terrain around
        {"ore", PackedCell(1, 1), true},   // the empty ramp cell beside it will do
        {"vein", PackedCell(2, 1), false}, {"ore", PackedCell(2, 1), false}, // ramp 5
        {"vein", PackedCell(5, 2), true},  {"ore", PackedCell(5, 2), true},  // ramp 2: no neighbour needed
        {"vein", PackedCell(1, 2), false},                                   // its own terrain is unsuitable
        {"vein", PackedCell(4, 5), true},  {"vein", PackedCell(3, 3), true},
        {"ore", PackedCell(3, 3), false}, // every neighbour holds the linked type
        {"ore", PackedCell(4, 4), true},   {"ore", PackedCell(0, 0), false},
        {"gems", PackedCell(4, 4), false},
    };
    for (const auto& c : cases) EXPECT_EQ(layer.AllowsKindAt(c.kind, c.cell), c.allowed) << c.kind << c.cell.ToString();
}

TEST(LinkedResourceLayerTest, HostsLinkTheirCellsWhileTheyStand) {
    LinkedWorld world;
    // This cell has no suitable neighbour of its own, as the previous test shows, so whether a
    // vein is allowed here depends only on a host at (1, 2).
    world.resources[{1, 1}] = CellResource(Vein, 4);
    world.Start();
    // A host there before the world loads links the map's vein at (1, 1).
    auto first = world.Host({PackedCell(1, 2)});
    world.place.World().LoadComplete();
    LinkedResourceLayer& layer = *world.layer;
    EXPECT_EQ(layer.GetResource(PackedCell(1, 1)), (Common::ResourceCellContent{"vein", 4}));
    EXPECT_TRUE(layer.AllowsKindAt("vein", PackedCell(1, 1)));

    // Another type's entity on the cell links nothing; a second host on it
    // keeps it linked when the first goes.
    world.Host({PackedCell(1, 2)}, "rock");
    // The cell (1, 2) now has two hosts and (6, 6) has one. Removing the first must leave (1, 2)
    // linked, so the layer can't simply clear a mark on each removal. Removing the second must
    // release both of its cells.
    auto second = world.Host({PackedCell(1, 2), PackedCell(6, 6)});
    world.place.World().RemoveEntity(*first);
    EXPECT_TRUE(layer.IsHostCell(PackedCell(1, 2)));
    EXPECT_TRUE(layer.AllowsKindAt("vein", PackedCell(1, 1)));
    world.place.World().RemoveEntity(*second);
    EXPECT_FALSE(layer.IsHostCell(PackedCell(1, 2)));
    EXPECT_FALSE(layer.IsHostCell(PackedCell(6, 6)));
    EXPECT_FALSE(layer.AllowsKindAt("vein", PackedCell(1, 1)));
    // Losing the hosts removes no resource.
    EXPECT_EQ(layer.GetResource(PackedCell(1, 1)), (Common::ResourceCellContent{"vein", 4}));

    // After Detach the layer no longer follows entities that enter the world, so a new host on the
    // same cell leaves it unlinked.
    layer.Detach();
    world.Host({PackedCell(1, 2)});
    EXPECT_FALSE(layer.IsHostCell(PackedCell(1, 2)));
}

TEST(LinkedResourceLayerTest, TheLinkedTypeMayLieUnderAFootprintOtherTypesMayNot) {
    LinkedWorld world;
    world.Start();
    SimEntity* structure = world.place.rules.Unit(world.place.rules.viewer, CentreOf(4, 4));
    // The entity is entered at its cell by hand, so the cell is covered when the layer is asked.
    // The two queries differ only in the kind, which pins the exception to the linked one.
    world.place.layer->AddAt(*structure, PackedCell(4, 4));
    world.place.World().LoadComplete();
    EXPECT_TRUE(world.layer->AllowsKindAt("vein", PackedCell(4, 4)));
    EXPECT_FALSE(world.layer->AllowsKindAt("ore", PackedCell(4, 4)));
    // LinkedWorld never sets LinkedType, so "vein" acts as the linked kind only through this
    // default.
    EXPECT_EQ(world.config->LinkedType, LinkedResourceLayerConfig::DefaultLinkedType);
}

TEST(LinkedResourceLayerTest, TheConfigurationLoadsFromRules) {
    TypeRegistry registry;
    Common::RegisterTypes(registry);
    Tesk::RegisterTypes(registry);
    ContentManifest manifest(
        "p", Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
        "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    // The host types are one comma-separated value, split into "hall" and "silo" without the
    // space. They land in a set, so order and duplicates in the rules make no difference.
    const std::vector<TextEntry> entries =
        ParseTextString("World:\n    LinkedResourceLayer:\n        LinkedType: ore\n        HostEntityTypes: hall, "
                        "silo\n        ResourceKinds:\n            ore:\n                KindIndex: 2\n",
                        "rules/test.yaml", true);
    auto descriptor = EntityDescriptor::FromNode(creator, "world", entries.front().Node());
    const auto& config = descriptor->GetConfig<LinkedResourceLayerConfig>();
    EXPECT_EQ(config.LinkedType, "ore");
    EXPECT_EQ(config.HostEntityTypes, (std::set<std::string>{"hall", "silo"}));
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_NE(config.FindKind("ore"), nullptr);
    EXPECT_EQ(config.FindKind("ore")->KindIndex, 2);

    // The editor's layer has a configuration type of its own. Leaving LinkedType out of the text
    // shows that it falls back to the same default as the game's layer.
    const std::vector<TextEntry> editorEntries = ParseTextString(
        "EditorWorld:\n    LinkedEditorResourceLayer:\n        HostEntityTypes: hall\n", "rules/editor.yaml", true);
    auto editor = EntityDescriptor::FromNode(creator, "editorworld", editorEntries.front().Node());
    const auto& editorConfig = editor->GetConfig<LinkedEditorResourceLayerConfig>();
    EXPECT_EQ(editorConfig.LinkedType, LinkedResourceLayerConfig::DefaultLinkedType);
    EXPECT_EQ(editorConfig.HostEntityTypes, (std::set<std::string>{"hall"}));
}

} // namespace LinkedResourceLayerTests
} // namespace Veltor::Tesk
