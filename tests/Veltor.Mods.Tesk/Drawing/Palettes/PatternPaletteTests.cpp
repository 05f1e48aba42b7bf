/*
 * Checks the palette that repeats a built-in pattern of eight colours over all 256 entries. The
 * config is tested first on its own, for its colours and its range of pattern indices, then
 * through a PaletteWorld, and last through a component built by hand to see when the palette name
 * is read.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteComponent.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace PatternPaletteTests {

TEST(PatternPaletteConfigTest, EachPatternRepeatsOverTheWholePalette) {
    PatternPaletteConfig config;
    for (int32_t index : {0, 1}) {
        config.PatternIndex = index;
        const auto& pattern = PatternPaletteConfig::BuiltInPattern(index);
        const std::array<uint32_t, 256> colours = config.Colours();
        for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(colours[i], pattern[i % 8].ToArgb()) << i;
    }
    EXPECT_NE(PatternPaletteConfig::BuiltInPattern(0)[0], PatternPaletteConfig::BuiltInPattern(1)[0]);
    // Setting a bad index is accepted; the error comes only when the colours are built. Patterns 0
    // and 1 are valid, so 2 is the first index past the end.
    config.PatternIndex = 2;
    EXPECT_THROW(config.Colours(), ArgumentOutOfRangeError);
}

using PatternPaletteComponentTest = Common::Testing::PaletteWorld;

TEST_F(PatternPaletteComponentTest, ItFillsThePresenterAndNamesItsPaletteOncePerPass) {
    auto shared = std::make_shared<PatternPaletteConfig>();
    shared->PaletteName = "embers";
    shared->PatternIndex = 1;
    Show({shared});
    ASSERT_TRUE(Has("embers"));
    // The chosen indices cover the first block, a later one and the very last entry: 13 % 8 = 5
    // must match entry 5, and 255 % 8 = 7.
    for (int32_t i : {0, 5, 13, 255})
        EXPECT_EQ(Colour("embers", i),
                  PatternPaletteConfig::BuiltInPattern(1)[static_cast<std::size_t>(i % 8)].ToArgb());

    // The component follows later changes to this object, so it is declared first and outlives the
    // component.
    PatternPaletteConfig config;
    config.PaletteName = "glow";
    PatternPaletteComponent component(config, renderer->World());
    EXPECT_EQ(config.PaletteNames("any"), std::vector<std::string>{"glow"});

    PatternPaletteComponent::NameSequence names = component.PaletteName();
    std::vector<std::string> seen;
    for (const std::string& name : names) seen.push_back(name);
    config.PaletteName = "embers"; // read again at the next pass
    for (const std::string& name : names) seen.push_back(name);
    EXPECT_EQ(seen, (std::vector<std::string>{"glow", "embers"}));
}

} // namespace PatternPaletteTests
} // namespace Veltor::Tesk
