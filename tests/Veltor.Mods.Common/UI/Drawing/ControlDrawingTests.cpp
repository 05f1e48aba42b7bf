/*
 * Checks the free functions that draw sprites, tiled areas, nine-part panels and rectangles. They
 * take no target argument: while a RecordingDrawTarget exists the calls end up in its sprites and
 * shapes lists, and the tests compare positions, scales and source rectangles there. Sprites are
 * given distinct source positions, so a recorded draw can be traced back to its part. The last
 * test runs without a target and expects an error.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <array>

namespace Veltor::Common {
namespace ControlDrawingTests {

using UiTesting::MakeSprite;
using UiTesting::RecordingDrawTarget;

// Holds the recording target for the length of a test; drawing needs one to exist. The sheet is
// shared by the sprites, which lets a test compare the sheet used by its address.
class ControlDrawingTest : public ::testing::Test {
protected:
    std::shared_ptr<Sheet> sheet = UiTesting::PlainSheet();
    RecordingDrawTarget target;
};

// The width of 100 takes six full tiles of 16 and a rest of 4, the height of 20 one full tile and
// a rest of 4. The rest is cut from the source size and not squeezed by scaling, so Scale stays 1
// and the source still starts at (8, 4).
TEST_F(ControlDrawingTest, TilingCutsTheLastColumnAndRowFromTheSourcesTopLeft) {
    const auto sprite = MakeSprite(sheet, {8, 4, 16, 16});
    TileSpriteOverRect({0, 0, 100, 20}, *sprite);
    // Seven columns (the outer loop) of two rows.
    ASSERT_EQ(target.sprites.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        // Turns the draw number back into a tile: draw 13 is column 6, row 1, the corner piece
        // that is cut to 4 x 4.
        const int32_t column = static_cast<int32_t>(i / 2), row = static_cast<int32_t>(i % 2);
        const UiTesting::SpriteDraw& d = target.sprites[i];
        EXPECT_EQ(d.Position, Float3Vector(16.0f * column, 16.0f * row, 0)) << i;
        EXPECT_EQ(d.Scale, Float3Vector(1, 1, 1));
        EXPECT_EQ(d.Source, IntRect(8, 4, column == 6 ? 4 : 16, row == 1 ? 4 : 16)) << i;
        EXPECT_EQ(d.SheetUsed, sheet.get());
    }
}

// An 8 x 8 source at scale 2 covers 16 x 16 on screen. The second tile starts at 10 + 16 = 26 with
// 4 screen pixels left, which are 2 source pixels.
TEST_F(ControlDrawingTest, TilingAtScaleTwoCutsInSourcePixels) {
    const auto sprite = MakeSprite(sheet, {0, 0, 8, 8}, 2.0f);
    TileSpriteOverRect({10, 10, 20, 16}, *sprite);
    ASSERT_EQ(target.sprites.size(), 2u);
    EXPECT_EQ(target.sprites[0].Source, IntRect(0, 0, 8, 8));
    EXPECT_EQ(target.sprites[1].Position, Float3Vector(26, 10, 0));
    EXPECT_EQ(target.sprites[1].Source, IntRect(0, 0, 2, 8));
}

TEST_F(ControlDrawingTest, EmptyRectanglesAndSpritesWithoutSizeTileNothing) {
    const auto sprite = MakeSprite(sheet, {0, 0, 16, 16});
    TileSpriteOverRect({0, 0, 0, 20}, *sprite);
    TileSpriteOverRect({0, 0, 20, -1}, *sprite);
    // Zero steps would never end; the NaN scale of a zero-size source is
    // never turned into an integer.
    TileSpriteOverRect({0, 0, 20, 20}, *MakeSprite(sheet, {0, 0, 0, 0}));
    // One side of zero is enough to skip the drawing, even if the other is valid.
    TileSpriteOverRect({0, 0, 20, 20}, *MakeSprite(sheet, {0, 0, 0, 16}));
    // The source has a size here, but a scale of zero makes the drawn tile empty, so the step
    // would be zero as well.
    TileSpriteOverRect({0, 0, 20, 20}, *MakeSprite(sheet, {0, 0, 16, 16}, 0.0f));
    EXPECT_TRUE(target.sprites.empty());
}

// Works with a panel of nine parts in reading order: index 0 is the top left corner, 4 the centre
// and 8 the bottom right corner. Part i has its source at X = i * 10, which is how the tests
// recognise it.
class NinePartTest : public ControlDrawingTest {
protected:
    // Corners 4 x 3, edges 4 wide (left, right) or 3 high (top, bottom),
    // the centre 8 x 8; each from its own source column.
    std::array<PanelPart, 9> Parts() {
        std::array<PanelPart, 9> p;
        const Int2Pair sizes[9] = {{4, 3}, {8, 3}, {4, 3}, {4, 8}, {8, 8}, {4, 8}, {4, 3}, {8, 3}, {4, 3}};
        for (int32_t i = 0; i < 9; ++i) p[i] = MakeSprite(sheet, {i * 10, 0, sizes[i].X, sizes[i].Y});
        return p;
    }
    // Looks draws up by source X. This also finds cut tiles, because cutting shortens the source
    // from its far sides and leaves X as it was.
    std::vector<Float3Vector> PositionsOfSource(int32_t sourceX) const {
        std::vector<Float3Vector> found;
        for (const UiTesting::SpriteDraw& d : target.sprites)
            if (d.Source.X == sourceX) found.push_back(d.Position);
        return found;
    }
};

TEST_F(NinePartTest, ThePartsGoInOrderAroundTheCentre) {
    const auto p = Parts();
    // The borders take 4 + 4 of the width and 3 + 3 of the height. The right column therefore
    // starts at 100 + 24 - 4 = 120 and the bottom row at 50 + 14 - 3 = 61.
    DrawNinePartPanel({100, 50, 24, 14}, p);
    // Inner 16 x 8: the centre in two columns, edges along it, then corners.
    EXPECT_EQ(PositionsOfSource(40), (std::vector<Float3Vector>{{104, 53, 0}, {112, 53, 0}}));
    EXPECT_EQ(PositionsOfSource(30), (std::vector<Float3Vector>{{100, 53, 0}}));
    EXPECT_EQ(PositionsOfSource(50), (std::vector<Float3Vector>{{120, 53, 0}}));
    EXPECT_EQ(PositionsOfSource(10), (std::vector<Float3Vector>{{104, 50, 0}, {112, 50, 0}}));
    EXPECT_EQ(PositionsOfSource(70), (std::vector<Float3Vector>{{104, 61, 0}, {112, 61, 0}}));
    EXPECT_EQ(PositionsOfSource(0), (std::vector<Float3Vector>{{100, 50, 0}}));
    EXPECT_EQ(PositionsOfSource(20), (std::vector<Float3Vector>{{120, 50, 0}}));
    EXPECT_EQ(PositionsOfSource(60), (std::vector<Float3Vector>{{100, 61, 0}}));
    EXPECT_EQ(PositionsOfSource(80), (std::vector<Float3Vector>{{120, 61, 0}}));
    // The centre comes first and the bottom right corner last, so the corners end up on top. Other
    // tests count back from the end of the list and depend on this.
    EXPECT_EQ(target.sprites.back().Source.X, 80);
    EXPECT_EQ(target.sprites.front().Source.X, 40);
}

TEST_F(NinePartTest, MissingEdgesNarrowRectanglesAndWrongLengths) {
    auto p = Parts();
    // Leaves the four corners. A null part is skipped and does not stop the rest from being drawn
    // in the order 0, 2, 6, 8.
    for (int i : {1, 3, 4, 5, 7}) p[i] = nullptr;
    DrawNinePartPanel({0, 0, 30, 20}, p);
    ASSERT_EQ(target.sprites.size(), 4u);
    EXPECT_EQ(target.sprites[0].Position, Float3Vector(0, 0, 0));
    EXPECT_EQ(target.sprites[1].Position, Float3Vector(26, 0, 0));
    EXPECT_EQ(target.sprites[2].Position, Float3Vector(0, 17, 0));
    EXPECT_EQ(target.sprites[3].Position, Float3Vector(26, 17, 0));

    // Narrower than left + right: the centre, top and bottom draw nothing.
    target.sprites.clear();
    DrawNinePartPanel({0, 0, 6, 20}, Parts());
    for (const UiTesting::SpriteDraw& d : target.sprites)
        EXPECT_TRUE(d.Source.X != 40 && d.Source.X != 10 && d.Source.X != 70) << d.Source.X;
    // The right corner is still set against the right side, at 6 - 4 = 2, and so overlaps the 4
    // pixels of the left one.
    EXPECT_EQ(PositionsOfSource(20), (std::vector<Float3Vector>{{2, 0, 0}}));

    target.sprites.clear();
    const auto all = Parts();
    // A span of any length but nine draws nothing and raises no error; one part too few and one
    // too many are both tried.
    DrawNinePartPanel({0, 0, 30, 20}, std::span<const PanelPart>(all.data(), 8));
    std::vector<PanelPart> ten(all.begin(), all.end());
    ten.push_back(all[0]);
    DrawNinePartPanel({0, 0, 30, 20}, ten);
    EXPECT_TRUE(target.sprites.empty());
}

// The sprite is 20 x 8 on screen, from 10 x 4 at scale 2. DrawSpriteScaled takes the wanted size
// in pixels: 40 x 4 gives the scales 2 and 0.5, and 10 x 16 gives 0.5 and 2. DrawSpriteCentred
// takes a factor instead: 1.5 makes 30 x 12, so the position moves back by 15 and 6.
TEST_F(ControlDrawingTest, SpritesAtScaledAndCentred) {
    const auto sprite = MakeSprite(sheet, {0, 0, 10, 4}, 2.0f);
    DrawSpriteAt(*sprite, 3.5f, 4);
    DrawSpriteScaled(*sprite, 1, 2, Int2Pair(40, 4));
    DrawSpriteScaled(*sprite, 1, 2, 10.0f, 16.0f);
    DrawSpriteCentred(*sprite, nullptr, 50, 60, 1.5f);
    ASSERT_EQ(target.sprites.size(), 4u);
    EXPECT_EQ(target.sprites[0].Position, Float3Vector(3.5f, 4, 0));
    EXPECT_EQ(target.sprites[1].Scale, Float3Vector(2, 0.5f, 1));
    EXPECT_EQ(target.sprites[2].Scale, Float3Vector(0.5f, 2, 1));
    // The centred form uses the palette call even when the palette is null.
    EXPECT_TRUE(target.sprites[3].WithPalette);
    EXPECT_EQ(target.sprites[3].Position, Float3Vector(50 - 15, 60 - 6, 0));
    EXPECT_EQ(target.sprites[3].Scale.X, 1.5f);
}

// Lines run half a pixel up and to the left of the rectangle, from 10 - 0.5 to 10 + 30 - 0.5,
// while the fill uses the plain edges 10 and 40.
TEST_F(ControlDrawingTest, RectanglesGoThroughPixelCentresExceptTheFill) {
    const ArgbColor a(0xFF010203u), b(0xFF040506u), c(0xFF070809u), d(0xFF0A0B0Cu);
    DrawRectOutline({10, 20, 30, 40}, a);
    DrawRectCornerColours({10, 20, 30, 40}, a, b, c, d);
    FillRectangle({10, 20, 30, 40}, b);
    ASSERT_EQ(target.shapes.size(), 3u);
    EXPECT_EQ(target.shapes[0].Kind, "rect");
    EXPECT_EQ(target.shapes[0].Corners, (std::vector<Float3Vector>{{9.5f, 19.5f, 0}, {39.5f, 59.5f, 0}}));
    EXPECT_EQ(target.shapes[0].Width, 1.0f);
    EXPECT_EQ(target.shapes[1].Corners,
              (std::vector<Float3Vector>{{9.5f, 19.5f, 0}, {39.5f, 19.5f, 0}, {39.5f, 59.5f, 0}, {9.5f, 59.5f, 0}}));
    // Colours follow the corners clockwise from the top left. The four differ, so a swapped pair
    // would show.
    EXPECT_EQ(target.shapes[1].Colours, (std::vector<ArgbColor>{a, b, c, d}));
    EXPECT_EQ(target.shapes[2].Kind, "fill");
    EXPECT_EQ(target.shapes[2].Corners, (std::vector<Float3Vector>{{10, 20, 0}, {40, 60, 0}}));
    // The amounts are for left, top, right and bottom: the origin moves by 1 and 2, and the size
    // grows by 1 + 3 and 2 + 4. Being a static_assert, it also requires ExpandRect to be usable at
    // compile time.
    static_assert(ExpandRect(IntRect(10, 20, 30, 40), 1, 2, 3, 4) == IntRect(9, 18, 34, 46));
}

// Does not use the fixture, whose target would take the draws and prevent the error.
TEST(ControlDrawingWithoutTargetTest, DrawingWithoutARendererIsANullReferenceError) {
    const auto sprite = MakeSprite(UiTesting::PlainSheet(), {0, 0, 4, 4});
    EXPECT_THROW(DrawSpriteAt(*sprite, 0, 0), NullReferenceError);
    EXPECT_THROW(FillRectangle({0, 0, 1, 1}, ArgbColor::White), NullReferenceError);
}

} // namespace ControlDrawingTests
} // namespace Veltor::Common
