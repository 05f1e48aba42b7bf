/*
 * Checks how a sight overlay turns visibility into edge sprites on two layers, one for unexplored
 * cells and one for cells out of sight. Neighbour flags become an edge index, the index table
 * turns that into a frame position, and the cell's variant selects the block of frames to read.
 * Construction validates the config and WorldLoaded fills the layers. From then on visibility
 * changes mark cells dirty and Render redraws them, while a change of viewer redraws the whole map
 * at once.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"

#include "../../Terrain/LayerWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SightOverlayTests {

// Two variants of twelve edge frames per layer, the full frames, and a
// variant of another blend mode.
constexpr const char* Sequences = "shroud:\n"
                                  "    shroud:\n        Length: 12\n"
                                  "    fog:\n        Length: 12\n"
                                  "    shroud2:\n        Length: 12\n"
                                  "    fog2:\n        Length: 12\n"
                                  "    full:\n        Length: 1\n"
                                  "    fullfog:\n        Length: 1\n"
                                  "    odd:\n        Length: 12\n        Blend: 2\n";

// Neighbour flags in the order N, E, S, W, NW, NE, SE, SW: 1 where the
// neighbour carries the flag.
using Flags = std::array<uint8_t, 8>;

// In the 4-bit form each bit is a corner: north-west 1, north-east 2, south-east 4, south-west 8.
// A lacking side sets the corners at both its ends, so west (1 + 8) and south (4 + 8) combine to
// 0x0D. The extended form keeps sides in the high four bits and reports a corner only when neither
// side next to it lacks: north with north-east stays 0x10, but north with south-east gives 0x14.
TEST(SightOverlayEdgeIndexTest, SidesAndCornersGiveTheIndexOfEitherForm) {
    struct Case {
        const char* name;
        Flags flags;
        uint8_t corners;
        uint8_t extended;
    };
    const Case cases[] = {
        {"all present", {1, 1, 1, 1, 1, 1, 1, 1}, 0x00, 0x00},
        {"north lacks", {0, 1, 1, 1, 1, 1, 1, 1}, 0x03, 0x10},
        {"north-west lacks", {1, 1, 1, 1, 0, 1, 1, 1}, 0x01, 0x01},
        {"east lacks", {1, 0, 1, 1, 1, 1, 1, 1}, 0x06, 0x20},
        {"north and north-east lack", {0, 1, 1, 1, 1, 0, 1, 1}, 0x03, 0x10},
        {"north and south-east lack", {0, 1, 1, 1, 1, 1, 0, 1}, 0x07, 0x14},
        {"west and south lack", {1, 1, 0, 0, 1, 1, 1, 1}, 0x0D, 0xC0},
        {"all lack", {0, 0, 0, 0, 0, 0, 0, 0}, 0x0F, 0xF0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SightOverlay::EdgeIndex(c.flags, 1, false), c.corners) << c.name;
        EXPECT_EQ(SightOverlay::EdgeIndex(c.flags, 1, true), c.extended) << c.name;
        // The mask picks the flag: bit 1 is absent everywhere here.
        EXPECT_EQ(SightOverlay::EdgeIndex(c.flags, 2, false), 0x0F) << c.name;
    }
}

class SightOverlayTest : public Veltor::Testing::LayerWorldTest {
protected:
    void SetUp() override {
        LayerWorldTest::SetUp();
        config.Image = "shroud";
        config.UnexploredSequences = {"shroud", "shroud2"};
        config.OutOfSightSequences = {"fog", "fog2"};
    }
    void TearDown() override {
        if (overlay != nullptr) overlay->Dispose();
        overlay.reset();
        LayerWorldTest::TearDown();
    }
    // A test that needs the world before the overlay, for instance to add participants, calls
    // Build itself first. The build here is then skipped and kind has no effect.
    SightOverlay& Make(WorldKind kind = WorldKind::Match) {
        if (fixture == nullptr) Build(Sequences, kind);
        overlay = std::make_unique<SightOverlay>(World(), config, sequences.get());
        return *overlay;
    }
    SightOverlay& Load(WorldKind kind = WorldKind::Match) {
        Make(kind).WorldLoaded(World(), Renderer());
        return *overlay;
    }
    // The frame of the named sequence of the image.
    const SpriteFrame& Frame(const std::string& sequence, int32_t frame) {
        return sequences->GetSequence("shroud", sequence)->SpriteForFrame(frame);
    }
    // The sequence of the cell's variant for the layer.
    std::string VariantSequence(MapCoord mc, bool unexplored) {
        const std::size_t variant = overlay->Variant(mc);
        return unexplored ? config.UnexploredSequences[variant] : config.OutOfSightSequences[variant];
    }
    // The two names are set as a pair because a config with just one of them is rejected. Call
    // this before Make or Load.
    void UseFullSequences() {
        config.UnexploredFullSequence = "full";
        config.OutOfSightFullSequence = "fullfog";
    }

    // Changes to it must come before Make or Load, which construct the overlay from it.
    SightOverlayConfig config;
    std::unique_ptr<SightOverlay> overlay;
};

TEST_F(SightOverlayTest, TheConfigurationIsCheckedAtConstruction) {
    Build(Sequences);
    struct Case {
        const char* name;
        std::function<void(SightOverlayConfig&)> change;
        // Picks the expected exception: values beyond the range of the edge form give
        // IndexOutOfRangeError, lists of a wrong length or pairing give ArgumentError.
        bool outOfRange;
    };
    const Case cases[] = {
        {"lists of different lengths", [](SightOverlayConfig& c) { c.OutOfSightSequences = {"fog"}; }, false},
        {"one full sequence", [](SightOverlayConfig& c) { c.UnexploredFullSequence = "full"; }, false},
        {"256 variants",
         [](SightOverlayConfig& c) {
             // Both lists grow together, so the count is what fails here and not a difference in
             // length.
             c.UnexploredSequences.assign(256, "shroud");
             c.OutOfSightSequences.assign(256, "fog");
         },
         false},
        {"255 edge indexes", [](SightOverlayConfig& c) { c.EdgeIndexes.assign(255, 1); }, false},
        {"an edge index past 4 bits",
         [](SightOverlayConfig& c) {
             // 15 is the highest index four bits can hold. The same 16 is accepted further down
             // once ExtendedEdges is on.
             c.EdgeIndexes = {1, 16};
         },
         true},
        {"a negative edge index", [](SightOverlayConfig& c) { c.EdgeIndexes = {-1}; }, true},
        {"a full index past 8 bits",
         [](SightOverlayConfig& c) {
             c.ExtendedEdges = true;
             c.UnexploredFullSequence = "full";
             c.OutOfSightFullSequence = "fullfog";
             c.FullEdgeIndex = 256;
         },
         true},
    };
    for (const Case& c : cases) {
        SightOverlayConfig changed = config;
        c.change(changed);
        if (c.outOfRange)
            EXPECT_THROW(SightOverlay(World(), changed, sequences.get()), IndexOutOfRangeError) << c.name;
        else
            EXPECT_THROW(SightOverlay(World(), changed, sequences.get()), ArgumentError) << c.name;
    }
    // 255 variants and 254 edge indexes are fine; so is 16 with 8-bit edges.
    SightOverlayConfig most = config;
    most.UnexploredSequences.assign(255, "shroud");
    most.OutOfSightSequences.assign(255, "fog");
    // Without sequences the constructor still checks the config, so these cases need no sprites
    // for 255 variants.
    EXPECT_NO_THROW(SightOverlay(World(), most, nullptr).Dispose());
    // The same index repeated 254 times is accepted, so entries need not be distinct.
    most.EdgeIndexes.assign(254, 1);
    EXPECT_NO_THROW(SightOverlay(World(), most, nullptr).Dispose());
    SightOverlayConfig extended = config;
    extended.ExtendedEdges = true;
    extended.EdgeIndexes = {16, 255};
    EXPECT_NO_THROW(SightOverlay(World(), extended, nullptr).Dispose());
}

TEST_F(SightOverlayTest, TheTablesMapEdgeIndexesToFramesOfEveryVariant) {
    UseFullSequences();
    SightOverlay& o = Make();
    // Each variant takes twelve edge frames plus one full frame. Variant 1 therefore starts at 13,
    // and two variants fill 26 entries.
    EXPECT_EQ(o.Stride(), 13);
    ASSERT_EQ(o.IndexTable().size(), 16u);
    EXPECT_EQ(o.IndexTable()[1], 0);
    EXPECT_EQ(o.IndexTable()[9], 7);
    EXPECT_EQ(o.IndexTable()[14], 11);
    EXPECT_EQ(o.IndexTable()[15], 12); // the full frame
    EXPECT_EQ(o.IndexTable()[5], 0);   // named by no entry
    EXPECT_EQ(o.UnexploredFullIndex(), 15);
    ASSERT_EQ(o.UnexploredFrames().size(), 26u);
    EXPECT_EQ(o.UnexploredFrames()[7].Frame, &Frame("shroud", 7));
    EXPECT_EQ(o.UnexploredFrames()[12].Frame, &Frame("full", 0));
    EXPECT_EQ(o.UnexploredFrames()[13 + 7].Frame, &Frame("shroud2", 7));
    EXPECT_EQ(o.OutOfSightFrames()[25].Frame, &Frame("fullfog", 0));
    EXPECT_FLOAT_EQ(o.OutOfSightFrames()[13 + 3].Alpha, 0.97f);

    // Index 0 means that no neighbour lacks the flag, so there is nothing to draw and the entry
    // has no frame.
    const SightOverlay::FrameEntry none = o.PickFrame(o.UnexploredFrames(), 0, 1);
    EXPECT_EQ(none.Frame, nullptr);
    EXPECT_EQ(none.Scale, 1.0f);
    // Table entry 9 is 7 and variant 1 starts at 13, so this reads entry 20.
    EXPECT_EQ(o.PickFrame(o.UnexploredFrames(), 9, 1).Frame, &Frame("shroud2", 7));
    // Index 5, two opposite corners, has no entry of its own; its table value 0 leads to the first
    // edge frame and not to an empty one.
    EXPECT_EQ(o.PickFrame(o.UnexploredFrames(), 5, 0).Frame, &Frame("shroud", 0));

    SightOverlayConfig extended = config;
    extended.ExtendedEdges = true;
    // 240 is 0xF0, the extended index with all four sides lacking, as 15 is in the 4-bit form.
    extended.FullEdgeIndex = 240;
    SightOverlay wide(World(), extended, sequences.get());
    EXPECT_EQ(wide.IndexTable().size(), 256u);
    EXPECT_EQ(wide.IndexTable()[240], 12);
    EXPECT_EQ(wide.OutOfSightFullIndex(), 240);
    // The fixture disposes just the overlay it holds, so this second one is released by hand.
    wide.Dispose();
}

TEST_F(SightOverlayTest, WithoutAViewerTheMapIsSeenAndItsEdgeBordersTheUnexplored) {
    SightOverlay& o = Load();
    ASSERT_NE(o.UnexploredLayer(), nullptr);
    // Loading has already drawn the cells; no Render is needed before the layers can be read.
    EXPECT_FALSE(o.AnyDirty());
    EXPECT_FALSE(o.IsDirty(MapCoord(0, 0)));
    // Inside: nothing in either layer.
    EXPECT_TRUE(ShowsNothing(*o.UnexploredLayer(), MapCoord(3, 3)));
    EXPECT_TRUE(ShowsNothing(*o.OutOfSightLayer(), MapCoord(3, 3)));
    // The corner lacks its north, west and three corner neighbours: index
    // 11, entry 8 of the edge list.
    EXPECT_EQ(o.CellIndexes(MapCoord(0, 0)), std::make_pair(uint8_t{11}, uint8_t{11}));
    EXPECT_TRUE(Shows(*o.UnexploredLayer(), MapCoord(0, 0), Frame(VariantSequence(MapCoord(0, 0), true), 8)));
    EXPECT_TRUE(Shows(*o.OutOfSightLayer(), MapCoord(0, 0), Frame(VariantSequence(MapCoord(0, 0), false), 8)));
    // The north edge: index 3 (entry 2).
    EXPECT_EQ(o.CellIndexes(MapCoord(4, 0)), std::make_pair(uint8_t{3}, uint8_t{3}));
    // A frame sits at the cell's screen position less half its size.
    const Float3Vector at = o.CellScreenPosition(MapCoord(4, 0));
    const SpriteVertex& v = CellVertices(*o.UnexploredLayer(), MapCoord(4, 0))[0];
    EXPECT_FLOAT_EQ(v.X, at.X - 2.0f);
    EXPECT_FLOAT_EQ(v.Y, at.Y - 3.0f);
    EXPECT_THROW(o.WorldLoaded(World(), Renderer()), InvalidOperationError);
}

TEST_F(SightOverlayTest, InTheEditorWorldTheOutsideCountsAsExplored) {
    SightOverlay& o = Load(WorldKind::MapEditing);
    // Cells beyond the map count as explored here but still as out of sight, so the same corner
    // gives 0 for one layer and 11 for the other.
    EXPECT_EQ(o.CellIndexes(MapCoord(0, 0)), std::make_pair(uint8_t{0}, uint8_t{11}));
    EXPECT_TRUE(ShowsNothing(*o.UnexploredLayer(), MapCoord(0, 0)));
    EXPECT_FALSE(ShowsNothing(*o.OutOfSightLayer(), MapCoord(0, 0)));
}

TEST_F(SightOverlayTest, TheViewerIsFollowedAndOnlyChangedCellsAreRedrawn) {
    UseFullSequences();
    // Participants belong to a world, so it is built before them, and Make below reuses it.
    Build(Sequences);
    std::vector<ParticipantObject*> participants = Participants({"a", "b"});
    VisibilityLayer& sight = GiveVisibility(*participants[0]);
    // A change of viewer before the world has loaded is only recorded.
    SightOverlay& o = Make();
    World().SetViewingParticipant(participants[0]);
    EXPECT_EQ(o.RecordedViewer(), participants[0]);
    EXPECT_EQ(o.Source(), nullptr);
    o.WorldLoaded(World(), Renderer());
    EXPECT_EQ(o.Source(), &sight);
    EXPECT_FALSE(o.AnyDirty());

    // Nothing explored: every cell shows the full frame in both layers.
    for (MapCoord mc : {MapCoord(0, 0), MapCoord(3, 3), MapCoord(7, 7)}) {
        // With the whole map unexplored even the corner cell reaches 15, unlike the 11 it has
        // without a viewer.
        EXPECT_EQ(o.CellIndexes(mc), std::make_pair(uint8_t{15}, uint8_t{15}));
        EXPECT_TRUE(Shows(*o.UnexploredLayer(), mc, Frame("full", 0)));
        EXPECT_TRUE(Shows(*o.OutOfSightLayer(), mc, Frame("fullfog", 0)));
    }

    // The viewer sees the block (2..4, 2..4): the changed cells and their
    // neighbours are marked, nothing else.
    std::vector<MapCoord> block;
    for (int32_t v = 2; v <= 4; ++v)
        for (int32_t u = 2; u <= 4; ++u) block.emplace_back(u, v);
    // The fixture's address serves as the key under which the source is removed later. The overlay
    // hears of the change when ResolveDirtyCells runs.
    sight.AddSource(this, VisionSourceKind::Vision, block);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    EXPECT_TRUE(o.AnyDirty());
    // An edge index depends on all eight neighbours, so the marking reaches one cell beyond the
    // block, diagonals included: (1, 1) touches (2, 2) and (5, 3) touches (4, 3), while (6, 3) is
    // two columns away.
    EXPECT_TRUE(o.IsDirty(MapCoord(1, 1)));
    EXPECT_TRUE(o.IsDirty(MapCoord(5, 3)));
    EXPECT_FALSE(o.IsDirty(MapCoord(6, 3)));
    // Unrefreshed until drawn.
    EXPECT_TRUE(Shows(*o.UnexploredLayer(), MapCoord(3, 3), Frame("full", 0)));
    o.Render(Renderer());
    EXPECT_FALSE(o.AnyDirty());
    EXPECT_FALSE(o.IsDirty(MapCoord(1, 1)));
    EXPECT_TRUE(ShowsNothing(*o.UnexploredLayer(), MapCoord(3, 3)));
    EXPECT_TRUE(ShowsNothing(*o.OutOfSightLayer(), MapCoord(3, 3)));
    // West side of the block: west, north-west and south-west lack, 0x09.
    EXPECT_EQ(o.CellIndexes(MapCoord(2, 3)), std::make_pair(uint8_t{9}, uint8_t{9}));
    EXPECT_TRUE(Shows(*o.UnexploredLayer(), MapCoord(2, 3), Frame(VariantSequence(MapCoord(2, 3), true), 7)));
    // Still unexplored beside it.
    EXPECT_TRUE(Shows(*o.UnexploredLayer(), MapCoord(1, 3), Frame("full", 0)));

    // Out of sight again: explored, so only the out-of-sight layer covers
    // it, with the full frame.
    sight.RemoveSource(this);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    o.Render(Renderer());
    EXPECT_EQ(o.CellIndexes(MapCoord(3, 3)), std::make_pair(uint8_t{0}, uint8_t{15}));
    EXPECT_TRUE(ShowsNothing(*o.UnexploredLayer(), MapCoord(3, 3)));
    EXPECT_TRUE(Shows(*o.OutOfSightLayer(), MapCoord(3, 3), Frame("fullfog", 0)));

    // Another viewer (no visibility layer): the whole map is redrawn at
    // once and the old layer no longer reaches the overlay.
    World().SetViewingParticipant(participants[1]);
    EXPECT_EQ(o.Source(), nullptr);
    EXPECT_FALSE(o.AnyDirty());
    EXPECT_TRUE(ShowsNothing(*o.OutOfSightLayer(), MapCoord(3, 3)));
    // The former viewer's visibility changes again; a mark appearing now would mean that the
    // overlay still listens to it.
    sight.AddSource(this, VisionSourceKind::Vision, block);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    EXPECT_FALSE(o.AnyDirty());
}

TEST_F(SightOverlayTest, LayersOfMixedBlendModesOrWithoutFramesFailTheLoad) {
    config.UnexploredSequences = {"shroud", "odd"};
    // Mixed blend modes pass construction; the mismatch is found when the layers are made at load.
    // TearDown still disposes this overlay after its failed load.
    Make();
    EXPECT_THROW(overlay->WorldLoaded(World(), Renderer()), ContentError);

    config.UnexploredSequences = {"shroud", "shroud2"};
    SightOverlay blind(World(), config, nullptr);
    EXPECT_THROW(blind.WorldLoaded(World(), Renderer()), InvalidOperationError);
    blind.Dispose();
    // An image without the sequence is the cache's error.
    config.UnexploredSequences = {"shroud", "missing"};
    EXPECT_THROW(SightOverlay(World(), config, sequences.get()), InvalidOperationError);
}

TEST_F(SightOverlayTest, DisposingFreesBothLayersOnce) {
    SightOverlay& o = Load();
    o.Dispose();
    o.Dispose();
    EXPECT_TRUE(o.UnexploredLayer()->IsDisposed());
    EXPECT_TRUE(o.OutOfSightLayer()->IsDisposed());
    // Both layers have given up their share of the index data, and the repeated Dispose has not
    // counted twice.
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);
    const std::size_t before = Graphics().draws.size();
    // Rendering after disposal is allowed and issues no draw.
    o.Render(Renderer());
    EXPECT_EQ(Graphics().draws.size(), before);
}

} // namespace SightOverlayTests
} // namespace Veltor::Common
