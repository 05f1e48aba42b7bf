/*
 * Loads small pieces of rules text into configuration objects and compares the fields, one block
 * for each configuration type. The text passes through the parser and the field loader, so a break
 * in either of them, or in how a field is declared, shows up here.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHueTableConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantIndexRemapConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteFileConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace PaletteEffectsConfigTextTests {

// Starts from a default-built T and lets the loader write the fields named in the text, which is
// why fields left out keep their defaults. T needs a default constructor and fields that the
// loader knows.
template <class T>
T Load(const std::string& text) {
    T config;
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
    return config;
}

// The lists, optional lists, point lists, sets and tables of the rules text
// reach the fields, and absent ones keep their defaults.
TEST(PaletteEffectsConfigTextTests, TheRulesTextFillsTheFields) {
    // The polygon is written as one flat list and read in pairs, so six numbers make three points.
    const auto bounds = Load<InteractionBoundsConfig>("Bounds: 1024, 512, 0, -256\nPolygon: 0,0, 100,0, 100,50\n");
    EXPECT_EQ(bounds.Bounds, (std::vector<int32_t>{1024, 512, 0, -256}));
    EXPECT_FALSE(bounds.DecorationArea.has_value());
    EXPECT_EQ(bounds.Polygon, (std::vector<Int2Pair>{{0, 0}, {100, 0}, {100, 50}}));
    EXPECT_EQ(Load<InteractionBoundsConfig>("DecorationArea: 10, 20\n").DecorationArea, (std::vector<int32_t>{10, 20}));

    const auto outline =
        Load<ScreenRectDecorationConfig>("OutlineBox: 2, 1, 1, -1\nAltRaiseHeight: 12\nOutlineName: keep\n");
    EXPECT_EQ(outline.OutlineBox, (std::vector<int32_t>{2, 1, 1, -1}));
    // An optional list that is left out stays unset, which differs from being empty. RaiseHeight
    // is not in the text either and shows its default, 24.
    EXPECT_FALSE(outline.AltOutlineBox.has_value());
    EXPECT_EQ(outline.AltRaiseHeight, 12);
    EXPECT_EQ(outline.RaiseHeight, 24);
    EXPECT_EQ(outline.OutlineName, "keep");

    // Table entries sit one tab deeper than the name of the table, and each key keeps its own list
    // of numbers.
    const auto hues = Load<ParticipantHueTableConfig>("NamePrefix: hue\nHueTable:\n\tAnn: 0.1, 0.2, 1.5, 0.3, 0.4\n");
    ASSERT_NE(hues.HueTable.Find("Ann"), nullptr);
    EXPECT_EQ(hues.HueTable.Find("Ann")->size(), 5u);

    const auto swaps =
        Load<ParticipantIndexRemapConfig>("BasePalette: base\nFromIndexes: 1, 2\nToIndexesByName:\n\tBob: 3, 4\n");
    EXPECT_EQ(swaps.NamePrefix, "player");
    EXPECT_EQ(*swaps.ToIndexesByName.Find("Bob"), (std::vector<int32_t>{3, 4}));

    const auto text = Load<TextPaletteFileConfig>(
        "PaletteName: t\nFileName: pal/t.txt\nIncludeTilesets: desert, snow\nExposedFlag: true\n");
    EXPECT_EQ(text.IncludeTilesets, (std::set<std::string>{"desert", "snow"}));
    EXPECT_TRUE(text.ExposedFlag);
    // Neither this flag nor the NamePrefix and RotationLength checked in the neighbouring blocks
    // are in their texts, so these are defaults.
    EXPECT_TRUE(text.AllowEffects);

    const auto rotation = Load<PaletteRotationConfig>("ExcludePalettes: player\nRotationSpeed: 0.5\n");
    EXPECT_EQ(rotation.ExcludePalettes, (std::set<std::string>{"player"}));
    EXPECT_FLOAT_EQ(rotation.RotationSpeed, 0.5f);
    EXPECT_EQ(rotation.RotationLength, 7);
}

} // namespace PaletteEffectsConfigTextTests
} // namespace Veltor::Common
