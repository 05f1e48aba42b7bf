/*
 * Checks that a tile's random colour comes from its colour range, and that a range of one colour
 * draws nothing from the generator.
 */
#include "Veltor.Game/Map/TerrainTileInfo.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace TerrainTileInfoTests {

TEST(TerrainTileInfoTest, ARandomColourLiesInTheTilesRange) {
    MtRandom random(11), same(11);
    TerrainTileInfo flat;
    flat.Colours = ColourRange(ArgbColor(0xFF336699u), ArgbColor(0xFF336699u));
    EXPECT_EQ(flat.RandomColour(random), ArgbColor(0xFF336699u));
    EXPECT_EQ(random.TotalCount(), 0) << "equal colours leave the generator untouched";

    TerrainTileInfo full;
    full.Colours = ColourRange(ArgbColor(0x00000000u), ArgbColor(0xFFFFFFFFu));
    for (int i = 0; i < 20; ++i) {
        // The twin generator has the same seed and predicts the draw. One float serves all four
        // channels: 0.5 would give 127.5, cut to 127. The two stay in step because the flat tile
        // above drew nothing.
        const auto channel = static_cast<int32_t>(255.0f * same.NextFloat());
        EXPECT_EQ(full.RandomColour(random), ArgbColor::FromArgb(channel, channel, channel, channel));
    }
}

} // namespace TerrainTileInfoTests
} // namespace Veltor
