/*
 * Checks a control that asks callbacks for its sprite, scale and palette name at each draw, then
 * draws the sprite centred in its bounds. The fixture provides a renderer with two named palettes
 * and a sprite that tests can swap or set to null. The control also remembers what it last drew,
 * and a draw that shows nothing must leave those remembered values alone.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/UI/Displays/CallbackSpriteControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace Veltor::Common {
namespace CallbackSpriteControlTests {

class CallbackSpriteTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        renderer = presentation.PalettedRenderer();
        // Both palettes hold the same colours, so the tests tell them apart by the identity of the
        // palette reference and not by its content.
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        for (const char* name : {"chrome", "player"})
            renderer->AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                                 false);
        control = std::make_shared<CallbackSpriteControl>(*renderer);
        control->Bounds = IntRect(100, 50, 40, 30);
        control->SpriteSource = [this] { return sprite; };
    }
    // Clears the record first, so that index 0 and an empty list refer to this draw alone.
    void Draw() {
        draws.sprites.clear();
        control->DrawPassA();
    }

    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> renderer;
    UiTesting::RecordingDrawTarget draws;
    std::shared_ptr<const SpriteFrame> sprite;
    // Declared after the renderer so that it is destroyed before it, since the control is
    // constructed from a reference to that renderer.
    std::shared_ptr<CallbackSpriteControl> control;
};

TEST_F(CallbackSpriteTest, TheSpriteIsCentredAtItsScaleThroughTheNamedPalette) {
    sprite = UiTesting::MakeSprite(UiTesting::PlainSheet(), IntRect(0, 0, 8, 4));
    Draw();
    ASSERT_EQ(draws.sprites.size(), 1u);
    // An 8 x 4 sprite in 40 x 30 leaves (40 - 8) / 2 = 16 and (30 - 4) / 2 = 13. No palette source
    // has been set yet, so the name falls back to "chrome".
    EXPECT_EQ(draws.sprites[0].Position.X, 100 + 16);
    EXPECT_EQ(draws.sprites[0].Position.Y, 50 + 13);
    EXPECT_EQ(draws.sprites[0].Scale.X, 1.0f);
    EXPECT_EQ(draws.sprites[0].Palette, renderer->CachedPaletteRef("chrome").get());

    float scale = 2.0f;
    control->ScaleSource = [&scale] { return scale; };
    control->PaletteNameSource = [] { return std::optional<std::string>("player"); };
    Draw();
    // Centring uses the scaled size: 16 x 8 leaves (40 - 16) / 2 = 12 and (30 - 8) / 2 = 11.
    EXPECT_EQ(draws.sprites[0].Position.X, 100 + 12);
    EXPECT_EQ(draws.sprites[0].Position.Y, 50 + 11);
    EXPECT_EQ(draws.sprites[0].Scale.X, 2.0f);
    EXPECT_EQ(draws.sprites[0].Palette, renderer->CachedPaletteRef("player").get());
    EXPECT_EQ(control->CachedPaletteName(), "player");

    // A copy keeps the sources.
    auto copy = std::static_pointer_cast<CallbackSpriteControl>(control->Clone());
    copy->Bounds = control->Bounds;
    draws.sprites.clear();
    copy->DrawPassA();
    ASSERT_EQ(draws.sprites.size(), 1u);
    EXPECT_EQ(draws.sprites[0].Scale.X, 2.0f);
}

TEST_F(CallbackSpriteTest, NoSpriteOrNoPaletteNameDrawsNothingAndKeepsTheCaches) {
    sprite = UiTesting::MakeSprite(UiTesting::PlainSheet(), IntRect(0, 0, 8, 4));
    Draw();
    // Keeps the drawn sprite alive and comparable while the source answers null; it is also put
    // back below.
    const std::shared_ptr<const SpriteFrame> shown = sprite;
    sprite = nullptr;
    Draw();
    EXPECT_TRUE(draws.sprites.empty());
    EXPECT_EQ(control->CachedSprite(), shown);
    EXPECT_EQ(control->CachedScale(), 1.0f);
    EXPECT_EQ(control->CachedPaletteName(), "chrome");

    sprite = shown;
    // An empty optional is an answer of its own: it suppresses the draw and does not fall back to
    // the default name.
    control->PaletteNameSource = [] { return std::optional<std::string>(); };
    Draw();
    EXPECT_TRUE(draws.sprites.empty());
    EXPECT_EQ(control->CachedPaletteName(), "chrome");
}

} // namespace CallbackSpriteControlTests
} // namespace Veltor::Common
