/*
 * Checks how a decoration layer picks the sequence for a new decoration from the ramp of its cell.
 * The config holds one table per slope, from decoration type to sequence names. WorldLoaded turns
 * these into the layer's own tables or refuses them, and AddAtCell then draws a name at random
 * from the slope's table or from the whole image. The fixture sets up ramps and tables first,
 * because Make loads the layer from them, and choices are read from the pending decorations
 * without a tick.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayerConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Terrain/LayerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace SlopeDecorationLayerTests {

// "scorches": two flat sequences and one for each slope of its own.
constexpr const char* SlopeSequenceText = "scorches:\n"
                                          "    flat1:\n        Length: 2\n"
                                          "    flat2:\n        Length: 2\n"
                                          "    up1:\n        Length: 2\n"
                                          "    up2:\n        Length: 2\n"
                                          "    up3a:\n        Length: 2\n"
                                          "    up3b:\n        Length: 2\n"
                                          "    up4:\n        Length: 2\n";

// Loads a config from rules text, where the key Type fills DecorationType and the comma-separated
// list becomes separate names in their written order. A slope that the text leaves out has an
// empty table, while 5, past the last slope, is an error rather than an empty result.
TEST(SlopeDecorationLayerConfigTest, TheRulesTextGivesTheSlopeTables) {
    SlopeDecorationLayerConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, TextNode(SharedText(), ParseTextString("Type: Crater\nSlopeSequences3:\n\tCrater: up3a, up3b\n",
                                                       SharedText("test"), true)));
    EXPECT_EQ(config.DecorationType, "Crater");
    ASSERT_NE(config.SlopeSequences(3).Find("Crater"), nullptr);
    EXPECT_EQ(*config.SlopeSequences(3).Find("Crater"), (std::vector<std::string>{"up3a", "up3b"}));
    EXPECT_TRUE(config.SlopeSequences(1).Empty());
    EXPECT_THROW(config.SlopeSequences(5), ArgumentOutOfRangeError);
}

class SlopeDecorationLayerTest : public Veltor::Testing::LayerWorldTest {
protected:
    void SetUp() override {
        LayerWorldTest::SetUp();
        // DecorationType is left at its default, which these tests expect to be "Scorch".
        config.Image = "scorches";
        config.SlopeSequences1.Add("Scorch", {"up1"});
        config.SlopeSequences2.Add("Scorch", {"up2"});
        config.SlopeSequences3.Add("Crater", {"flat1"}); // not this layer's type
        config.SlopeSequences3.Add("Scorch", {"up3a", "up3b"});
        config.SlopeSequences4.Add("Scorch", {"up4"});
        Build(SlopeSequenceText, WorldKind::Match, 8, 8);
        // Ramps can be set only once Build has made the map. Ramp 3 has a table of its own; ramp 7
        // has none and so tests the fall back to the whole image.
        Map().Ramps().Set(PackedCell(3, 3), 3);
        Map().Ramps().Set(PackedCell(4, 4), 7);
    }
    // The layer is disposed and destroyed before the base class takes down the world it was made
    // from. It is null in tests that never call Make.
    void TearDown() override {
        if (layer != nullptr) layer->Dispose();
        layer.reset();
        LayerWorldTest::TearDown();
    }
    SlopeDecorationLayer& Make() {
        layer = std::make_unique<SlopeDecorationLayer>(World(), config, sequences.get());
        // The seeded generator replaces the layer's own before any sequence is drawn, so choices
        // repeat from run to run.
        layer->UseRandom(random);
        layer->WorldLoaded(World(), Renderer());
        return *layer;
    }
    // The sequences new decorations at the cell start with, over many tries.
    std::set<std::string> Chosen(PackedCell cell) {
        std::set<std::string> names;
        for (int32_t i = 0; i < 40; ++i) {
            // Without the removal, the next add would deepen the existing decoration and keep its
            // sequence, so one name would come back forty times. On the first pass the cell may be
            // bare, which must be accepted.
            layer->RemoveAtCell(cell);
            layer->AddAtCell(cell);
            names.insert(layer->Pending().Find(cell)->SequenceName);
        }
        return names;
    }

    SlopeDecorationLayerConfig config;
    // Declared before the layer that uses it, so it is destroyed after it.
    MtRandom random{11};
    std::unique_ptr<SlopeDecorationLayer> layer;
};

TEST_F(SlopeDecorationLayerTest, SlopesUseTheirOwnTablesOtherCellsTheImage) {
    SlopeDecorationLayer& l = Make();
    // Slope 3 has three names in the config, but "flat1" belongs to "Crater", so the layer's table
    // holds just the two for its own type.
    EXPECT_EQ(l.SlopeTable(3).Count(), 2u);
    EXPECT_EQ(l.SlopeTable(1).At(0).first, "up1");
    EXPECT_EQ(Chosen(PackedCell(3, 3)), (std::set<std::string>{"up3a", "up3b"}));
    // The fall back covers every sequence of the image, those named for slopes included, not just
    // the flat ones.
    const std::set<std::string> all{"flat1", "flat2", "up1", "up2", "up3a", "up3b", "up4"};
    EXPECT_EQ(Chosen(PackedCell(2, 2)), all); // ramp 0
    EXPECT_EQ(Chosen(PackedCell(4, 4)), all); // ramp 7
    // Deepening keeps the slope sequence.
    l.AddAtCell(PackedCell(3, 3));
    // Chosen leaves a decoration that has just started at this cell, so one more add takes it to
    // the second frame, index 1.
    EXPECT_EQ(l.Pending().Find(PackedCell(3, 3))->Frame, 1);
}

// Three broken tables are tried: slope 2 with no entry at all, slope 4 with an entry for another
// type only, and slope 1 with the type present but the same sequence listed twice.
TEST_F(SlopeDecorationLayerTest, ASlopeTableWithoutTheTypeIsRefusedAtWorldLoad) {
    const struct {
        int32_t ramp;
        std::vector<std::string> sequences;
        bool other;
    } cases[] = {{2, {}, false}, {4, {}, true}, {1, {"up1", "up1"}, false}};
    for (const auto& c : cases) {
        // Each case breaks a fresh copy, so one case's damage does not reach the next.
        SlopeDecorationLayerConfig broken = config;
        auto& table = c.ramp == 1   ? broken.SlopeSequences1
                      : c.ramp == 2 ? broken.SlopeSequences2
                                    : broken.SlopeSequences4;
        // The fixture has already filled this table with valid names, so it is emptied before the
        // broken content goes in.
        table = SlopeDecorationLayerConfig::SlopeTable();
        if (!c.sequences.empty()) table.Add("Scorch", c.sequences);
        if (c.other) table.Add("Crater", {"up4"});
        SlopeDecorationLayer bad(World(), broken, sequences.get());
        // The exception is caught by hand because its text matters: it must name both the
        // decoration type and the slope so that the faulty rule can be found.
        try {
            bad.WorldLoaded(World(), Renderer());
            ADD_FAILURE() << c.ramp;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'Scorch'"), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(c.ramp)), std::string::npos) << message;
        }
        // A refused load leaves no layer behind, and Dispose must still work on an object in that
        // state.
        EXPECT_EQ(bad.Layer(), nullptr);
        bad.Dispose();
    }
}

} // namespace SlopeDecorationLayerTests
} // namespace Veltor::Tesk
