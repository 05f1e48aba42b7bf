/*
 * Checks the hash, text and packed forms of a tile reference, partly at compile time.
 */
#include "Veltor.Game/Map/TerrainTileRef.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace TerrainTileRefTests {

TEST(TerrainTileRef, HashesAndPrintsBothParts) {
    // Both hashes equal the exclusive or of the two parts: 300 ^ 5 = 297 and 0xFFFF ^ 0xFF =
    // 0xFF00.
    static_assert(TerrainTileRef(300, 5).Hash() == 297);
    static_assert(TerrainTileRef(0xFFFF, 0xFF).Hash() == 0xFF00);
    EXPECT_EQ(TerrainTileRef(300, 5).ToString(), "300,5");
    EXPECT_EQ(TerrainTileRef(65535, 255).ToString(), "65535,255");
    // The packed form drops the top byte.
    static_assert(TerrainTileRef::FromPacked(static_cast<int32_t>(0xAB05012Cu)) == TerrainTileRef(300, 5));
    // 0x012C is 300 in the low 16 bits, with 5 in the byte above them.
    static_assert(TerrainTileRef(300, 5).Packed() == 0x0005012C);
}

} // namespace TerrainTileRefTests
} // namespace Veltor
