/*
 * Runs the real renderer over a platform that records what it is told, then checks the recorded
 * draws, binds, scissors and shader values. A frame goes from BeginWorld, which needs a world
 * buffer sized beforehand, through BeginUI, which stretches the world image into the screen
 * buffer, to EndFrame, which draws that buffer into the window and presents it. The interface may
 * also be drawn without a world. Further tests cover the palette, the depth margin and disposal,
 * and the screenshot writer is tested both through the renderer and alone.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/ScreenshotWriter.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace QuadBatchRendererTests {

using Testing::RecordingFrameBuffer;
using Testing::RecordingShader;

// EndFrame pumps the window and needs a receiver for its input; this one discards everything.
class NullInput final : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput&) override {}
};

class QuadBatchRendererTest : public Testing::RendererTest {
protected:
    // Returns the buffer created last, so the result depends on when it is called: the world
    // buffer right after ResizeWorldBuffer, the screen buffer once a frame has begun. Take the
    // reference before another buffer is created.
    RecordingFrameBuffer& LastFrameBuffer() { return *Graphics().frameBuffers.back(); }
    NullInput input;
};

TEST_F(QuadBatchRendererTest, BatchSizeIsCutToWholeQuads) {
    // 8190 vertices hold 2047 whole quads and two spare vertices. That leaves 2047 x 4 = 8188
    // vertices and 2047 x 6 = 12282 indices.
    QuadBatchRenderer& renderer = MakeRenderer(8190);
    EXPECT_EQ(renderer.BatchSize(), 8188);
    EXPECT_EQ(renderer.IndexCount(), 12282);
    EXPECT_EQ(platform.batchSize, 8188);
    EXPECT_EQ(platform.indexCount, 12282);
    EXPECT_EQ(Graphics().lastIndexBuffer->indices.size(), 12282u);
    // The sixth index of a quad returns to its first corner; the last quad starts at vertex 8184.
    EXPECT_EQ(Graphics().lastIndexBuffer->indices[12281], 8188u - 4u);
    EXPECT_EQ(platform.windowSize, Int2Pair(1024, 768));
    // The world's and the screen's programs, their one-sheet forms, and the
    // screen's stretch program (the sprite vertex stage too).
    EXPECT_EQ(Graphics().shaderNames, (std::vector<std::string>{"sprite", "sprite", "sprite", "sprite", "sprite"}));
    EXPECT_NE(renderer.WorldBatch().OneSheetShader(), nullptr);
    EXPECT_NE(renderer.ScreenBatch().OneSheetShader(), nullptr);
    // Only the screen batch stretches one buffer into another, so the world batch goes without
    // that program.
    EXPECT_EQ(renderer.WorldBatch().StretchShader(), nullptr);
    ASSERT_NE(renderer.ScreenBatch().StretchShader(), nullptr);
}

TEST_F(QuadBatchRendererTest, TheScreenBufferIsAPowerOfTwoAndTheVirtualSizeFollowsTheScale) {
    // Set before the renderer is made, since the renderer takes its window while it is being set
    // up.
    platform.nextWindow->scale = 2.0f;
    QuadBatchRenderer& renderer = MakeRenderer();
    renderer.BeginUI();
    RecordingFrameBuffer& screen = LastFrameBuffer();
    // Each side of the 1000 x 700 window is rounded up to a power of two on its own; both give
    // 1024.
    EXPECT_EQ(screen.size, Int2Pair(1024, 1024));
    EXPECT_EQ(screen.clearColour, ArgbColor(0xFF000000u));
    // The virtual size is the buffer size divided by the window scale, 1024 / 2.
    EXPECT_EQ(renderer.ScreenVirtualSize(), Int2Pair(512, 512));
    // The window's own corner of the buffer (1000 x 700 pixels) is what goes
    // into the window.
    EXPECT_EQ(renderer.ScreenSprite()->Bounds(), IntRect(0, 700, 1000, -700));
    auto& shader = static_cast<RecordingShader&>(renderer.ScreenBatch().Shader());
    // Scales virtual units to the clip range, which is 2 wide, so 512 units span the whole buffer.
    EXPECT_EQ(shader.values["p1"][0], 2.0f / 512);
    renderer.EndFrame(input);
    EXPECT_EQ(Window().pumps, 1);
    EXPECT_EQ(Graphics().log.back(), "Present");
    // The screen buffer itself is drawn into the window, flipped.
    ASSERT_FALSE(Graphics().draws.empty());
    EXPECT_EQ(Graphics().draws.back().Target, nullptr);
    // The first vertex has the larger Y and the third has zero, which turns the image upside down
    // on its way into the window.
    EXPECT_EQ(Graphics().draws.back().Vertices[0].Y, 512.0f);
    EXPECT_EQ(Graphics().draws.back().Vertices[2].Y, 0.0f);
}

// A view zoomed out beyond the window is drawn straight at the window's
// pixels (1000 x 700 here), at a downscale that need not be whole; zoomed in,
// the world keeps its whole pixels.
TEST_F(QuadBatchRendererTest, TheWorldPassDrawsNoMorePixelsThanTheWindowHas) {
    QuadBatchRenderer& renderer = MakeRenderer();
    // Without a depth margin the buffer is limited by the window: 3000 x 1000 is cut to 1000 x 700
    // and then rounded up to 1024 x 1024.
    renderer.ResizeWorldBuffer(Int2Pair(3000, 1000));
    RecordingFrameBuffer* world = &LastFrameBuffer();
    EXPECT_EQ(world->size, Int2Pair(1024, 1024));
    EXPECT_EQ(world->texture->filter, TextureFilter::Linear);
    EXPECT_EQ(renderer.WorldSheetSize(), Int2Pair(1024, 1024));

    renderer.BeginWorld(Int2Pair(0, 0), Int2Pair(3000, 1000));
    // The two axes are scaled independently: 3000 / 1000 across and 1000 / 700 down.
    EXPECT_EQ(renderer.WorldDownscale().X, 3.0f);
    EXPECT_EQ(renderer.WorldDownscale().Y, 1000.0f / 700.0f);
    EXPECT_EQ(renderer.WorldSprite()->Bounds(), IntRect(0, 0, 1000, 700));
    EXPECT_EQ(renderer.RenderState(), QuadBatchRenderer::WorldState);
    auto& shader = static_cast<RecordingShader&>(renderer.WorldBatch().Shader());
    // The whole view, 3 000 x 1 000 world pixels, lands on the drawn corner.
    EXPECT_FLOAT_EQ(shader.values["p1"][0] * 3000.0f, 2.0f * 1000 / 1024);
    // The 1000 world rows fill 700 of the buffer's 1024 rows, hence the factor 700 / 1024 of the
    // clip height.
    EXPECT_FLOAT_EQ(shader.values["p1"][1] * 1000.0f, 2.0f * 700 / 1024);

    // A scissor covers every buffer pixel its world rectangle touches.
    renderer.EnableScissor(IntRect(1, 1, 3, 3));
    // The rectangle spans 1 to 4 on both axes. Divided by 3 that is 0.33 to 1.33, widened to
    // columns 0 to 2; divided by 1.43 it is 0.7 to 2.8, widened to rows 0 to 3.
    EXPECT_EQ(world->scissors.back(), IntRect(0, 0, 2, 3));
    renderer.DisableScissor();
    // A rectangle of all -1 is what gets recorded when scissoring is switched off.
    EXPECT_EQ(world->scissors.back(), IntRect(-1, -1, -1, -1));

    renderer.BeginUI();
    // The world image is stretched over the window's part of the screen
    // buffer (the window has 1000 x 700 pixels, the buffer 1024 x 1024).
    ASSERT_FALSE(Graphics().draws.empty());
    EXPECT_EQ(Graphics().draws.back().Target, &LastFrameBuffer());
    EXPECT_NEAR(Graphics().draws.back().Vertices[2].X, 1000.0f, 1e-3f);
    EXPECT_NEAR(Graphics().draws.back().Vertices[2].Y, 700.0f, 1e-3f);
    auto& screenShader = static_cast<RecordingShader&>(renderer.ScreenBatch().Shader());
    EXPECT_EQ(screenShader.values["EnableBlit"], std::vector<float>{0.0f});
    renderer.EndFrame(input);

    // Zoomed in, one world pixel is one buffer pixel, stretched up later.
    renderer.BeginWorld(Int2Pair(40, 60), Int2Pair(500, 350));
    // The 500 x 350 view is smaller than the window, so the downscale stops at one and does not
    // drop to a half.
    EXPECT_EQ(renderer.WorldDownscale().X, 1.0f);
    EXPECT_EQ(renderer.WorldDownscale().Y, 1.0f);
    EXPECT_EQ(renderer.WorldSprite()->Bounds(), IntRect(0, 0, 500, 350));
    EXPECT_EQ(shader.values["p1"][0], 2.0f / 1024);
    renderer.EnableScissor(IntRect(1, 1, 3, 3));
    // At a downscale of one the rectangle passes through unchanged. The view's origin of 40, 60
    // does not shift it either: scissors are relative to the view.
    EXPECT_EQ(world->scissors.back(), IntRect(1, 1, 3, 3));
    renderer.DisableScissor();
    renderer.BeginUI();
    renderer.EndFrame(input);

    // A size that rounds to the same buffer keeps it and the world sprite.
    std::size_t buffers = Graphics().frameBuffers.size();
    // 2000 x 900 is cut to the window's 1000 x 700 like the first request, so it asks for the same
    // 1024 x 1024.
    renderer.ResizeWorldBuffer(Int2Pair(2000, 900));
    EXPECT_EQ(Graphics().frameBuffers.size(), buffers);
    EXPECT_TRUE(renderer.WorldSprite().has_value());
}

// Both stretches run the stretch program on their one sheet. The opaque
// world stretch covers the window's corner of the screen buffer at a scale
// of one, which is then bound without a clear; at another scale, or with no
// world drawn, the buffer is cleared as before.
class StretchTest : public QuadBatchRendererTest, public ::testing::WithParamInterface<float> {};

// Draws one frame with a world and one without, counting how often the screen buffer is bound and
// how often that happens without a clear. The counts are totals over both frames.
TEST_P(StretchTest, StretchesRunTheStretchProgramAndACoveredScreenIsNotCleared) {
    const float scale = GetParam();
    platform.nextWindow->scale = scale;
    QuadBatchRenderer& renderer = MakeRenderer();
    renderer.ResizeWorldBuffer(Int2Pair(1000, 700));
    RecordingFrameBuffer& world = LastFrameBuffer();
    renderer.BeginWorld(Int2Pair(0, 0), Int2Pair(1000, 700));
    // The newest buffer is now the screen buffer, although the interface pass has not begun yet;
    // the assertion below guards against having fetched the world buffer twice.
    RecordingFrameBuffer& screen = LastFrameBuffer();
    ASSERT_NE(&screen, &world);
    renderer.BeginUI();
    EXPECT_EQ(screen.binds, 1);
    // At scale one the opaque stretch overwrites the window's whole corner, so a clear would be
    // wasted work. At scale two the clear stays.
    EXPECT_EQ(screen.unclearedBinds, scale == 1.0f ? 1 : 0);
    EXPECT_EQ(world.unclearedBinds, 0);
    ShaderApi* stretch = renderer.ScreenBatch().StretchShader();
    ASSERT_FALSE(Graphics().draws.empty());
    EXPECT_EQ(Graphics().draws.back().Shader, stretch);
    // Blending is off because the stretch replaces the pixels below it instead of mixing with
    // them.
    EXPECT_EQ(Graphics().draws.back().Blend, BlendKind::None);
    EXPECT_EQ(Graphics().draws.back().Target, &screen);
    EXPECT_EQ(Graphics().draws.back().Textures["Texture0"], world.texture);
    EXPECT_EQ(static_cast<RecordingShader&>(*stretch).values["EnableBlit"], std::vector<float>{0.0f});
    renderer.EndFrame(input);
    // EndFrame repeats the pattern one step further on: the screen buffer is now the source and
    // the window, recorded as a null target, the destination.
    EXPECT_EQ(Graphics().draws.back().Shader, stretch);
    EXPECT_EQ(Graphics().draws.back().Blend, BlendKind::None);
    EXPECT_EQ(Graphics().draws.back().Target, nullptr);
    EXPECT_EQ(Graphics().draws.back().Textures["Texture0"], screen.texture);

    // A frame of the interface alone starts from a cleared buffer.
    renderer.BeginUI();
    EXPECT_EQ(screen.binds, 2);
    // The total has not moved since the first frame, so the second bind was one with a clear.
    EXPECT_EQ(screen.unclearedBinds, scale == 1.0f ? 1 : 0);
    renderer.EndFrame(input);
}

// The two scales take the two paths: one skips the clear, the other keeps it.
INSTANTIATE_TEST_SUITE_P(Scales, StretchTest, ::testing::Values(1.0f, 2.0f));

TEST_F(QuadBatchRendererTest, FrameProtocolErrorsChangeNothing) {
    QuadBatchRenderer& renderer = MakeRenderer();
    // No world buffer has been sized yet, so there is nothing to draw the world into.
    EXPECT_THROW(renderer.BeginWorld(Int2Pair::Zero, Int2Pair(100, 100)), InvalidOperationError);
    renderer.ResizeWorldBuffer(Int2Pair(100, 100));
    renderer.BeginWorld(Int2Pair::Zero, Int2Pair(100, 100));
    try {
        // A frame cannot end during the world pass; BeginUI has to come first. The message must
        // name the state the renderer was in.
        renderer.EndFrame(input);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("state 1"), std::string::npos);
    }
    // The refused call must leave the state as it was, so that the frame can still be completed
    // below.
    EXPECT_EQ(renderer.RenderState(), 1);
    EXPECT_THROW(renderer.BeginWorld(Int2Pair::Zero, Int2Pair(100, 100)), InvalidOperationError);
    EXPECT_THROW(renderer.EnableScreenBlitFlag(), InvalidOperationError);
    EXPECT_EQ(renderer.RenderState(), 1);
    renderer.BeginUI();
    // A repeated BeginUI is accepted, unlike a repeated BeginWorld.
    renderer.BeginUI();
    renderer.EndFrame(input);
    EXPECT_EQ(renderer.RenderState(), 0);
}

TEST_F(QuadBatchRendererTest, ScissorsNestByIntersection) {
    QuadBatchRenderer& renderer = MakeRenderer();
    renderer.BeginUI();
    renderer.EnableScissor(IntRect(0, 0, 10, 10));
    renderer.EnableScissor(IntRect(20, 20, 5, 5));
    // The inner rectangle does not meet the outer one, so their intersection is empty and nothing
    // may be drawn. It must not fall back to either rectangle.
    EXPECT_EQ(renderer.ScissorStack().back(), IntRect::Empty);
    EXPECT_EQ(Graphics().scissors.back(), IntRect::Empty);
    // Removing the inner scissor restores the outer one, and only removing the last switches
    // scissoring off. One more removal has no partner and is an error.
    renderer.DisableScissor();
    EXPECT_EQ(Graphics().scissors.back(), IntRect(0, 0, 10, 10));
    renderer.DisableScissor();
    EXPECT_EQ(Graphics().scissors.back(), IntRect(-1, -1, -1, -1));
    EXPECT_THROW(renderer.DisableScissor(), InvalidOperationError);
}

TEST_F(QuadBatchRendererTest, ThePaletteIsBoundOnceAndFlushesFirst) {
    QuadBatchRenderer& renderer = MakeRenderer();
    PaletteBank bank;
    uint32_t colours[] = {0xFF000000u};
    bank.AddPalette("a", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    renderer.BeginUI();
    renderer.ScreenShapeDrawer().FillRect(Float3Vector::Zero, Float3Vector(4, 4, 0), ArgbColor::Red);
    renderer.SetPalette(bank);
    // The rectangle was queued under the earlier palette, so it has to be drawn before the new one
    // is bound.
    EXPECT_EQ(Graphics().draws.size(), 1u);
    renderer.ScreenShapeDrawer().FillRect(Float3Vector::Zero, Float3Vector(4, 4, 0), ArgbColor::Red);
    renderer.SetPalette(bank);
    // The same bank is already bound, so the second rectangle stays queued and the count remains
    // at one.
    EXPECT_EQ(Graphics().draws.size(), 1u);
    auto& shader = static_cast<RecordingShader&>(renderer.WorldBatch().Shader());
    // Although the palette was set during the interface pass, the world program receives it too.
    EXPECT_EQ(shader.textures["Palette"], bank.ColourTexture());
    EXPECT_EQ(shader.values["PaletteRows"], std::vector<float>{2.0f});
}

TEST_F(QuadBatchRendererTest, ADepthMarginSizesTheWorldBufferToTheView) {
    QuadBatchRenderer& renderer = MakeRenderer();
    DepthMarginSettings margin{8, 3, true};
    renderer.SetDepthMargin(&margin);
    // The margin is the product of the first two settings, 8 x 3.
    EXPECT_EQ(renderer.DepthMargin(), 24.0f);
    renderer.ResizeWorldBuffer(Int2Pair(3000, 1000));
    // With a margin the window no longer limits the buffer: 3000 becomes 4096 and 1000 becomes
    // 1024, where the same request without one gives 1024 x 1024.
    EXPECT_EQ(LastFrameBuffer().size, Int2Pair(4096, 1024));
    margin.Enabled = false;
    renderer.SetDepthMargin(&margin);
    EXPECT_EQ(renderer.DepthMargin(), 0.0f);
    // A null pointer is valid and means no margin, the same as disabled settings.
    renderer.SetDepthMargin(nullptr);
    EXPECT_EQ(renderer.DepthMargin(), 0.0f);
}

TEST_F(QuadBatchRendererTest, AScreenshotOfAClearedFrameReadsBackAsItsColour) {
    Testing::TempDirectory dir;
    QuadBatchRenderer& renderer = MakeRenderer();
    // The window is shrunk before the first frame, because the screen buffer takes its size from
    // it when the frame begins.
    Window().pixelSize = Int2Pair(30, 20);
    renderer.BeginUI();
    LastFrameBuffer().clearColour = ArgbColor(0xFF3366CCu);
    // Binding again applies the new clear colour, which gives the screenshot known content.
    LastFrameBuffer().Bind();
    renderer.SaveScreenshot(dir / "shot.png");
    renderer.EndFrame(input);
    // The file has to be complete before it is opened, so the test waits for pending screenshots
    // first.
    renderer.WaitForScreenshots();
    FileStream file(dir / "shot.png", FileOpenMode::Read);
    RawImage image(file);
    // The window's 30 x 20 pixels of the 32 x 32 buffer.
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 20);
    EXPECT_EQ(image.Data()[0], 0x33);
    EXPECT_EQ(image.Data()[1], 0x66);
    EXPECT_EQ(image.Data()[2], 0xCC);
    EXPECT_EQ(image.Data()[3], 0xFF);
}

TEST(ScreenshotWriterTest, PacksStridedRowsAndChecksTheBlockFirst) {
    Testing::TempDirectory dir;
    // Two rows of three pixels at a stride of 16: the first takes its full 16 bytes, the last only
    // its 12 bytes of pixels. 28 is therefore the smallest block that is accepted.
    std::vector<uint8_t> pixels(28);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i);
    ScreenshotWriter::WritePixelsToFile(pixels, dir / "a.png", 3, 2, 16);
    FileStream file(dir / "a.png", FileOpenMode::Read);
    RawImage image(file);
    ASSERT_EQ(image.Data().size(), 24u);
    // Stored red first: source bytes B, G, R, A of pixel 0 are 0, 1, 2, 3.
    EXPECT_EQ(image.Data()[0], 2);
    EXPECT_EQ(image.Data()[2], 0);
    // The second row starts at output byte 12 but at source byte 16, so the four padding bytes are
    // skipped. Its blue, first in the source, comes third in the output.
    EXPECT_EQ(image.Data()[12 + 2], 16);
    EXPECT_EQ(image.Data()[23], 27);

    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 0, 2, 16), ArgumentError);
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 3, 0, 16), ArgumentError);
    // A stride of 11 is one byte less than a row of three pixels needs.
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 3, 2, 11), ArgumentError);
    // Three rows need 2 x 16 + 12 = 44 bytes, and only 28 are there.
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 3, 3, 16), ArgumentError);
    // Four bytes for each of 0x40000000 pixels is 2 to the power of 32, which would wrap to zero
    // in 32 bits and seem to fit; the size check has to use wider arithmetic.
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 0x40000000, 0x40000000, 0x7FFFFFFF),
                 ArgumentError);
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "b.png", 3, 0x7FFFFFFF, 0x7FFFFFFF), ArgumentError);
    // The checks run before anything is written, so refused calls leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
}

// A watcher of the path must never see half an image: the file is written
// aside and renamed into place, replacing the one before.
TEST(ScreenshotWriterTest, ReplacesTheFileInOneStepAndLeavesNothingAside) {
    Testing::TempDirectory dir;
    std::vector<uint8_t> pixels(16, 0xFF);
    ScreenshotWriter::WritePixelsToFile(pixels, dir / "shot.png", 2, 2, 8);
    // Different content for the second write shows that the file was really replaced and not just
    // left in place.
    std::fill(pixels.begin(), pixels.end(), 0x10);
    ScreenshotWriter::WritePixelsToFile(pixels, dir / "shot.png", 2, 2, 8);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
    FileStream file(dir / "shot.png", FileOpenMode::Read);
    EXPECT_EQ(RawImage(file).Data()[0], 0x10);
    EXPECT_THROW(ScreenshotWriter::WritePixelsToFile(pixels, dir / "missing" / "shot.png", 2, 2, 8), IoError);
}

TEST_F(QuadBatchRendererTest, DisposeReleasesInOrderOnce) {
    QuadBatchRenderer& renderer = MakeRenderer();
    renderer.ResizeWorldBuffer(Int2Pair(64, 64));
    renderer.BeginUI();
    // Buffers are listed in creation order: the world's was made by ResizeWorldBuffer, the
    // screen's afterwards by BeginUI.
    RecordingFrameBuffer* world = Graphics().frameBuffers[0];
    // Disposal comes in the middle of a frame, with no EndFrame before it, and still has to
    // release everything checked here.
    renderer.Dispose();
    EXPECT_TRUE(world->disposed);
    EXPECT_TRUE(Graphics().frameBuffers[1]->disposed);
    EXPECT_TRUE(Graphics().textures[0]->disposed);
    EXPECT_TRUE(Window().disposed);
    // A second call must be harmless.
    renderer.Dispose();
}

} // namespace QuadBatchRendererTests
} // namespace Veltor
