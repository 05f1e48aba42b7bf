/*
 * Renders screen sprites, polylines and world draw items through a test renderer and checks the
 * vertices they leave pending in its screen and world batches. The fixture makes a renderer, a
 * palette bank and a view for each test; a test renders against the view, then reads the pending
 * quads, four vertices each, through Screen() or World(). No test flushes between draws, so counts
 * add up and later indices belong to later draws. The last test follows the mode settings instead,
 * from Apply() to the parameters recorded by the world batch's shader.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Graphics/Rendering/WorldRenderModeSettings.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Veltor {
namespace RenderablesTests {

// World units are pass pixels; the view starts at (100, 50) of the pass.
using PlainView = Testing::PlainDrawView;

class RenderablesTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        // All 256 entries are the same opaque black: the tests ask whether a palette is kept, not
        // which colour it gives.
        std::vector<uint32_t> colours(256, 0xFF000000u);
        bank = std::make_unique<PaletteBank>();
        bank->AddPalette("plain", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    }
    // Channel 4 makes a full-colour sprite and channel 0 an indexed one, which decides whether a
    // palette is kept. The default size has unequal sides so that a quarter turn shows in the
    // bounds.
    std::shared_ptr<const SpriteFrame> Sprite(uint8_t channel, Int2Pair size = {10, 6}) {
        return std::make_shared<SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(Sheet::CreateSquare(4, 64), Int2Pair::Zero, size, channel, 1));
    }
    PaletteReference Plain() { return PaletteReference("plain", 1, bank->GetPalette("plain"), *bank); }
    // The span is cut to the pending count, since the batch's array also has room not yet filled.
    // It views the batch's own storage with a fixed length, so call this again after another draw.
    std::span<SpriteVertex> Screen() {
        return renderer->ScreenBatch().Vertices().first(renderer->ScreenBatch().VertexCount());
    }
    std::span<SpriteVertex> World() {
        return renderer->WorldBatch().Vertices().first(renderer->WorldBatch().VertexCount());
    }

    QuadBatchRenderer* renderer = nullptr;
    std::unique_ptr<PaletteBank> bank;
    // World point (110, 60) at height 0 is therefore view pixel (10, 10).
    PlainView view{{100, 50}};
};

TEST_F(RenderablesTest, AScreenSpriteKeepsItsPaletteByTheRuleAndDrawsAtItsViewPosition) {
    auto sprite = std::make_shared<const ScreenSpriteRenderable>(Sprite(4), Int3Position(7, 8, 9), Int2Pair(30, 40), 3,
                                                                 Plain(), 1.0f, 0.5f, 0.0f);
    // The sprite is full colour and its palette has no parameters set, so the palette passed in is
    // dropped. The indexed sprite below keeps the same palette.
    EXPECT_FALSE(sprite->Palette().has_value());
    EXPECT_TRUE(sprite->Marked());
    EXPECT_EQ(sprite->Position(), Int3Position(7, 8, 9));
    EXPECT_EQ(sprite->ZOffset(), 3);
    // The sprite has a fixed view position, so changes of depth, place or marking return the same
    // object. Its ZOffset stays 3 despite the 5 asked for.
    EXPECT_EQ(sprite->WithZOffset(5).get(), sprite.get());
    EXPECT_EQ(sprite->OffsetBy(Int3Offset(1, 1, 1)).get(), sprite.get());
    EXPECT_EQ(sprite->AsMarked().get(), sprite.get());
    EXPECT_EQ(sprite->PrepareRender(view).get(), static_cast<const PreparedRenderable*>(sprite.get()));
    // This has to come before WithPalette: with parameters set in the bank, even a full-colour
    // sprite keeps its palette.
    bank->SetParameters("plain", 1, 1, 1, 1, 0);
    RenderablePtr tinted = sprite->WithPalette(Plain());
    EXPECT_TRUE(static_cast<const ScreenSpriteRenderable&>(*tinted).Palette().has_value());
    auto indexed = ScreenSpriteRenderable(Sprite(0), {}, {}, 0, Plain(), 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(indexed.Palette().has_value());
    EXPECT_THROW(ScreenSpriteRenderable(nullptr, {}, {}, 0, std::nullopt, 1, 1, 0), NullReferenceError);

    // The quad starts at the view position (30, 40), not at the world position (7, 8, 9). Sprite
    // corners run clockwise from the top left, so vertex 2 is the bottom right, at 30 + 10 = 40.
    sprite->Render(view);
    ASSERT_EQ(Screen().size(), 4u);
    EXPECT_TRUE(World().empty());
    EXPECT_EQ(Screen()[0].X, 30.0f);
    EXPECT_EQ(Screen()[0].Y, 40.0f);
    EXPECT_EQ(Screen()[2].X, 40.0f);
    EXPECT_EQ(Screen()[0].A, 0.5f);
    EXPECT_EQ(sprite->ScreenBounds(view), IntRect(30, 40, 10, 6));
}

TEST_F(RenderablesTest, AScreenSpriteOutlinesItselfRotatedOrNot) {
    ScreenSpriteRenderable(Sprite(4), {}, Int2Pair(30, 40), 0, std::nullopt, 1, 1, 0).RenderDebugBounds(view);
    // A closed four-point outline: one quad per side, opaque red (a shape's
    // colour rides in the texture coordinates), a line of width 1 about the
    // edge, half a pixel in for the pixel centres.
    ASSERT_EQ(Screen().size(), 16u);
    EXPECT_EQ(Screen()[0].S, 1.0f);
    EXPECT_EQ(Screen()[0].T, 0.0f);
    float minX = 1e9f, maxX = -1e9f;
    for (const SpriteVertex& v : Screen()) minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
    // The line reaches half its width to each side: 30 - 0.5 + 0.5 = 30 on the left and 40 + 0.5 +
    // 0.5 = 41 on the right.
    EXPECT_NEAR(minX, 30.0f, 0.01f);
    EXPECT_NEAR(maxX, 41.0f, 0.01f);

    ScreenSpriteRenderable rotated(Sprite(4), {}, Int2Pair(30, 40), 0, std::nullopt, 1, 1,
                                   std::numbers::pi_v<float> / 2);
    rotated.RenderDebugBounds(view);
    // The first outline is still pending, so the count is 16 + 16.
    EXPECT_EQ(Screen().size(), 32u);
    // Turned a quarter about its centre (35, 43): 6 wide and 10 high.
    EXPECT_EQ(rotated.ScreenBounds(view), IntRect(32, 38, 6, 10));
}

TEST_F(RenderablesTest, APolylineDrawsLinesAndSquaresAfterTheFirstPoint) {
    // A square goes with the line that leads to its point, so one point alone, or none, draws
    // nothing.
    PolylineRenderable single({Int3Position(110, 60, 0)}, ArgbColor(0xFF00FF00u), 2, 3);
    single.Render(view);
    EXPECT_TRUE(Screen().empty());
    PolylineRenderable empty({}, ArgbColor(0xFF00FF00u), 2, 3);
    empty.Render(view);
    EXPECT_TRUE(Screen().empty());

    auto line = std::make_shared<const PolylineRenderable>(
        std::vector<Int3Position>{{110, 60, 0}, {130, 60, 0}, {130, 80, 0}}, ArgbColor(0xFF00FF00u), 2, 3);
    line->Render(view);
    // line, square, line, square
    ASSERT_EQ(Screen().size(), 16u);
    // Each line and each square is one quad, so the squares start at vertices 4 and 12. The 3 is a
    // square's reach to either side of its point: 30 - 3 + 0.5 = 27.5 and 30 + 3 + 0.5 = 33.5.
    std::span<SpriteVertex> v = Screen();
    // The squares around (30, 10) and (30, 30), at the pixel centres.
    EXPECT_EQ(v[4].X, 27.5f);
    EXPECT_EQ(v[4].Y, 7.5f);
    EXPECT_EQ(v[6].X, 33.5f);
    EXPECT_EQ(v[6].Y, 13.5f);
    EXPECT_EQ(v[12].X, 27.5f);
    EXPECT_EQ(v[12].Y, 27.5f);
    EXPECT_EQ(v[0].T, 1.0f); // green

    EXPECT_EQ(line->Position(), Int3Position(110, 60, 0));
    EXPECT_EQ(line->WithPalette(std::nullopt).get(), line.get());
    EXPECT_EQ(line->ScreenBounds(view), IntRect::Empty);
    // Moving makes a new polyline and leaves the old one as it was. The offsets add up: (130, 80)
    // + (5, 6) + (1, 1) = (136, 87).
    RenderablePtr moved = line->OffsetBy(Int3Offset(5, 6, 0))->OffsetBy(Int3Offset(1, 1, 0));
    const auto& m = static_cast<const PolylineRenderable&>(*moved);
    EXPECT_EQ(m.Points()[2], Int3Position(136, 87, 0));
    EXPECT_EQ(m.Position(), Int3Position(116, 67, 0));
    EXPECT_EQ(m.LineWidth(), 2);
    EXPECT_EQ(line->Points()[2], Int3Position(130, 80, 0));
}

TEST_F(RenderablesTest, ADrawItemTakesItsPlaceAndTintFromTheView) {
    // The height of 10 lifts the item on screen, which turns its world y of 100 into 90.
    SpriteDrawItem item(Sprite(4), Int3Position(200, 100, 10), Int3Offset(3, 4, 0), 0, std::nullopt, 1.0f, 1.0f,
                        Float3Vector(1, 1, 1), 0, false);
    // (200, 90) + (3, 4) - half the size (5, 3)
    EXPECT_EQ(item.ScreenTopLeft(view), Float3Vector(198, 91, 100));
    EXPECT_EQ(item.ScreenBounds(view), IntRect(198, 91, 10, 6));

    // The item's own tint is (1, 1, 1), so the first quad shows the view's tint unchanged. The
    // second item ignores it and keeps red at 1, read at vertex 4 where its quad starts.
    view.tint = Float3Vector(0.5f, 0.25f, 1);
    RenderablePtr renderable = SpriteDrawItemRenderable::Make(item);
    renderable->PrepareRender(view)->Render(view);
    SpriteDrawItemRenderable::Make(item.WithTint(Float3Vector(1, 1, 1), SpriteDrawItem::IgnoreWorldTint))
        ->PrepareRender(view)
        ->Render(view);
    ASSERT_EQ(World().size(), 8u);
    // World vertices stay in world pixels; the view's start (100, 50) is not taken off here, as it
    // is for the outlines in the screen batch.
    EXPECT_EQ(World()[0].X, 198.0f);
    EXPECT_EQ(World()[0].Y, 91.0f);
    EXPECT_EQ(World()[0].R, 0.5f);
    EXPECT_EQ(World()[0].G, 0.25f);
    EXPECT_EQ(World()[4].R, 1.0f);
    EXPECT_TRUE(Screen().empty());

    // A cast to a reference throws std::bad_cast if the renderable cannot be tinted, which fails
    // the test.
    const auto& tintable = dynamic_cast<const TintableRenderable&>(*renderable);
    EXPECT_EQ(dynamic_cast<const TintableRenderable&>(*tintable.WithAlpha(0.25f)).Alpha(), 0.25f);
    EXPECT_EQ(renderable->OffsetBy(Int3Offset(1, 0, 0))->Position(), Int3Position(201, 100, 10));
    EXPECT_EQ(renderable->Offset(), Int3Offset(3, 4, 0));
}

TEST_F(RenderablesTest, ADrawItemOutlinesItsSpriteInViewPixels) {
    SpriteDrawItem item(Sprite(4), Int3Position(200, 100, 10), Int3Offset(3, 4, 0), 0, std::nullopt, 1.0f, 1.0f,
                        Float3Vector(1, 1, 1), 0, false);
    item.RenderDebugBounds(view);
    // From the view pixel of (198, 91) to that of (208, 97): (98, 41) to (108, 47).
    ASSERT_EQ(Screen().size(), 16u);
    float minX = 1e9f, maxY = -1e9f;
    for (const SpriteVertex& v : Screen()) minX = std::min(minX, v.X), maxY = std::max(maxY, v.Y);
    EXPECT_NEAR(minX, 98.0f, 0.01f);
    // The bottom edge at 47, plus half the line width and half a pixel, gives 48.
    EXPECT_NEAR(maxY, 48.0f, 0.01f);
    EXPECT_EQ(Screen()[0].S, 1.0f);

    SpriteDrawItem rotated(Sprite(4), Int3Position(200, 100, 10), Int3Offset(3, 4, 0), 0, std::nullopt, 1.0f, 1.0f,
                           Float3Vector(1, 1, 1), 0, false, TurnAngle(256));
    rotated.RenderDebugBounds(view);
    // Rotation moves the corners but not their number: 16 vertices more, after the 16 still
    // pending.
    EXPECT_EQ(Screen().size(), 32u);
}

TEST_F(RenderablesTest, ModeSettingsAreSentOnceAfterEachChange) {
    auto& shader = static_cast<Testing::RecordingShader&>(renderer->WorldBatch().Shader());
    shader.values.clear();
    WorldRenderModeSettings settings;
    // New settings start out dirty, so the first Apply sends the defaults.
    EXPECT_TRUE(settings.Dirty());
    settings.Apply();
    EXPECT_EQ(shader.values["EnableMode"], std::vector<float>{0.0f});
    EXPECT_EQ(shader.values["ModeValues"], (std::vector<float>{1.0f, 0.0f}));
    EXPECT_FALSE(settings.Dirty());

    // Without this the values of the first Apply would still be there, and an Apply that sends
    // nothing could not be told from one that repeats them.
    shader.values.clear();
    settings.Apply();
    EXPECT_TRUE(shader.values.empty());

    settings.SetFirst(1.0f); // the same value still counts as a change
    settings.Apply();
    EXPECT_EQ(shader.values["ModeValues"], (std::vector<float>{1.0f, 0.0f}));
    settings.SetEnabled(true);
    settings.SetSecond(0.5f);
    settings.Apply();
    EXPECT_EQ(shader.values["EnableMode"], std::vector<float>{1.0f});
    EXPECT_EQ(shader.values["ModeValues"], (std::vector<float>{1.0f, 0.5f}));

    // Apply finds the installed renderer by itself. With none it throws and leaves the flag set,
    // so the change is not lost. This step comes last because those above need the renderer.
    QuadBatchRenderer::Uninstall();
    settings.SetEnabled(false);
    EXPECT_THROW(settings.Apply(), NullReferenceError);
    EXPECT_TRUE(settings.Dirty());
}

} // namespace RenderablesTests
} // namespace Veltor
