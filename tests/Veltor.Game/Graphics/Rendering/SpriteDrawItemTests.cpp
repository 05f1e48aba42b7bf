/*
 * Builds draw items from a 64 by 64 sheet and a one-palette bank and checks what they report, what
 * their copies change and which vertices they write. The fixture makes a new renderer and bank for
 * each test, so parameters set on the bank in one test do not reach the next. The rendering test
 * computes a top left corner first and then passes it both to the draw call and to the bounds.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Veltor {
namespace SpriteDrawItemTests {

class SpriteDrawItemTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        bank = std::make_unique<PaletteBank>();
        std::vector<uint32_t> colours(256, 0xFF000000u);
        bank->AddPalette("plain", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    }
    std::shared_ptr<const SpriteFrame> Sprite(uint8_t channel) {
        return std::make_shared<SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(Sheet::CreateSquare(4, 64), Int2Pair::Zero, Int2Pair(10, 6), channel, 1));
    }
    SpriteDrawItem Item(uint8_t channel, TurnAngle rotation = TurnAngle::Zero) {
        return SpriteDrawItem(Sprite(channel), Int3Position(1, 2, 3), Int3Offset(10, 20, 30), 5,
                              PaletteReference("plain", 1, bank->GetPalette("plain"), *bank), 1.0f, 0.5f,
                              Float3Vector(1, 0.5f, 0.25f), 0, false, rotation);
    }

    QuadBatchRenderer* renderer = nullptr;
    std::unique_ptr<PaletteBank> bank;
};

TEST_F(SpriteDrawItemTest, FullColourSpritesDropAPaletteWithoutParameters) {
    EXPECT_FALSE(Item(4).Palette().has_value());
    EXPECT_TRUE(Item(0).Palette().has_value());
    // The same channel keeps its palette once the bank holds parameters for it, so the choice
    // depends on the bank's state when the item is built.
    bank->SetParameters("plain", 1, 1, 1, 1, 0);
    EXPECT_TRUE(Item(4).Palette().has_value());
    EXPECT_THROW(SpriteDrawItem(nullptr, {}, {}, 0, std::nullopt, 1, 1, Float3Vector::One, 0, false),
                 NullReferenceError);
}

TEST_F(SpriteDrawItemTest, CopiesDifferInOneThing) {
    SpriteDrawItem item = Item(0);
    SpriteDrawItem moved = item.OffsetBy(Int3Offset(1, 1, 1));
    EXPECT_EQ(moved.Position(), Int3Position(2, 3, 4));
    EXPECT_EQ(moved.Offset(), item.Offset());
    // Position plus offset, per axis: 1 + 10, 2 + 20, 3 + 30.
    EXPECT_EQ(item.EffectivePosition(), Int3Position(11, 22, 33));
    EXPECT_TRUE(item.AsMarked().Marked());
    EXPECT_FALSE(item.Marked());
    EXPECT_EQ(item.WithZOffset(9).ZOffset(), 9);
    EXPECT_EQ(item.WithAlpha(0.25f).Alpha(), 0.25f);
    EXPECT_EQ(item.WithTint(Float3Vector::One, 3).TintFlags(), 3);
    // Replacing the palette applies the same rule as construction, so channel 4 drops this one
    // too.
    EXPECT_FALSE(Item(4).WithPalette(PaletteReference("plain", 1, nullptr, *bank)).Palette().has_value());
    // 256 units are a quarter turn, so a full turn has 1024.
    EXPECT_FLOAT_EQ(Item(0, TurnAngle(256)).RotationRadians(), std::numbers::pi_v<float> / 2);
}

TEST_F(SpriteDrawItemTest, RenderingPlacesTheSpriteAndTintsIt) {
    SpriteDrawItem item = Item(4);
    // That gives 100 + 2 - 5 = 97 and 52 + 3 - 3 = 52. The depth 7 comes from the first vector,
    // and the 9 of the offset does not enter.
    Float3Vector topLeft = item.ScreenTopLeft(Float3Vector(100.5f, 51.5f, 7), Float3Vector(2.5f, 3.4f, 9));
    // 100.5 and 51.5 round to even (100, 52); the offset to (2, 3); half the size is (5, 3).
    EXPECT_EQ(topLeft, Float3Vector(97, 52, 7));
    item.Render(renderer->WorldBatch(), topLeft, Float3Vector(0.5f, 1, 1));
    std::span<SpriteVertex> v = renderer->WorldBatch().Vertices();
    EXPECT_EQ(renderer->WorldBatch().VertexCount(), 4);
    EXPECT_EQ(v[0].X, 97.0f);
    EXPECT_EQ(v[2].X, 107.0f);
    // Colours are multiplied by alpha: red is 1 * 0.5 * 0.5 and green 0.5 * 1 * 0.5, as item tint,
    // world tint and alpha.
    EXPECT_EQ(v[0].R, 0.25f);
    EXPECT_EQ(v[0].G, 0.25f);
    EXPECT_EQ(v[0].A, 0.5f);
    // A black world tint would turn the colour to 0, so a red of 0.5 shows that the flag leaves it
    // out.
    item.WithTint(Float3Vector::One, SpriteDrawItem::IgnoreWorldTint | SpriteDrawItem::NegateAlpha)
        .Render(renderer->WorldBatch(), topLeft, Float3Vector(0, 0, 0));
    // The second sprite starts at vertex 4. The span was taken before it was drawn, so this relies
    // on the batch keeping its storage.
    EXPECT_EQ(v[4].R, 0.5f);
    EXPECT_EQ(v[4].A, -0.5f);
    EXPECT_EQ(item.ScreenBounds(topLeft), IntRect(97, 52, 10, 6));
}

} // namespace SpriteDrawItemTests
} // namespace Veltor
