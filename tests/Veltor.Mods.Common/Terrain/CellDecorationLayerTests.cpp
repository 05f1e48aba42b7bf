/*
 * Drives a decoration layer from its rules text to its draws. Additions and removals gather in a
 * pending table keyed by cell, and ApplyPending or a world tick moves them into the placed table
 * and the sprite quads. The main fixture keeps the config, a seeded random source and the layer,
 * so a test edits the config first and then calls Make, which builds the layer from it. Expected
 * pictures come from comparing quads with sequence frames, and expected effects from replaying the
 * random draws with a second generator of the same seed.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationSpriteLayer.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "LayerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CellDecorationLayerTests {

// "scorches": "small" of 3 frames and "big" of 2; "single": one sequence
// of 4 frames; "bare": a sequence without frames; "mixed": two blend modes;
// "fx": the effect's sequences.
constexpr const char* Sequences = "scorches:\n"
                                  "    small:\n        Length: 3\n"
                                  "    big:\n        Length: 2\n"
                                  "single:\n"
                                  "    only:\n        Length: 4\n"
                                  "bare:\n"
                                  "    none:\n        Length: 0\n"
                                  "mixed:\n"
                                  "    plain:\n        Length: 2\n"
                                  "    added:\n        Length: 2\n        Blend: 2\n"
                                  "fx:\n"
                                  "    puff:\n        Length: 2\n";

// Parses the text into a tree and fills the config's fields from its entries. A fault in the text
// leaves as a ContentError, which the test below relies on.
CellDecorationLayerConfig LoadConfig(const std::string& text) {
    CellDecorationLayerConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
    return config;
}

TEST(CellDecorationLayerConfigTest, TheRulesTextGivesTheInitialDecorationsInOrder) {
    // Cell 3,4 stands before 1,2 in the text and must stay first, so the order is that of the text
    // and not of the cells. Parts after the frame are dropped: "big, 1, ignored" gives {"big", 1}.
    const CellDecorationLayerConfig config = LoadConfig("Type: Crater\nInitialDecorations:\n"
                                                        "\t3,4: big, 1, ignored\n\t1,2: small,0\n"
                                                        "EffectOffset: 2\n");
    EXPECT_EQ(config.DecorationType, "Crater");
    EXPECT_EQ(config.EffectOffset.Length, 2);
    ASSERT_EQ(config.InitialDecorations.Count(), 2u);
    EXPECT_EQ(config.InitialDecorations.At(0).first, PackedCell(3, 4));
    EXPECT_EQ(config.InitialDecorations.At(0).second, (InitialDecoration{"big", 1}));
    EXPECT_EQ(config.InitialDecorations.At(1).second, (InitialDecoration{"small", 0}));
    EXPECT_EQ(LoadConfig("Type: X\n").InitialDecorations.Count(), 0u);

    // Faults name the layer and the cell, with the cause.
    for (const char* bad :
         {"Type: Crater\nInitialDecorations:\n\t3,4: big\n", "Type: Crater\nInitialDecorations:\n\t3,4: big, one\n"}) {
        // The first text has no frame after the sequence name, the second has one that is not a
        // number.
        try {
            LoadConfig(bad);
            // Reached only when loading did not throw; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << bad;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'Crater'"), std::string::npos) << message;
            EXPECT_NE(message.find("3,4"), std::string::npos) << message;
        }
    }
}

// Fixture for a layer that the test builds itself, beside an 8 x 8 world whose rules do not
// contain one.
class CellDecorationLayerTest : public Veltor::Testing::LayerWorldTest {
protected:
    void SetUp() override {
        LayerWorldTest::SetUp();
        config.Image = "scorches";
        Build(Sequences, WorldKind::Match, 8, 8);
    }
    void TearDown() override {
        // The layer has to go before the base fixture takes down the renderer and the sequences it
        // was built with. It is null when a test has dropped it already or made its own.
        if (layer != nullptr) layer->Dispose();
        layer.reset();
        LayerWorldTest::TearDown();
    }
    // Builds the layer from the config as it stands at this call, so changes to the config must
    // come before it. With load false, WorldLoaded is left to the test and Layer() is still null.
    CellDecorationSpriteLayer& Make(bool load = true) {
        layer = std::make_unique<CellDecorationSpriteLayer>(World(), config, sequences.get());
        layer->UseRandom(random);
        if (load) layer->WorldLoaded(World(), Renderer());
        return *layer;
    }
    // Keeps the order of the world's own list, which the effects test compares position by
    // position. The pointers are borrowed and end with the effects.
    std::vector<const PositionedSpriteEffect*> Effects() {
        std::vector<const PositionedSpriteEffect*> found;
        for (const auto& effect : World().Effects())
            if (const auto* e = dynamic_cast<const PositionedSpriteEffect*>(effect.get())) found.push_back(e);
        return found;
    }
    // The frame the layer's sprite layer shows in the cell.
    bool ShowsFrame(PackedCell cell, const std::string& sequence, int32_t frame) {
        // The match goes by texture corner: frame 0 starts at x 0 of its sheet, frame 2 at x 8. A
        // frame number beyond the sequence throws from SpriteForFrame.
        return Shows(*layer->Layer(), cell.ToMapCoord(Map().GridTypeValue()),
                     sequences->GetSequence(config.Image, sequence)->SpriteForFrame(frame));
    }

    CellDecorationLayerConfig config;
    // The fixed seed makes the choice of sequence repeat from run to run.
    MtRandom random{7};
    std::unique_ptr<CellDecorationSpriteLayer> layer;
};

TEST_F(CellDecorationLayerTest, AdditionsDeepenTheDecorationUpToItsLastFrame) {
    CellDecorationSpriteLayer& l = Make();
    EXPECT_EQ(l.DecorationType(), CellDecorationLayerConfig::DefaultType);
    ASSERT_EQ(l.Sequences().Count(), 2u);
    EXPECT_EQ(l.Sequences().At(0).first, "small");
    const PackedCell cell(2, 3);
    l.AddAtCell(cell);
    ASSERT_NE(l.Pending().Find(cell), nullptr);
    // The random source picks the sequence, so the test reads the choice instead of assuming it,
    // and derives the length from it.
    const std::string chosen = l.Pending().Find(cell)->SequenceName;
    const int32_t length = chosen == "small" ? 3 : 2;
    EXPECT_EQ(l.Pending().Find(cell)->Frame, 0);
    EXPECT_EQ(l.Placed().Find(cell), nullptr); // not shown before the tick
    // Four more hits on the same cell: "small" goes through frames 1, 2, 2, 2 and "big" stays at
    // 1, 1, 1, 1. The sequence must not be drawn anew.
    for (int32_t i = 1; i < 5; ++i) {
        l.AddAtCell(cell);
        EXPECT_EQ(l.Pending().Find(cell)->Frame, std::min(i, length - 1));
        EXPECT_EQ(l.Pending().Find(cell)->SequenceName, chosen);
    }
    l.ApplyPending();
    EXPECT_TRUE(l.Pending().Empty());
    ASSERT_NE(l.Placed().Find(cell), nullptr);
    EXPECT_TRUE(ShowsFrame(cell, chosen, length - 1));

    // Outside the map nothing changes.
    l.AddAtCell(PackedCell(-1, 3));
    // The map has 8 columns, so x 20 lies beyond the last one, as -1 lies before the first.
    l.RemoveAtCell(PackedCell(20, 3));
    EXPECT_TRUE(l.Pending().Empty());
}

TEST_F(CellDecorationLayerTest, RemovalsAndAdditionsWithinOneTickBuildOnWhatIsPlaced) {
    // Initial decorations are placed during WorldLoaded, so they must be in the config before
    // Make.
    config.InitialDecorations.Set(PackedCell(1, 1), InitialDecoration{"small", 0});
    config.InitialDecorations.Set(PackedCell(4, 4), InitialDecoration{"unknown", 0});
    CellDecorationSpriteLayer& l = Make();
    // The initial decoration shows at once; an unknown sequence is skipped.
    ASSERT_EQ(l.Placed().Count(), 1u);
    EXPECT_TRUE(ShowsFrame(PackedCell(1, 1), "small", 0));

    // Removed, then hit again in the same tick: the placed frame goes on.
    l.RemoveAtCell(PackedCell(1, 1));
    ASSERT_NE(l.Pending().Find(PackedCell(1, 1)), nullptr);
    // A pending entry with a null sequence stands for clearing the cell.
    EXPECT_EQ(l.Pending().Find(PackedCell(1, 1))->Sequence, nullptr);
    l.AddAtCell(PackedCell(1, 1));
    EXPECT_EQ(l.Pending().Find(PackedCell(1, 1))->SequenceName, "small");
    // Until the pending changes are applied, frame 0 is still placed, and the new hit counts on
    // from it to 1 in place of starting a new decoration at 0.
    EXPECT_EQ(l.Pending().Find(PackedCell(1, 1))->Frame, 1);
    l.ApplyPending();
    EXPECT_TRUE(ShowsFrame(PackedCell(1, 1), "small", 1));

    // A removal where nothing is clears the cell all the same.
    l.RemoveAtCell(PackedCell(5, 5));
    // The removal is entered even though nothing is placed here, so applying has to cope with a
    // clearing entry for an empty cell.
    EXPECT_EQ(l.Pending().Find(PackedCell(5, 5))->SequenceName, "");
    l.RemoveAtCell(PackedCell(1, 1));
    l.ApplyPending();
    EXPECT_EQ(l.Placed().Find(PackedCell(1, 1)), nullptr);
    EXPECT_TRUE(ShowsNothing(*l.Layer(), MapCoord(1, 1)));
    EXPECT_TRUE(ShowsNothing(*l.Layer(), MapCoord(5, 5)));
}

TEST_F(CellDecorationLayerTest, ChangesOutOfSightWaitUntilTheCellIsSeen) {
    std::vector<ParticipantObject*> participants = Participants({"a"});
    VisibilityLayer& sight = GiveVisibility(*participants[0]);
    // From here on, what this participant sees decides which pending changes may be applied. Its
    // visibility layer starts with nothing explored.
    World().SetViewingParticipant(participants[0]);
    CellDecorationSpriteLayer& l = Make();
    l.AddAtCell(PackedCell(2, 2));
    l.AddAtCell(PackedCell(6, 6));
    const std::vector<MapCoord> seen{MapCoord(2, 2)};
    sight.AddSource(this, VisionSourceKind::Vision, seen);
    // The new source takes effect only when the dirty cells are resolved, so this has to come
    // before ApplyPending.
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    l.ApplyPending();
    EXPECT_NE(l.Placed().Find(PackedCell(2, 2)), nullptr);
    EXPECT_EQ(l.Placed().Find(PackedCell(6, 6)), nullptr);
    // Only 6,6 is left waiting; the seen cell 2,2 has moved to the placed table in the same call.
    ASSERT_EQ(l.Pending().Count(), 1u);
    EXPECT_TRUE(ShowsNothing(*l.Layer(), MapCoord(6, 6)));

    l.ApplyPending(); // still out of sight
    EXPECT_EQ(l.Pending().Count(), 1u);
    const std::vector<MapCoord> later{MapCoord(6, 6)};
    sight.AddSource(&later, VisionSourceKind::Vision, later);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    l.ApplyPending();
    EXPECT_TRUE(l.Pending().Empty());
    EXPECT_NE(l.Placed().Find(PackedCell(6, 6)), nullptr);
    EXPECT_FALSE(ShowsNothing(*l.Layer(), MapCoord(6, 6)));
}

TEST_F(CellDecorationLayerTest, EffectsFollowTheChanceAndTheOffsetInDrawOrder) {
    config.Image = "single"; // one sequence: the decoration draws nothing
    config.EffectImage = "fx";
    config.EffectSequences = {"puff"};
    struct Case {
        int32_t chance;
        int32_t offset;
    };
    for (Case c : {Case{0, 0}, Case{100, 1}, Case{30, 5}}) {
        config.EffectChance = c.chance;
        config.EffectOffset = WorldLength(c.offset);
        // Both generators start from seed 11. The second one gives the layer's own values only
        // while the test draws in the same order: the chance, then x, then y.
        MtRandom draws(11), expected(11);
        CellDecorationSpriteLayer& l = Make();
        // Replaces the fixture's source, which Make has handed over, before the first draw that
        // counts.
        l.UseRandom(draws);
        ASSERT_TRUE(l.HasEffect());
        const PackedCell cell(3, 3);
        const Int3Position centre = Map().CellCentre(cell);
        std::vector<Int3Position> positions;
        for (int32_t i = 0; i < 400; ++i) {
            l.AddAtCell(cell);
            // The chance draw runs from 0 to 99 and spawns when it is not above the chance: chance
            // 30 lets 0 to 30 pass, which is 31 values of 100, and chance 100 lets all pass.
            if (expected.Next(0, 100) > c.chance) continue;
            Int3Position at = centre;
            // At offset 0 no position is drawn. Drawing here regardless would shift each later
            // chance value and break the replay.
            if (c.offset != 0) {
                // The upper bound is exclusive, so offset 1 gives -1 or 0 and offset 5 gives -5 to
                // 4. Swapping x and y would swap the expected coordinates.
                const int32_t x = expected.Next(-c.offset, c.offset);
                const int32_t y = expected.Next(-c.offset, c.offset);
                at = at + Int3Offset(x, y, 0);
                EXPECT_TRUE(x >= -c.offset && x < c.offset && y >= -c.offset && y < c.offset);
            }
            positions.push_back(at);
        }
        World().Tick();
        std::vector<const PositionedSpriteEffect*> effects = Effects();
        ASSERT_EQ(effects.size(), positions.size()) << c.chance;
        EXPECT_GT(effects.size(), 0u) << c.chance; // a draw of 0 spawns even at chance 0
        if (c.chance == 100) {
            EXPECT_EQ(effects.size(), 400u);
        }
        for (std::size_t i = 0; i < effects.size(); ++i) EXPECT_EQ(effects[i]->Position(), positions[i]) << i;
        // The cases share one world, so the effects of this one must be gone before the next is
        // counted.
        World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
        // Done while the local generator given to this layer still exists; the next case builds
        // its own.
        layer->Dispose();
        layer.reset();
    }
    // An effect image without sequences plays nothing.
    config.EffectSequences.clear();
    // Make(false) is enough, as the answer is known from construction without loading.
    EXPECT_FALSE(Make(false).HasEffect());
}

TEST_F(CellDecorationLayerTest, BadImagesAndRulesFailWithTheLayerNamed) {
    // True only if WorldLoaded throws a ContentError that names the layer by its default type. The
    // layer is built outside the try block, so an error of the constructor would escape and fail
    // the test.
    auto failsToLoad = [&](const std::string& image) {
        config.Image = image;
        CellDecorationSpriteLayer& l = Make(false);
        try {
            l.WorldLoaded(World(), Renderer());
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("'Scorch'"), std::string::npos) << error.what();
            return true;
        }
        return false;
    };
    // "bare" fails for its sequence of 0 frames, "mixed" because its two sequences have blend
    // modes 1 and 2.
    EXPECT_TRUE(failsToLoad("bare"));
    EXPECT_TRUE(failsToLoad("mixed"));
    // "small" has frames 0 to 2, so frame 3 is the first one out of range.
    config.InitialDecorations.Set(PackedCell(1, 1), InitialDecoration{"small", 3});
    EXPECT_TRUE(failsToLoad("scorches"));
    // A failed load leaves no sprite layer behind.
    EXPECT_EQ(layer->Layer(), nullptr);

    // The out-of-range decoration has to go, or the load at the end of this test would fail on it.
    config.InitialDecorations = {};
    config.EffectOffset = WorldLength(-1);
    // A negative offset is refused by the constructor, before any load.
    EXPECT_THROW(Make(false), ContentError);
    config.EffectOffset = WorldLength(0);
    config.Image = "nothing";
    EXPECT_THROW(Make(false), InvalidOperationError); // the cache's error

    // A second load is refused; disposing twice frees once.
    config.Image = "scorches";
    CellDecorationSpriteLayer& l = Make();
    EXPECT_THROW(l.WorldLoaded(World(), Renderer()), InvalidOperationError);
    l.Dispose();
    l.Dispose();
    EXPECT_TRUE(l.Layer()->IsDisposed());
    // One load and two calls of Dispose must end at 0 users: the second call may not count down
    // again.
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);
}

// Has no SetUp of its own, because here the layer must come from the rules of the world entity and
// the test therefore calls Build itself.
class CellDecorationLayerWorldTest : public Veltor::Testing::LayerWorldTest {};

TEST_F(CellDecorationLayerWorldTest, WarheadsFindTheLayerOfTheWorldEntityWhichTicksAndDraws) {
    auto config = std::make_shared<CellDecorationLayerConfig>();
    config->DecorationType = "Crater";
    config->Image = "scorches";
    config->InitialDecorations.Set(PackedCell(2, 2), InitialDecoration{"big", 0});
    // WorldOf puts the component with the sequences ahead of the layer's config in the "world"
    // descriptor.
    Build(Sequences, WorldKind::Match, 8, 8, WorldOf({config}));
    // The search uses the abstract layer type and the decoration type only; the concrete class is
    // needed just for the checks below.
    CellDecorationLayer* found = nullptr;
    for (CellDecorationLayer& l : World().WorldEntity()->All<CellDecorationLayer>())
        if (l.DecorationType() == "Crater") found = &l;
    ASSERT_NE(found, nullptr);
    auto* layer = dynamic_cast<CellDecorationSpriteLayer*>(found);
    ASSERT_NE(layer, nullptr);
    // The layer exists as soon as the world does, but its sprite layer is made only when the world
    // is shown.
    EXPECT_EQ(layer->Layer(), nullptr);
    Renderer().LoadComplete(); // the presenter shows the world
    ASSERT_NE(layer->Layer(), nullptr);
    EXPECT_NE(layer->Placed().Find(PackedCell(2, 2)), nullptr);
    found->AddAtCell(PackedCell(2, 2));
    World().Tick();
    EXPECT_TRUE(layer->Pending().Empty());
    // "big" has frames 0 and 1, so the hit took the initial decoration to its last frame. The
    // world's tick applied it with no direct call of ApplyPending.
    EXPECT_EQ(layer->Placed().Find(PackedCell(2, 2))->Frame, 1);
    // Counted first, since only the difference made by this one call matters.
    const std::size_t before = Graphics().draws.size();
    layer->DrawOverTerrain(Renderer());
    EXPECT_EQ(Graphics().draws.size(), before + 1);
}

TEST_F(CellDecorationLayerTest, AWorldWithoutSpritesKeepsNoDecorations) {
    // A null sequence cache is accepted: the addition leaves nothing pending after a tick, and
    // Dispose works without a sprite layer. The object is local, so the fixture's own layer stays
    // null and TearDown skips it.
    CellDecorationSpriteLayer l(World(), config, nullptr);
    l.AddAtCell(PackedCell(1, 1));
    l.Tick(*World().WorldEntity());
    EXPECT_TRUE(l.Pending().Empty());
    l.Dispose();
}

} // namespace CellDecorationLayerTests
} // namespace Veltor::Common
