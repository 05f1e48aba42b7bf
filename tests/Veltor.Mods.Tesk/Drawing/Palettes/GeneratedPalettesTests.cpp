/*
 * Checks two computed palettes: a black ramp whose alpha falls with the index, and voxel normals
 * coded as colours. The first two tests call the configs directly; the last shows both through a
 * PaletteWorld and reads them back by name.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/AlphaRampPaletteConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/VoxelNormalsPaletteConfig.h"

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace GeneratedPalettesTests {

TEST(GeneratedPalettesTest, TheAlphaRampFallsToClearAt127) {
    // Alpha is 255 less twice the index, so entry 64 has 127 (0x7F) and entry 126 has 3. At 127
    // that rule would still leave 1, but the ramp must already be fully clear there.
    EXPECT_EQ(AlphaRampPaletteConfig::EntryColour(0), 0xFF000000u);
    EXPECT_EQ(AlphaRampPaletteConfig::EntryColour(1), 0xFD000000u);
    EXPECT_EQ(AlphaRampPaletteConfig::EntryColour(64), 0x7F000000u);
    EXPECT_EQ(AlphaRampPaletteConfig::EntryColour(126), 0x03000000u);
    for (int32_t i = 127; i < 256; ++i) EXPECT_EQ(AlphaRampPaletteConfig::EntryColour(i), 0u) << i;
    const AlphaRampPaletteConfig config;
    EXPECT_EQ(config.PaletteNames("any"), std::vector<std::string>{"alpharamp"});
}

TEST(GeneratedPalettesTest, NormalsFillTheirTableAndCodeEachPart) {
    // x, y and z go to red, green and blue, with -1 coded as 0x00, 0 as 0x80 and 1 as 0xFF.
    EXPECT_EQ(VoxelNormalsPaletteConfig::NormalColour(0, 0, 1), 0xFF8080FFu);
    EXPECT_EQ(VoxelNormalsPaletteConfig::NormalColour(-1, 0, 1), 0xFF0080FFu);
    for (auto [type, count] : {std::pair{4, 244}, std::pair{2, 36}, std::pair{0, 36}}) {
        VoxelNormalsPaletteConfig config;
        config.NormalsType = type;
        const auto colours = config.Colours();
        for (int32_t i = 0; i < 256; ++i)
            EXPECT_EQ(colours[static_cast<std::size_t>(i)] != 0, i < count) << type << " " << i;
        // The table is flat, three floats to a normal: type 4 has 244 * 3 = 732 floats.
        const std::span<const float> table = VoxelNormalsPaletteConfig::NormalTable(type);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(count) * 3);
        for (std::size_t k = 0; k < table.size(); k += 3)
            EXPECT_NEAR(std::sqrt(table[k] * table[k] + table[k + 1] * table[k + 1] + table[k + 2] * table[k + 2]),
                        1.0f, 1e-5f);
    }
}

using GeneratedPalettesWorld = Common::Testing::PaletteWorld;

TEST_F(GeneratedPalettesWorld, BothArePutIntoThePresenterUnderTheirNames) {
    auto ramp = std::make_shared<AlphaRampPaletteConfig>();
    auto normals = std::make_shared<VoxelNormalsPaletteConfig>();
    normals->NormalsType = 4;
    Show({ramp, normals});
    ASSERT_TRUE(Has("alpharamp"));
    ASSERT_TRUE(Has("normals"));
    EXPECT_EQ(Colour("alpharamp", 64), 0x7F000000u);
    // With type 4 the last filled entry is 243, so these two lines straddle the end of the
    // normals.
    EXPECT_EQ(Colour("normals", 243), normals->Colours()[243]);
    EXPECT_EQ(Colour("normals", 244), 0u);
}

} // namespace GeneratedPalettesTests
} // namespace Veltor::Tesk
