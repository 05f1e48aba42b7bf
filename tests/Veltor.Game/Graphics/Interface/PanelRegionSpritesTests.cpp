/*
 * Checks how a cutter turns a panel region into a sprite. The scale multiplies the rectangle into
 * sheet pixels and its inverse brings the drawn size back to the region's own units, while the
 * mask settles whether a sprite is given or null.
 */
#include "Veltor.Game/Graphics/Interface/PanelRegionSprites.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace PanelRegionSpritesTests {

TEST(PanelRegionSprites, BoundsAreScaledAndTheSpriteDrawnAtTheInverseScale) {
    auto sheet = Sheet::CreateSquare(1, 64);
    PanelRegionSprites cutter(sheet, 2, 3);
    // The first number is the flags and the rest the rectangle: 3, 4, 5, 6 doubled gives 6, 8, 10,
    // 12.
    auto sprite = cutter.ToSprite(PanelRegion{1, 3, 4, 5, 6});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Bounds(), (IntRect{6, 8, 10, 12}));
    EXPECT_FLOAT_EQ(sprite->Size().X, 5.0f); // 10 pixels at 0.5
    EXPECT_FLOAT_EQ(sprite->Size().Y, 6.0f);
    EXPECT_EQ(sprite->Channel(), SpriteFrame::FullColourChannel);
    EXPECT_EQ(sprite->BlendMode(), 1);
    EXPECT_EQ(sprite->GetSheet(), sheet);
}

TEST(PanelRegionSprites, TheMaskDecidesWhichRegionsGiveSprites) {
    auto sheet = Sheet::CreateSquare(1, 64);
    for (int32_t mask : {0, 5, -1}) {
        PanelRegionSprites cutter(sheet, 1, mask);
        EXPECT_NE(cutter.ToSprite(PanelRegion{0, 0, 0, 2, 2}), nullptr) << mask; // flags 0: always
    }
    PanelRegionSprites cutter(sheet, 1, 5);
    EXPECT_NE(cutter.ToSprite(PanelRegion{4, 0, 0, 2, 2}), nullptr);
    EXPECT_EQ(cutter.ToSprite(PanelRegion{2, 0, 0, 0, 0}), nullptr); // outside the mask, even empty
    // Flags 6 share bit 4 with mask 5 but also carry bit 2, so a partial match is not enough.
    EXPECT_EQ(cutter.ToSprite(PanelRegion{6, 0, 0, 2, 2}), nullptr);
}

} // namespace PanelRegionSpritesTests
} // namespace Veltor
