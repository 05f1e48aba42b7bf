/*
 * Tests a control that draws one sprite through a named palette, enlarged by a factor that depends
 * on the display density and a setting. The fixture supplies a renderer with one palette and a
 * target that records each sprite drawn, so position, scale and palette can be read back. A draw
 * needs both a sprite and a palette name; with either one missing nothing is recorded.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Mods.Common/UI/Previews/PaletteSpriteControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace Veltor::Common {
namespace PaletteSpriteControlTests {

class PaletteSpriteTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        // The base set-up and the renderer come first, because the palette is added to a renderer
        // made from them.
        RendererTest::SetUp();
        MakeRenderer();
        renderer = presentation.PalettedRenderer();
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette("player", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                             false);
    }
    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> renderer;
    // Records add up over the draws of a test, so the second successful draw is found at index 1.
    UiTesting::RecordingDrawTarget draws;
    GraphicsSettings settings;
};

TEST_F(PaletteSpriteTest, TheSizeDoublesAboveADensityOfOneAndAHalfAndAgainWithTheSetting) {
    struct Case {
        float density;
        bool doubles;
        int32_t factor;
    };
    // The limit itself does not double: 1.5 gives 1 and 1.5001 gives 2. The setting doubles once
    // more, so a density of 2 gives 2 * 2 = 4.
    const Case cases[] = {{1.0f, false, 1}, {1.5f, false, 1}, {1.5001f, false, 2},
                          {3.0f, false, 2}, {1.5f, true, 2},  {2.0f, true, 4}};
    for (const Case& c : cases) {
        settings.DoublesDistances = c.doubles;
        PaletteSpriteControl control(*renderer, &settings);
        EXPECT_EQ(control.SizeFactor(c.density), c.factor) << c.density << " " << c.doubles;
    }
}

TEST_F(PaletteSpriteTest, TheSpriteIsCentredOnTheChildOriginThroughItsPalette) {
    settings.DoublesDistances = true;
    PaletteSpriteControl control(*renderer, &settings);
    control.Bounds = IntRect(100, 50, 40, 30);
    control.DrawPassA();
    EXPECT_TRUE(draws.sprites.empty()) << "no sprite";
    const auto sprite = UiTesting::MakeSprite(UiTesting::PlainSheet(), IntRect(0, 0, 8, 4));
    control.Set({3, 4}, sprite, std::nullopt);
    control.DrawPassA();
    EXPECT_TRUE(draws.sprites.empty()) << "no palette";

    control.PaletteName = "player";
    // A density of 2 lies above 1.5, and with the setting on the factor becomes 4.
    Window().scale = 2.0f;
    control.DrawPassA();
    ASSERT_EQ(draws.sprites.size(), 1u);
    // Factor 4 over the renderer's 2 for a density above the limit.
    EXPECT_EQ(draws.sprites[0].Scale.X, 2.0f);
    // The 8 x 4 sprite is drawn at 16 x 8, so half of that, 8 and 4, is taken off the origin at
    // 100,50. The control's own 40 x 30 plays no part.
    EXPECT_EQ(draws.sprites[0].Position, Float3Vector(100 - 8, 50 - 4, 0));
    EXPECT_EQ(draws.sprites[0].Palette, renderer->CachedPaletteRef("player").get());
    // The divisor is now the limit of 1.5 itself, which turns the scale into 4 / 1.5, about 2.67.
    control.ScaleForLimit = [](float limit) { return limit; };
    control.DrawPassA();
    EXPECT_FLOAT_EQ(draws.sprites[1].Scale.X, 4.0f / 1.5f);

    // Clearing drops the sprite and the palette name but leaves the tag from Set in place.
    control.Clear();
    EXPECT_EQ(control.Sprite, nullptr);
    EXPECT_FALSE(control.PaletteName.has_value());
    EXPECT_EQ(control.Tag(), Int2Pair(3, 4));
    EXPECT_TRUE(control.Switch);
}

} // namespace PaletteSpriteControlTests
} // namespace Veltor::Common
