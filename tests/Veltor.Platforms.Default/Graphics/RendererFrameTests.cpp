// The batch renderer over the real platform: an offscreen SDL window with
// Mesa's OpenGL ES, the engine's sprite shader and FreeType fonts. Frames
// are drawn for real and read back from the screenshot the renderer writes,
// among them the controls' panels and labels.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "../Gl/RecordingGl.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Veltor {
namespace RendererFrameTests {

// Draws frames through the batch renderer into a 60 x 30 offscreen window and checks their pixels,
// from plain fills and text to the world pass, a screen tint, a panel, a label and a tooltip; the
// text fitting test only measures. Each test gets its own renderer, installed process-wide by the
// fixture. A frame runs from BeginWorld, where there is a world pass, through BeginUI to EndFrame,
// and only then is the screenshot taken. Fonts, sheets and cached graphics are local to the tests
// and go before the renderer does.
class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// Installs itself process-wide for as long as it lives. The destructor installs null and not
// whatever was there before, so two of these must not overlap.
class OneFont final : public Common::LabelFonts {
public:
    explicit OneFont(SpriteFont& font) : face_(font) { Install(this); }
    ~OneFont() override { Install(nullptr); }
    // A control has to ask for "Body" exactly; any other name finds no face.
    const Common::LabelFace* Find(std::string_view name) const override { return name == "Body" ? &face_ : nullptr; }

private:
    Common::SpriteLabelFace face_;
};

class RendererFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        GraphicsSettings settings;
        settings.Mode = 0;
        // Neither side is a power of two, so the window differs from the 64 x 32 buffer behind it
        // and a mix-up of the two sizes would show.
        settings.WindowWidth = 60;
        settings.WindowHeight = 30;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    }
    // The renderer was built on the platform member, which is destroyed only after this has run.
    void TearDown() override {
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }

    // The screenshot of the last frame, red first.
    RawImage Screenshot() {
        renderer->SaveScreenshot(dir / "frame.png");
        // Saving can go on after SaveScreenshot returns, so the file must not be opened before
        // this wait.
        renderer->WaitForScreenshots();
        FileStream file(dir / "frame.png", FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }
    // The place must lie inside the image, as it is not checked. In a 60 x 30 image, (59, 29)
    // starts at byte (29 * 60 + 59) * 4 = 7196, the last four of 7200.
    static std::vector<uint8_t> Pixel(const RawImage& image, int32_t x, int32_t y) {
        auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    }

    Testing::TempDirectory dir;
    Platforms::PlatformService platform;
    QuadBatchRenderer* renderer = nullptr;
    // Declared before the input handler, which is built from it.
    NoWidgets widgets;
    SuspendedInputHandler input{widgets};
};

TEST_F(RendererFrameTest, AFrameFilledWithOneColourReadsBackAsThatColour) {
    // Recording begins after SetUp, so the renderer's own set-up calls are not in the count.
    Platforms::Testing::RecordingGl gl;
    renderer->BeginUI();
    Int2Pair size = renderer->ScreenVirtualSize();
    // The sides of the window rounded up to powers of two: 60 to 64 and 30 to 32.
    EXPECT_EQ(size, Int2Pair(64, 32));
    // Starting one pixel outside the screen makes sure that the first row and column are covered.
    renderer->ScreenShapeDrawer().FillRect(Float3Vector(-1, -1, 0), Float3Vector(float(size.X), float(size.Y), 0),
                                           ArgbColor(0xFF3366CCu));
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The interface in one draw, the screen buffer into the window in
    // another (counted after the read-back, which waits for the GL work).
    EXPECT_EQ(gl.CallsTo("glDrawElements").size(), 2u);
    // The window's pixels, not the whole power-of-two buffer behind them.
    ASSERT_EQ(image.Width(), 60);
    // The sizes are asserted because the loop below reads pixel (59, 29), which a smaller image
    // would not have.
    ASSERT_EQ(image.Height(), 30);
    for (auto [x, y] : {std::pair{0, 0}, {59, 29}, {30, 15}})
        EXPECT_EQ(Pixel(image, x, y), (std::vector<uint8_t>{0x33, 0x66, 0xCC, 0xFF})) << x << "," << y;
}

