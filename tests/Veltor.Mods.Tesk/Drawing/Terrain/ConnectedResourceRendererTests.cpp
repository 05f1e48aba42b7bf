/*
 * Exercises the renderer that draws one resource type as a joined network: bodies pick frames by
 * density and ramp, and flat cells beside them pick edge frames by a mask of the sides that
 * connect. Changes in the field or among source entities mark cells dirty, and sprites and masks
 * follow at the next Refresh. Most tests therefore place resources, call Make or Refresh, and then
 * read masks and frames. The fixture owns the configs and the renderer, while the field belongs to
 * the world, so the renderer has to go before the world does.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRendererConfig.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include "Veltor.Mods.Common/Terrain/LayerWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include "Veltor.Mods.Tesk/Rules/CoveredCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {
namespace ConnectedResourceRendererTests {

using Frames = ConnectedResourceRenderer::FrameList;

using Testing::CoveredCells;

// The two lengths sit on either side of what the frame tables need: 61 frames, numbered 0 to 60,
// load, and 60 are refused.
constexpr const char* VeinSequences = "veins:\n"
                                      "    idle:\n        Length: 61\n"
                                      "    short:\n        Length: 60\n";

// A shown 8 x 8 world whose field knows "vein" (byte 3, limit 10, turning
// cells to Rock) and "ore" (byte 1); the renderer draws "vein", joined up
// to entities of type "well".
class ConnectedResourceRendererTest : public Veltor::Testing::LayerWorldTest {
protected:
    // The configs are filled before Build because the world's entity is made from them there. The
    // field can be looked up only afterwards.
    void SetUp() override {
        LayerWorldTest::SetUp();
        for (auto [name, index] : {std::pair{"vein", uint8_t{3}}, std::pair{"ore", uint8_t{1}}}) {
            Common::ResourceKindDefinition kind;
            kind.KindIndex = index;
            // The minimap and preview tests expect the colour of this terrain for the resource.
            kind.TerrainKind = "Rock";
            kind.AllowedTerrain = {"Grass", "Rock"};
            fieldConfig->ResourceKinds.Add(name, kind);
        }
        config->ResourceType = "vein";
        config->Name = "vein-name";
        config->SourceEntityTypes = {"well"};
        Build(VeinSequences, WorldKind::Match, 8, 8, [this](Veltor::Testing::DescriptorTable& rules) {
            rules.AddConfigs("world",
                             {std::make_shared<Veltor::Testing::FactoryConfig>(
                                  [this](EntityInitContext&) -> std::unique_ptr<Object> {
                                      // The component gets the fixture's own sequences, the same
                                      // ones Make hands to the renderer.
                                      return std::make_unique<Veltor::Testing::LayerSequencesComponent>(sequences);
                                  }),
                              std::make_shared<Common::FootprintOccupancyLayerConfig>(), fieldConfig});
        });
        fixture->content->TileSet().terrainTypes = {Record("Grass", Veltor::Testing::TestTileSet::Grass),
                                                    Record("Rock", Veltor::Testing::TestTileSet::Rock)};
        field = World().WorldEntity()->GetOrDefault<Common::ResourceFieldLayer>();
        // A fatal failure here leaves SetUp early and keeps the test body from running with a null
        // field.
        ASSERT_NE(field, nullptr);
        // A fixed seed makes the random choice among frame variants repeat from run to run.
        World().SeedLocalRandom(5);
    }
    void TearDown() override {
        // The renderer refers to the world and the field, so it is detached and destroyed before
        // the base class takes the world down. It is null in tests that never make one, and one
        // test has already detached it, so a second Detach must do no harm.
        if (renderer != nullptr) renderer->Detach();
        renderer.reset();
        LayerWorldTest::TearDown();
    }
    static TerrainTypeRecord Record(std::string type, ArgbColor colour) {
        TerrainTypeRecord record;
        record.Type = std::move(type);
        record.Color = colour;
        return record;
    }
    // Resources and ramps set before this call are drawn by OnWorldLoaded without a Refresh; those
    // placed later need one. The reference stays valid until TearDown.
    ConnectedResourceRenderer& Make() {
        World().LoadComplete();
        renderer = std::make_unique<ConnectedResourceRenderer>(*config, World(), *field, sequences.get());
        renderer->OnWorldLoaded(World(), Renderer());
        return *renderer;
    }
    // The field counts a new cell's first unit on top of the amount added.
    void Put(PackedCell cell, int32_t density) {
        // Clearing first makes the density exact instead of adding to what is there: for 10, nine
        // are added on top of the first unit. The assertion below leaves only this helper, so the
        // calling test still goes on after a failure.
        field->ClearResources(cell);
        field->AddResource("vein", cell, density - 1);
        ASSERT_EQ(field->GetResource(cell).Density, density);
    }
    // Whether the cell's sprite is one of the frames.
    bool ShowsOneOf(PackedCell cell, const Frames& frames) {
        const MapCoord mc = cell.ToMapCoord(Map().GridTypeValue());
        // The variant is picked at random, so a test can ask only whether the sprite belongs to
        // the right list.
        return std::ranges::any_of(frames, [&](int32_t frame) {
            return Shows(*renderer->SpriteLayer(), mc, renderer->SpriteSequence()->SpriteForFrame(frame));
        });
    }
    bool ShowsNothingAt(PackedCell cell) {
        return ShowsNothing(*renderer->SpriteLayer(), cell.ToMapCoord(Map().GridTypeValue()));
    }
    // Puts an entity covering the given cells into the world. The default type is the one listed
    // in SourceEntityTypes; another type gives an entity the renderer should ignore.
    std::shared_ptr<SimEntity> Well(std::vector<PackedCell> cells, std::string type = "well") {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<CoveredCells>(std::move(cells)));
        return World().CreateEntityInWorld(std::move(type), std::move(parts));
    }

    std::shared_ptr<Common::ResourceFieldLayerConfig> fieldConfig =
        std::make_shared<Common::ResourceFieldLayerConfig>();
    std::shared_ptr<ConnectedResourceRendererConfig> config = std::make_shared<ConnectedResourceRendererConfig>();
    // Borrowed from the world's entity and gone with it.
    Common::ResourceFieldLayer* field = nullptr;
    std::unique_ptr<ConnectedResourceRenderer> renderer;
};

TEST(ConnectedResourceRendererTables, EveryMaskHasThreeFramesAndTheBodiesTheirOwn) {
    // The mask has one bit for each of four sides, so 1 to 15 are all the ways at least one side
    // can connect. Mask 0 means no connection and has no frames.
    for (uint8_t mask = 1; mask <= 15; ++mask) {
        ASSERT_NE(ConnectedResourceRenderer::BorderVariants(mask), nullptr);
        EXPECT_EQ(ConnectedResourceRenderer::BorderVariants(mask)->size(), 3u);
    }
    EXPECT_EQ(ConnectedResourceRenderer::BorderVariants(0), nullptr);
    EXPECT_EQ(*ConnectedResourceRenderer::BorderVariants(4), (Frames{0, 1, 2})); // the first entry
    EXPECT_EQ(ConnectedResourceRenderer::FullVariants().size(), 4u);
    EXPECT_EQ(ConnectedResourceRenderer::PartialVariants(), Frames{52});
    // Ramps have a pair of frames each, while 0, which is flat ground, and 5 have none and give
    // null.
    EXPECT_EQ(*ConnectedResourceRenderer::RampVariants(3), (Frames{57, 58}));
    EXPECT_EQ(ConnectedResourceRenderer::RampVariants(0), nullptr);
    EXPECT_EQ(ConnectedResourceRenderer::RampVariants(5), nullptr);
}

TEST_F(ConnectedResourceRendererTest, BodiesFollowDensityAndRamp) {
    Map().Ramps().Set(PackedCell(5, 5), 3);
    Put(PackedCell(2, 2), 10);
    Put(PackedCell(4, 2), 9);
    Put(PackedCell(5, 5), 1);
    // Counted before anything is placed or drawn, so a single draw from the shared generator
    // during the test would show at the end.
    const std::size_t sharedDraws = static_cast<std::size_t>(World().SharedRandom().TotalCount());
    ConnectedResourceRenderer& r = Make();
    // The kind sets no limit in SetUp, so 10 is its default.
    EXPECT_EQ(r.MaxDensity(), 10);
    // Comparing addresses proves that the cell uses this very table, not merely a list with equal
    // frames.
    EXPECT_EQ(r.CellVariants(PackedCell(2, 2)), &ConnectedResourceRenderer::FullVariants());
    EXPECT_TRUE(ShowsOneOf(PackedCell(2, 2), ConnectedResourceRenderer::FullVariants()));
    // One unit below the limit is already partial: 9 of 10 shows frame 52.
    EXPECT_EQ(r.CellVariants(PackedCell(4, 2)), &ConnectedResourceRenderer::PartialVariants());
    EXPECT_TRUE(ShowsOneOf(PackedCell(4, 2), Frames{52}));
    EXPECT_TRUE(ShowsOneOf(PackedCell(5, 5), Frames{57, 58}));

    Put(PackedCell(5, 5), 10); // the slope's pair whatever the density
    Put(PackedCell(4, 2), 10);
    r.Refresh();
    EXPECT_TRUE(ShowsOneOf(PackedCell(5, 5), Frames{57, 58}));
    EXPECT_TRUE(ShowsOneOf(PackedCell(4, 2), ConnectedResourceRenderer::FullVariants()));
    EXPECT_TRUE(r.DirtyCells().empty());
    // Every pick came from the world's local generator.
    EXPECT_EQ(static_cast<std::size_t>(World().SharedRandom().TotalCount()), sharedDraws);
}

TEST_F(ConnectedResourceRendererTest, FlatCellsAroundTheNetworkShowTheirNeighbourMask) {
    // West is one column lower and south one row higher, so bodies on these two cells touch the
    // edge cell on exactly two sides.
    const PackedCell edge(3, 3), west(2, 3), south(3, 4);
    ConnectedResourceRenderer& r = Make();
    ::Veltor::Testing::MemoryFileSystem files{{"resources.ftl", "vein-name = Vein\n"}};
    const std::vector<std::string> manifest = {"resources.ftl"};
    // The display name is looked up through the shared localization, so the key vein-name needs
    // its text before the name is asked for.
    Localization::Shared().Initialize("en", manifest, files);
    Put(west, 10);
    Put(south, 10);
    r.Refresh();
    EXPECT_EQ(r.BorderMask(edge), ConnectedResourceRenderer::West | ConnectedResourceRenderer::South);
    EXPECT_EQ(r.BorderMask(edge), 9);
    EXPECT_TRUE(ShowsOneOf(edge, *ConnectedResourceRenderer::BorderVariants(9)));
    // The edge cell holds no resource itself but reports the type of the network it borders. A
    // cell away from the network gives an empty kind and no display name.
    EXPECT_EQ(r.GetRenderedKind(edge), "vein");
    EXPECT_EQ(r.GetRenderedDisplayName(edge), "Vein");
    EXPECT_EQ(r.GetRenderedKind(PackedCell(6, 6)), "");
    EXPECT_EQ(r.GetRenderedDisplayName(PackedCell(6, 6)), std::nullopt);

    // An emptied body next to the network becomes one of its edges.
    field->ClearResources(west);
    r.Refresh();
    EXPECT_EQ(r.BorderMask(west), 0); // its only neighbour in the network was the empty edge cell
    // The west bit is gone, which takes the mask from 9 down to South alone.
    EXPECT_EQ(r.BorderMask(edge), ConnectedResourceRenderer::South);
    // This body lies west of the emptied cell, which now turns from a former body into an edge.
    Put(PackedCell(1, 3), 10);
    r.Refresh();
    EXPECT_EQ(r.BorderMask(west), ConnectedResourceRenderer::West);
    EXPECT_TRUE(ShowsOneOf(west, *ConnectedResourceRenderer::BorderVariants(ConnectedResourceRenderer::West)));

    field->ClearResources(south);
    field->ClearResources(PackedCell(1, 3));
    r.Refresh();
    // With no body left, Refresh must also remove the old edge sprites, not just reset the masks.
    EXPECT_EQ(r.BorderMask(edge), 0);
    EXPECT_TRUE(ShowsNothingAt(edge));
    EXPECT_TRUE(ShowsNothingAt(west));
}

TEST_F(ConnectedResourceRendererTest, SlopesGetNoEdgesAndConnectOnlyThroughSourceEntities) {
    const PackedCell slope(4, 4), flat(5, 4), emptySlope(4, 2);
    // Any ramp other than 0 makes a cell a slope. The flat cell lies directly east of this one, so
    // a connection would show as its West bit.
    Map().Ramps().Set(slope, 2);
    Map().Ramps().Set(emptySlope, 1);
    Put(slope, 10);
    Put(PackedCell(4, 1), 10); // beside the empty slope
    ConnectedResourceRenderer& r = Make();
    EXPECT_EQ(r.BorderMask(flat), 0); // a body on a slope joins nothing
    EXPECT_EQ(r.BorderMask(emptySlope), 0);
    EXPECT_TRUE(ShowsNothingAt(emptySlope));

    // The same slope now lies under a source entity, which lets it connect.
    std::shared_ptr<SimEntity> well = Well({slope});
    std::shared_ptr<SimEntity> stranger = Well({PackedCell(1, 6)}, "hut");
    // Source cells are known as soon as the entity enters the world, while the masks beside them
    // wait for Refresh.
    EXPECT_TRUE(r.IsSourceEntityCell(slope));
    EXPECT_FALSE(r.IsSourceEntityCell(PackedCell(1, 6)));
    r.Refresh();
    EXPECT_EQ(r.BorderMask(flat), ConnectedResourceRenderer::West);
    EXPECT_TRUE(ShowsOneOf(slope, Frames{55, 56})); // its body stays

    // A cell under a source entity joins the network without resources.
    std::shared_ptr<SimEntity> second = Well({PackedCell(2, 6)});
    r.Refresh();
    EXPECT_EQ(r.BorderMask(PackedCell(3, 6)), ConnectedResourceRenderer::West);
    // Removing the entity takes its cell out of the sources at once; the neighbour's edge
    // disappears with the next Refresh.
    World().RemoveEntity(*second);
    EXPECT_FALSE(r.IsSourceEntityCell(PackedCell(2, 6)));
    r.Refresh();
    EXPECT_EQ(r.BorderMask(PackedCell(3, 6)), 0);
    EXPECT_TRUE(ShowsNothingAt(PackedCell(3, 6)));
}

TEST_F(ConnectedResourceRendererTest, OnlyItsTypeOrUntypedChangesAreMarkedAndHiddenCellsWait) {
    ConnectedResourceRenderer& r = Make();
    // A change to another resource type is ignored, while an empty type counts as a change that
    // may concern this renderer.
    r.MarkCellDirty(PackedCell(1, 1), "ore");
    EXPECT_TRUE(r.DirtyCells().empty());
    r.MarkCellDirty(PackedCell(1, 1), "");
    r.MarkCellDirty(PackedCell(1, 1), "vein");
    r.MarkCellDirty(PackedCell(40, 1), "vein"); // outside the map
    // The cell was marked twice but is listed once, and the mark outside the 8 x 8 map was
    // dropped.
    ASSERT_EQ(r.DirtyCells().size(), 1u);
    r.Refresh();
    EXPECT_TRUE(r.DirtyCells().empty());

    std::vector<ParticipantObject*> participants = Participants({"viewer"});
    VisibilityLayer& sight = GiveVisibility(*participants[0]);
    // From here on the renderer draws for this viewer, whose sight covers cell (2, 2) alone.
    World().SetViewingParticipant(participants[0]);
    const PackedCell hidden(5, 5), seen(2, 2);
    Put(hidden, 10);
    Put(seen, 10);
    const std::vector<MapCoord> inSight{MapCoord(2, 2)};
    sight.AddSource(this, VisionSourceKind::Vision, inSight);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    r.Refresh();
    EXPECT_NE(r.CellVariants(seen), nullptr);
    EXPECT_EQ(r.CellVariants(hidden), nullptr); // keeps what it showed
    // The hidden body stays listed so that a later Refresh can draw it once it is seen. Neighbours
    // out of sight are not listed in their own right.
    ASSERT_EQ(r.DirtyCells().size(), 1u);
    EXPECT_EQ(r.DirtyCells()[0], hidden);
}

TEST_F(ConnectedResourceRendererTest, MinimapPreviewsAndHandlers) {
    Put(PackedCell(2, 2), 10);
    ConnectedResourceRenderer& r = Make();
    std::pair<ArgbColor, ArgbColor> colours;
    ASSERT_TRUE(r.TryGetMinimapColours(MapCoord(2, 2), colours)); // a body
    // Both halves of the minimap cell get the colour of the terrain the resource turns cells to.
    EXPECT_EQ(colours.first, Veltor::Testing::TestTileSet::Rock);
    EXPECT_EQ(colours.second, Veltor::Testing::TestTileSet::Rock);
    EXPECT_TRUE(r.TryGetMinimapColours(MapCoord(3, 2), colours)); // an edge
    EXPECT_FALSE(r.TryGetMinimapColours(MapCoord(5, 5), colours));
    // Column 50 is outside the map and must give false like an empty cell.
    EXPECT_FALSE(r.TryGetMinimapColours(MapCoord(50, 5), colours));
    EXPECT_EQ(r.KindNames(), std::vector<std::string>{"vein"});

    int32_t world = 0, screen = 0;
    for (const SpriteDrawItem& item : r.RenderPreview(Renderer(), "vein", Int3Position(10, 20, 0))) {
        // The previews are walked through to count their items; one each is expected, in the world
        // and on screen.
        ++world;
        EXPECT_EQ(item.Position(), Int3Position(10, 20, 0));
    }
    for (const RenderablePtr& item : r.RenderInterfacePreview(Renderer(), "vein", Int2Pair(4, 5), 2.0f)) {
        ++screen;
        EXPECT_NE(item, nullptr);
    }
    EXPECT_EQ(world, 1);
    EXPECT_EQ(screen, 1);
    // The body runs only if an item is produced, so an empty preview passes.
    for ([[maybe_unused]] const SpriteDrawItem& item : r.RenderPreview(Renderer(), "ore", Int3Position::Zero))
        ADD_FAILURE() << "a preview of a type it does not draw";

    std::vector<PackedCell> told;
    // The handler refers to a local list, so it must not be called after the test ends; it is
    // removed below.
    const EventHandlerId id = r.AddCellEntryChanged([&told](PackedCell cell) { told.push_back(cell); });
    Put(PackedCell(6, 6), 10);
    r.Refresh();
    EXPECT_NE(std::ranges::find(told, PackedCell(6, 6)), told.end()); // the body
    // Placing one body also changes the cells around it, and the handler hears of those too.
    EXPECT_NE(std::ranges::find(told, PackedCell(5, 6)), told.end()); // an edge
    EXPECT_TRUE(r.RemoveCellEntryChanged(id));
    // An id that has already been removed gives false instead of an error.
    EXPECT_FALSE(r.RemoveCellEntryChanged(id));
    told.clear();
    Put(PackedCell(1, 6), 10);
    r.Refresh();
    EXPECT_TRUE(told.empty());

    // Detached, neither the field nor the world's entities reach it.
    r.Detach();
    // The list was emptied by the last Refresh, so any cell found in it below would have come from
    // a change after Detach.
    Put(PackedCell(4, 4), 10);
    std::shared_ptr<SimEntity> well = Well({PackedCell(1, 1)});
    EXPECT_TRUE(r.DirtyCells().empty());
    EXPECT_FALSE(r.IsSourceEntityCell(PackedCell(1, 1)));
}

TEST_F(ConnectedResourceRendererTest, ASequenceShorterThanTheTablesIsRefused) {
    config->Sequence = "short";
    World().LoadComplete();
    // Made by hand because Make would let the exception out of OnWorldLoaded. The renderer stays
    // in the fixture, so TearDown also covers one whose loading failed.
    renderer = std::make_unique<ConnectedResourceRenderer>(*config, World(), *field, sequences.get());
    EXPECT_THROW(renderer->OnWorldLoaded(World(), Renderer()), ContentError);
    // A refused sequence must not leave a sprite layer behind.
    EXPECT_EQ(renderer->SpriteLayer(), nullptr);
    ConnectedResourceRenderer withoutSequences(*config, World(), *field, nullptr);
    EXPECT_THROW(withoutSequences.OnWorldLoaded(World(), Renderer()), InvalidOperationError);
    // TearDown reaches only the fixture's renderer, so this local one is detached here.
    withoutSequences.Detach();
}

TEST_F(ConnectedResourceRendererTest, TheMapPreviewPaintsTheTypeAndTheFlatCellsBesideIt) {
    // The preview reads the resources stored with the map, not the field, and needs no renderer.
    // The first number is the kind's byte: 3 is vein and 1 is ore.
    Map().Resources().Set(MapCoord(3, 3), CellResource(3, 5));
    Map().Resources().Set(MapCoord(6, 6), CellResource(1, 5)); // another type
    Map().Ramps().Set(PackedCell(3, 2), 2);                    // a slope beside it stays unpainted
    std::vector<MapPreviewCell> cells;
    config->AddPreviewCells(Map(), "world", nullptr, cells);
    std::vector<MapCoord> painted;
    for (const MapPreviewCell& cell : cells) {
        EXPECT_EQ(cell.Colour, Veltor::Testing::TestTileSet::Rock);
        painted.push_back(cell.Coord);
    }
    // The order counts: columns from left to right, and rows downwards within a column. Of the
    // four neighbours of (3, 3), the slope at (3, 2) is missing, and nothing is painted around the
    // ore at (6, 6).
    EXPECT_EQ(painted, (std::vector<MapCoord>{MapCoord(2, 3), MapCoord(3, 3), MapCoord(3, 4), MapCoord(4, 3)}));
    cells.clear();
    // An unknown type gives an empty preview rather than an exception.
    config->ResourceType = "gold"; // unknown to the field
    config->AddPreviewCells(Map(), "world", nullptr, cells);
    EXPECT_TRUE(cells.empty());
}

} // namespace ConnectedResourceRendererTests
} // namespace Veltor::Tesk
