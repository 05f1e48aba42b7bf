/*
 * Draws lines, polylines, rectangles, ellipses and sprites into the screen batch and compares the
 * pending vertices with the expected corners. Shape corners are moved by half a pixel to the pixel
 * centres, and a shape's colour travels in the texture coordinates S, T, U and V. Drawn() shows
 * what is pending since the last flush, so the second shape of a test starts where the first one
 * ends.
 */
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Veltor {
namespace ShapeDrawerTests {

class ShapeDrawerTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
    }
    std::span<SpriteVertex> Drawn() {
        return renderer->ScreenBatch().Vertices().first(renderer->ScreenBatch().VertexCount());
    }
    ShapeDrawer& Shapes() { return renderer->ScreenShapeDrawer(); }

    QuadBatchRenderer* renderer = nullptr;
};

void ExpectCorner(const SpriteVertex& v, float x, float y) {
    EXPECT_NEAR(v.X, x, 1e-5f);
    EXPECT_NEAR(v.Y, y, 1e-5f);
}

TEST_F(ShapeDrawerTest, ALineIsAQuadAroundItsSegmentOnPixelCentres) {
    Shapes().DrawLine(Float3Vector(0, 0, 0), Float3Vector(10, 0, 0), 2, ArgbColor(0x80FF0000u));
    std::span<SpriteVertex> v = Drawn();
    ASSERT_EQ(v.size(), 4u);
    // Width 2 reaches 1 to each side of the segment: 0 - 1 + 0.5 = -0.5 and 0 + 1 + 0.5 = 1.5. The
    // ends are not lengthened, so x runs from 0.5 to 10.5.
    ExpectCorner(v[0], 0.5f, -0.5f);
    ExpectCorner(v[1], 0.5f, 1.5f);
    ExpectCorner(v[2], 10.5f, 1.5f);
    ExpectCorner(v[3], 10.5f, -0.5f);
    EXPECT_EQ(v[0].Attributes, 0u);
    // Premultiplied colour in the texture coordinates.
    EXPECT_FLOAT_EQ(v[0].S, 128 / 255.0f);
    // V holds the alpha, 0x80 or 128 of 255. Full red times that alpha gives the same value in S.
    EXPECT_FLOAT_EQ(v[0].V, 128 / 255.0f);
    EXPECT_EQ(v[0].T, 0.0f);
    // With two colours, the start colour goes to the first two vertices of the quad and the end
    // colour to the last two.
    Shapes().DrawLine(Float3Vector(0, 0, 0), Float3Vector(0, 4, 0), 2, ArgbColor::Red, ArgbColor::Blue);
    EXPECT_EQ(Drawn()[4].S, 1.0f);
    EXPECT_EQ(Drawn()[6].U, 1.0f);
}

TEST_F(ShapeDrawerTest, PolylinesOfTwoPointsAreLinesAndOfOneNothing) {
    Float3Vector one[] = {{3, 3, 0}};
    Shapes().DrawPolyline(one, ArgbColor::White, false, 1, 2);
    EXPECT_TRUE(Drawn().empty());
    Float3Vector two[] = {{0, 0, 0}, {10, 0, 0}};
    Shapes().DrawPolyline(two, ArgbColor::White, true, 1, 2);
    // Copied, because the flush empties the batch and the next line is written over the same
    // storage.
    std::vector<SpriteVertex> polyline(Drawn().begin(), Drawn().end());
    renderer->Flush();
    Shapes().DrawLine(two[0], two[1], 2, ArgbColor::White);
    ASSERT_EQ(polyline.size(), 4u);
    for (int i = 0; i < 4; ++i) ExpectCorner(Drawn()[i], polyline[i].X, polyline[i].Y);
}

TEST_F(ShapeDrawerTest, RectanglesHaveMitredCorners) {
    Shapes().DrawRect(Float3Vector(0, 0, 0), Float3Vector(10, 6, 0), 2, ArgbColor::White);
    std::span<SpriteVertex> v = Drawn();
    // Four edges of one quad each. Neighbours share their outer and inner corners, so they meet
    // along the diagonal without overlapping.
    ASSERT_EQ(v.size(), 16u);
    // The top edge runs between the outer corners (-1, -1), (11, -1) and the
    // inner ones (1, 1), (9, 1), each moved to the pixel centre.
    ExpectCorner(v[0], -0.5f, -0.5f);
    ExpectCorner(v[1], 1.5f, 1.5f);
    ExpectCorner(v[2], 9.5f, 1.5f);
    ExpectCorner(v[3], 11.5f, -0.5f);
    // The last edge closes back to the first corner.
    ExpectCorner(v[14], 1.5f, 1.5f);
    ExpectCorner(v[15], -0.5f, -0.5f);
}

TEST_F(ShapeDrawerTest, EllipsesAreDrawnAsOnePixelLines) {
    Shapes().FillEllipse(Float3Vector(0, 0, 0), Float3Vector(10, 4, 0), ArgbColor::White);
    std::span<SpriteVertex> v = Drawn();
    // One line for each y from 0 to 4, both included, makes five quads.
    ASSERT_EQ(v.size(), 20u);
    // The lines at the top and bottom have no length, and no direction.
    EXPECT_TRUE(std::isnan(v[0].X));
    // NaN compares unequal even to itself, hence isnan. The first and fifth quads start at
    // vertices 0 and 16.
    EXPECT_TRUE(std::isnan(v[16].X));
    // The third line lies at y = 2 with width 1: 2 - 0.5 + 0.5 = 2 and 2 + 0.5 + 0.5 = 3.
    ExpectCorner(v[8], 0.5f, 2.0f); // the widest line, through the centre
    ExpectCorner(v[10], 10.5f, 3.0f);
    Shapes().FillEllipse(Float3Vector(0, 5, 0), Float3Vector(10, 4, 0), ArgbColor::White);
    // The second corner lies above the first, so no line is drawn and the count stays.
    EXPECT_EQ(Drawn().size(), 20u);
}

TEST_F(ShapeDrawerTest, TheSpriteDrawerDrawsOnlyFullColour) {
    auto sheet = Sheet::CreateSquare(1, 16);
    SpriteFrame indexed = SpriteFrame::CreateDefaultOffset(sheet, Int2Pair::Zero, Int2Pair(4, 4), 0, 1);
    EXPECT_THROW(renderer->ScreenSpriteDrawer().DrawSprite(indexed, Float3Vector::Zero, 1, 0), InvalidOperationError);
    // The indexed sprite is refused before a vertex is written.
    EXPECT_TRUE(Drawn().empty());
    SpriteFrame full = SpriteFrame::CreateDefaultOffset(sheet, Int2Pair::Zero, Int2Pair(4, 4), 4, 1);
    renderer->ScreenSpriteDrawer().DrawSpriteTinted(full, Float3Vector(1, 1, 0), 2, Float3Vector(1, 0, 0), 0.5f, 0);
    ASSERT_EQ(Drawn().size(), 4u);
    // Vertex 2 is the bottom right: 1 + 4 * 2 = 9 at scale 2.
    EXPECT_EQ(Drawn()[2].X, 9.0f);
    EXPECT_EQ(Drawn()[2].A, 0.5f);
    EXPECT_EQ(Drawn()[2].G, 0.0f);
}

} // namespace ShapeDrawerTests
} // namespace Veltor
