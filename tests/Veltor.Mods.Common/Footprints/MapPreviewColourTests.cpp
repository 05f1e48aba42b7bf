/*
 * Checks which map cells an entity paints in the preview and in what colour. A scene builds a
 * small rules world around one preview configuration, swaps in its own terrain types and player
 * entries, and asks AddPreviewCells for an entity at cell (2, 3). The colour is looked up in a
 * fixed order: the configured terrain type, the configuration's own colour, the owner's player
 * entry, and white when none of these gives one. Entities without a known place or footprint add
 * no cells, while names and colours that can't be resolved raise errors.
 */
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/MapPreviewColourConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapPreviewColourTests {

using namespace Testing;

// Differs from the terrain colour and from Multi0's green, so a wrong choice of source shows up in
// the result.
constexpr ArgbColor Lilac{0xFFC8A2C8u};
constexpr ArgbColor RockColour{0xFF806040u};

// A map whose rules know a two-cell depot with the preview configuration,
// a tile set with a "Rock" terrain type, and player entries for Multi0
// (green), Multi1 (no colour) and Multi2 (a colour that is none).
struct PreviewScene {
    explicit PreviewScene(std::shared_ptr<MapPreviewColourConfig> preview) : config(std::move(preview)) {
        auto footprint = std::make_shared<FootprintComponentConfig>();
        // Adds a second cell to the one the footprint has already: an entity at (2, 3) then paints
        // (2, 3) and (3, 3).
        footprint->Cells.Add(CellOffset(1, 0), FootprintCellKind::Solid);
        w.AddDescriptor("depot", {footprint, config});
        // Has the preview configuration but no footprint, so there are no cells to paint.
        w.AddDescriptor("flag", {config});
        w.Start();
        // The test tile set lists no terrain types unless told.
        auto& tiles = const_cast<::Veltor::Testing::TestTileSet&>(
            dynamic_cast<const ::Veltor::Testing::TestTileSet&>(Map().Rules()->TileSet()));
        // Replaces the terrain types after the start, leaving "Rock" as the single name that
        // resolves. The cast drops const because the rules hand out their tile set read-only; cast
        // to a reference, a tile set of another class would throw std::bad_cast.
        tiles.terrainTypes.clear();
        TerrainTypeRecord rock;
        rock.Type = "Rock";
        rock.Color = RockColour;
        tiles.terrainTypes.push_back(rock);
        auto players = std::make_shared<std::vector<TextEntry>>();
        players->push_back(Player("Multi0", "00FF00"));
        players->push_back(Player("Multi1", std::nullopt));
        players->push_back(Player("Multi2", "greenish"));
        // Replaces the map's whole first entry list, so no other player entry can supply a colour.
        Map().FirstEntryList = TextEntryList(std::move(players));
    }
    // Builds a "PlayerReference@name" entry with a Name child. The Colour child is left out when
    // there is no value, which differs from a Colour that is present but unreadable.
    static TextEntry Player(const std::string& name, std::optional<std::string> colour) {
        std::vector<TextEntry> children;
        children.emplace_back(SharedText("Name"), SharedText(name), SharedText());
        if (colour) children.emplace_back(SharedText("Colour"), SharedText(*colour), SharedText());
        return TextEntry(SharedText("PlayerReference@" + name), SharedText(""), std::move(children));
    }
    GridMap& Map() { return *w.World().Map(); }
    static EntityInitValues At(const std::string& type, PackedCell cell, const std::string& owner) {
        EntityInitValues inits(type);
        inits.Add(std::make_shared<LocationInit>(cell));
        // An empty owner means that no OwnerInit is added, which gives the case without any owner.
        if (!owner.empty()) inits.Add(std::make_shared<OwnerInit>(owner));
        return inits;
    }
    // Runs the preview for one entity at (2, 3) and returns what was added. The config is the same
    // object the descriptors hold, so it is asked with the settings the rules know.
    std::vector<MapPreviewCell> Cells(const std::string& type, const std::string& owner) {
        std::vector<MapPreviewCell> cells;
        const EntityInitValues inits = At(type, PackedCell(2, 3), owner);
        config->AddPreviewCells(Map(), type, &inits, cells);
        return cells;
    }

    // Declared before the world, so it is built first and destroyed last.
    std::shared_ptr<MapPreviewColourConfig> config;
    RulesWorld w;
};

TEST(MapPreviewColourTests, TheColourComesFromTheTerrainTypeTheOwnColourOrTheOwner) {
    struct Case {
        const char* name;
        std::optional<std::string> terrain;
        ArgbColor own;
        std::string owner;
        ArgbColor expected;
    };
    // The rows go down the order of precedence. ArgbColor(0) stands for an own colour that is not
    // set, and "00FF00" has no alpha digits yet comes out opaque as 0xFF00FF00.
    const std::vector<Case> cases = {
        {"a terrain type beats the own colour", "Rock", Lilac, "Multi0", RockColour},
        {"an empty terrain type is unset", "", Lilac, "Multi0", Lilac},
        {"the own colour", std::nullopt, Lilac, "Multi0", Lilac},
        {"the owner's colour", std::nullopt, ArgbColor(0), "Multi0", ArgbColor(0xFF00FF00u)},
        {"an owner without a colour", std::nullopt, ArgbColor(0), "Multi1", ArgbColor(0xFFFFFFFFu)},
        {"an owner without an entry", std::nullopt, ArgbColor(0), "Nobody", ArgbColor(0xFFFFFFFFu)},
        {"no owner at all", std::nullopt, ArgbColor(0), "", ArgbColor(0xFFFFFFFFu)},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh configuration and scene, so no setting carries over to the next
        // row.
        auto config = std::make_shared<MapPreviewColourConfig>();
        config->PreviewTerrainType = c.terrain;
        config->PreviewColour = c.own;
        PreviewScene scene(config);
        const std::vector<MapPreviewCell> cells = scene.Cells("depot", c.owner);
        // Fatal, because the checks below index both cells.
        ASSERT_EQ(cells.size(), 2u) << c.name;
        // Preview cells are given in map coordinates, and the conversion from a packed cell
        // depends on the map's grid type.
        const int32_t grid = scene.Map().GridTypeValue();
        EXPECT_EQ(cells[0].Coord, PackedCell(2, 3).ToMapCoord(grid)) << c.name;
        EXPECT_EQ(cells[1].Coord, PackedCell(3, 3).ToMapCoord(grid)) << c.name;
        for (const MapPreviewCell& cell : cells) EXPECT_EQ(cell.Colour, c.expected) << c.name;
    }
}

TEST(MapPreviewColourTests, BadNamesAndColoursAreClearErrors) {
    auto unknownTerrain = std::make_shared<MapPreviewColourConfig>();
    unknownTerrain->PreviewTerrainType = "Lava";
    // The name is looked up when cells are asked for; building the scene with an unknown terrain
    // type raises nothing.
    PreviewScene terrain(unknownTerrain);
    EXPECT_THROW(terrain.Cells("depot", "Multi0"), KeyNotFoundError);

    // Neither a terrain type nor an own colour is set, so the lookup gets as far as Multi2's
    // entry, and its text is no colour. This is an error, unlike a missing colour, which gives
    // white.
    PreviewScene colour(std::make_shared<MapPreviewColourConfig>());
    EXPECT_THROW(colour.Cells("depot", "Multi2"), ContentError);
}

TEST(MapPreviewColourTests, EntitiesWithoutCellsOrInitsPaintNothing) {
    PreviewScene scene(std::make_shared<MapPreviewColourConfig>());
    EXPECT_TRUE(scene.Cells("flag", "Multi0").empty()) << "no occupancy information";
    EXPECT_TRUE(scene.Cells("unknown", "Multi0").empty()) << "a descriptor the rules do not know";
    std::vector<MapPreviewCell> cells;
    // Null inits are accepted and add nothing.
    scene.config->AddPreviewCells(scene.Map(), "world", nullptr, cells);
    EXPECT_TRUE(cells.empty());
    // A known type with a footprint, but no LocationInit to say where its cells lie.
    const EntityInitValues unplaced("depot");
    scene.config->AddPreviewCells(scene.Map(), "depot", &unplaced, cells);
    EXPECT_TRUE(cells.empty());
}

} // namespace MapPreviewColourTests
} // namespace Veltor::Common