TEST_F(RendererFrameTest, TextFromAFreeTypeFaceLandsOnTheScreen) {
    // Declared before the font that keeps its glyphs in these sheets, so that it is destroyed
    // after it.
    auto sheets = SheetBuilder::CreateWithSize(Sheet::FullColourKind, 256, 1);
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SpriteFont font(platform, file, ReadAllBytes(std::make_unique<FileStream>(file, FileOpenMode::Read)), 16, 13,
                    *sheets, renderer->WindowScale());
    renderer->BeginUI();
    font.DrawText("HH", ArgbColor::White, 2, 0);
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The text is white, so the red channel alone tells how bright a pixel is. Bright pixels count
    // as lit inside the text's box and as beyond outside it; the box ends one pixel past the start
    // at 2 plus the measured width, and at row 20.
    int lit = 0, beyond = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (Pixel(image, x, y)[0] > 128) (x < 2 + font.Measure("HH").X + 1 && y < 20 ? lit : beyond)++;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(beyond, 0);
    // Black everywhere else: the screen buffer's clear colour.
    EXPECT_EQ(Pixel(image, 50, 25), (std::vector<uint8_t>{0, 0, 0, 255}));
}

TEST_F(RendererFrameTest, TheWorldPassIsStretchedUnderTheInterface) {
    // The world buffer gets its size before the world pass that draws into it begins.
    renderer->ResizeWorldBuffer(Int2Pair(64, 32));
    renderer->BeginWorld(Int2Pair(0, 0), Int2Pair(64, 32));
    // The green ends at world x 31 of 64, which is about 29 of the window's 60 pixels. So x 10 is
    // green, while x 40, about 43 in the world, keeps the clear colour.
    renderer->WorldShapeDrawer().FillRect(Float3Vector(-1, -1, 0), Float3Vector(31, 32, 0), ArgbColor(0xFF00FF00u));
    renderer->BeginUI();
    // The interface is not stretched: the red starts at window x 47, so x 55 lies inside it.
    renderer->ScreenShapeDrawer().FillRect(Float3Vector(47, -1, 0), Float3Vector(64, 32, 0), ArgbColor(0xFFFF0000u));
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The world's 64 x 32 fill the window's 60 x 30 pixels; the interface
    // draws in them one to one.
    ASSERT_EQ(image.Width(), 60);
    EXPECT_EQ(Pixel(image, 10, 10), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(image, 40, 10), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(image, 55, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(RendererFrameTest, AScreenPassDrawsItsShaderOverTheWorldInOneDrawOfSixVertices) {
    // Each factor scales one channel: 255 of red becomes about 128, green stays as it is and blue
    // falls to 0.
    Common::ScreenTintEffectConfig config;
    config.TintRed = 0.5f;
    config.TintGreen = 1.0f;
    config.TintBlue = 0.0f;
    config.TintAmbient = 1.0f;
    Common::ScreenTintEffect tint(config);
    renderer->ResizeWorldBuffer(Int2Pair(64, 32));
    renderer->BeginWorld(Int2Pair(0, 0), Int2Pair(64, 32));
    // The two rectangles meet at x 32 and overlap the buffer's outer edges, so the whole world is
    // covered before the tint is drawn.
    renderer->WorldShapeDrawer().FillRect(Float3Vector(-1, -1, 0), Float3Vector(32, 33, 0), ArgbColor(0xFFFF00FFu));
    renderer->WorldShapeDrawer().FillRect(Float3Vector(32, -1, 0), Float3Vector(65, 33, 0), ArgbColor(0xFF00FF00u));
    Platforms::Testing::RecordingGl gl;
    // The tint works on what the world pass has drawn so far, so it comes after the rectangles and
    // before BeginUI.
    tint.Draw();
    renderer->BeginUI();
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The renderer's own quads go out through glDrawElements, so this list holds the tint's call
    // alone. Six vertices are two triangles.
    EXPECT_EQ(gl.CallsTo("glDrawArrays"), std::vector<std::string>{"glDrawArrays(4, 0, 6)"});
    // Magenta halves its red and loses its blue; green stays green.
    auto near = [&](int32_t x, int32_t y, std::vector<int> expected) {
        const std::vector<uint8_t> p = Pixel(image, x, y);
        // Two steps of leeway a channel, since half of 255 is 127.5 and may be rounded either way.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (std::abs(p[i] - expected[i]) > 2) return false;
        return true;
    };
    EXPECT_TRUE(near(10, 10, {128, 0, 0, 255})) << int(Pixel(image, 10, 10)[0]) << " " << int(Pixel(image, 10, 10)[2]);
    EXPECT_TRUE(near(50, 10, {0, 255, 0, 255})) << int(Pixel(image, 50, 10)[1]);
    // Disposed while the renderer is still installed, which TearDown ends.
    tint.Dispose();
}

// A 16 x 16 image: a 4-pixel green frame around a blue centre, cut as a
// panel of 4-pixel corners and edges.
std::string FramedPng() {
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // The frame is columns and rows 0 to 3 and 12 to 15, which leaves an 8 x 8 centre from
            // 4 to 11. The widths 4, 8 and 4 must match the PanelRegion that cuts the image.
            const bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
            uint8_t* p = pixels.data() + (y * 16 + x) * 4;
            p[0] = edge ? 0 : 255; // blue (BGRA)
            p[1] = edge ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    std::vector<uint8_t> bytes = Png::EncodePng(RawImage(std::move(pixels), RawImageFormat::Bgra32, 16, 16));
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(RendererFrameTest, ANinePartPanelKeepsItsFrameAndTilesItsCentre) {
    Testing::TestGraphicsContent content;
    content.files.Set("ui.png", FramedPng());
    content.files.Set("chrome.yaml", "dialog:\n    Image: ui.png\n    PanelRegion: 0, 0, 4, 4, 8, 8, 4, 4\n");
    content.imageFiles = {"chrome.yaml"};
    StaticGraphicsCache::Rebuild(content);
    // Releases the cached images however the test body is left, and before TearDown removes the
    // renderer.
    struct Release {
        ~Release() { StaticGraphicsCache::ReleaseAll(); }
    } release;
    renderer->BeginUI();
    // The panel covers x 10 to 49 and y 2 to 25. Without its 4-pixel frame that leaves x 14 to 45
    // and y 6 to 21, or 32 x 16 pixels: four by two tiles of the 8 x 8 centre.
    Common::DrawPanel("dialog", IntRect(10, 2, 40, 24));
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    const std::vector<uint8_t> green{0, 255, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // Two outermost corners, the left and top edges, and a point inside the far corner.
    for (auto [x, y] : {std::pair{10, 2}, {49, 25}, {11, 14}, {30, 3}, {48, 24}})
        EXPECT_EQ(Pixel(image, x, y), green) << x << "," << y;
    // (14, 6) and (45, 21) are the first and last pixels of the centre, so a frame even one pixel
    // too wide would fail here.
    for (auto [x, y] : {std::pair{14, 6}, {45, 21}, {30, 14}}) EXPECT_EQ(Pixel(image, x, y), blue) << x << "," << y;
    // One pixel outside each of the four sides.
    for (auto [x, y] : {std::pair{9, 14}, {50, 14}, {30, 1}, {30, 26}})
        EXPECT_EQ(Pixel(image, x, y), black) << x << "," << y;
}

TEST_F(RendererFrameTest, ALabelWritesItsTextInsideItsRectangle) {
    auto sheets = SheetBuilder::CreateWithSize(Sheet::FullColourKind, 256, 1);
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SpriteFont font(platform, file, ReadAllBytes(std::make_unique<FileStream>(file, FileOpenMode::Read)), 16, 13,
                    *sheets, renderer->WindowScale());
    // Declared after the font, so it is uninstalled before the font it draws with is destroyed.
    OneFont fonts(font);
    auto label = std::make_shared<Common::TextLabelControl>();
    label->FontName = "Body";
    // Covers x 30 to 57 and y 4 to 25, the limits used for counting below.
    label->Bounds = IntRect(30, 4, 28, 22);
    label->HorizontalAlignment = 1;
    label->TextSource = [] { return std::string("HH"); };
    label->TextColour = ArgbColor::White;
    // Outline and shadow are off so that only the letters themselves are counted.
    label->OutlineText = false;
    label->ShadowText = false;
    renderer->BeginUI();
    label->DrawPassA();
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    int lit = 0, beyond = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (Pixel(image, x, y)[0] > 128) (x >= 30 && x < 58 && y >= 4 && y < 26 ? lit : beyond)++;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(beyond, 0);
}

TEST_F(RendererFrameTest, FreeTextFitsABoxMeasuredInTheRenderersFont) {
    auto sheets = SheetBuilder::CreateWithSize(Sheet::FullColourKind, 256, 1);
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SpriteFont font(platform, file, ReadAllBytes(std::make_unique<FileStream>(file, FileOpenMode::Read)), 16, 13,
                    *sheets, renderer->WindowScale());
    // Fitting works from whatever this callback measures, so the limits and the results below are
    // in the same font.
    const Common::TextMeasure measure = [&](std::string_view text) { return font.Measure(text); };
    const std::string text = "Ore fields by the river are nearly empty; the convoy waits for an escort.";
    // Measured from the text's own first words, so the test does not depend on the font's exact
    // widths.
    const int32_t width = font.Measure("Ore fields by the").X;
    // A height of twice the font's size leaves room for two lines, too few for the whole text.
    const std::string wrapped = Common::TextBoxFitting::WrapTextToLines(text, width, 2 * font.Size(), measure);
    // An assertion, because the next line searches from one past this place. Without a break that
    // sum would wrap round to 0.
    ASSERT_NE(wrapped.find('\n'), std::string::npos) << wrapped;
    EXPECT_EQ(wrapped.find('\n', wrapped.find('\n') + 1), std::string::npos) << wrapped;
    EXPECT_TRUE(wrapped.ends_with(Common::TextBoxFitting::Ellipsis)) << wrapped;
    EXPECT_LE(font.Measure(wrapped).X, width);
    EXPECT_LE(font.Measure(wrapped).Y, 2 * font.Size());
    // The same width now has to hold the cut mark as well, so only "Ore fields by" is sure to
    // remain of the words that fitted it.
    const std::string line = Common::TextBoxFitting::SingleLineTextToWidth(text, width, measure);
    EXPECT_TRUE(line.starts_with("Ore fields by")) << line;
    EXPECT_LE(font.Measure(line).X, width);
}

TEST_F(RendererFrameTest, AMultiLineTooltipHoldsTheTextItDraws) {
    auto sheets = SheetBuilder::CreateWithSize(Sheet::FullColourKind, 256, 1);
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SpriteFont font(platform, file, ReadAllBytes(std::make_unique<FileStream>(file, FileOpenMode::Read)), 16, 13,
                    *sheets, renderer->WindowScale());
    OneFont fonts(font);
    auto tooltip = std::make_shared<ContainerWidget>();
    tooltip->Bounds = IntRect(0, 0, 30, 30);
    auto label = std::make_shared<Common::TextLabelControl>();
    // The logic finds the label and the spacing by these ids, so both must be in the tooltip
    // before it is built.
    label->Id = std::string(Common::MultiLineTooltipLogic::LabelId);
    label->FontName = "Body";
    label->Bounds = IntRect(2, 0, 20, 13);
    label->TextColour = ArgbColor::White;
    label->OutlineText = false;
    label->ShadowText = false;
    tooltip->AddChild(label);
    auto spacing = std::make_shared<ContainerWidget>();
    spacing->Id = std::string(Common::MultiLineTooltipLogic::SpacingId);
    spacing->Bounds = IntRect(0, 1, 0, 13);
    tooltip->AddChild(spacing);
    Common::TooltipHostControl host;
    Common::MultiLineTooltipLogic logic(*tooltip, host, [] { return std::optional<std::string>("HH\nH"); });
    // The callback is called by hand to run the layout that the logic hung on the host. It resizes
    // the tooltip, so the bounds are read only after it.
    host.DrawCallback();
    ASSERT_EQ(tooltip->Children().size(), 2u);
    const int32_t width = font.Measure("HH\nH").X;
    EXPECT_EQ(tooltip->Bounds.Width, 4 + width) << "twice the label's X beside the text";
    // One pixel above from the spacing's Y, two lines of 13 and the same pixel below make 28,
    // which fits the window's 30 rows.
    EXPECT_EQ(tooltip->Bounds.Height, 1 + 13 + 13 + 1);

    renderer->BeginUI();
    // The outer pass is used because the text belongs to a child of the tooltip, not to the
    // tooltip itself.
    tooltip->DrawPassAOuter();
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The first line takes rows 1 to 13, so row 14 starts the second.
    int firstLine = 0, secondLine = 0, beyond = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            if (Pixel(image, x, y)[0] <= 128) continue;
            if (x >= tooltip->Bounds.Width || y >= tooltip->Bounds.Height)
                ++beyond;
            else
                ++(y < 14 ? firstLine : secondLine);
        }
    EXPECT_GT(firstLine, 10);
    // The second line has one letter against two in the first, hence the lower limit.
    EXPECT_GT(secondLine, 5);
    EXPECT_EQ(beyond, 0) << "the drawn text lies inside the tooltip";
}

} // namespace RendererFrameTests
} // namespace Veltor
