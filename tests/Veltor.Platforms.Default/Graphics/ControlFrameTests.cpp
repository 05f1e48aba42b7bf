// The controls' drawing helpers over the real platform: a nine-part panel
// from the interface images and a label in a FreeType font, drawn in an
// offscreen window with Mesa's OpenGL ES and read back from a screenshot.

#include "Veltor.Game/Content/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sheet.h"
#include "Veltor.Game/Graphics/SheetBuilder.h"
#include "Veltor.Game/Graphics/SpriteFont.h"
#include "Veltor.Game/Graphics/StaticGraphicsCache.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/FileStream.h"
#include "Veltor.Game/Support/PlatformPaths.h"
#include "Veltor.Game/Support/StreamHelpers.h"
#include "Veltor.Mods.Common/UI/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/LabelFace.h"
#include "Veltor.Mods.Common/UI/LabelFonts.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ControlFrameTests {

// Reports every event as unhandled; these tests only draw, but the input handler needs a root to
// refer to.
class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// Registers itself as the source of label fonts for as long as it lives. The destructor installs
// null, not an earlier source, so two of these must not overlap. Names other than "Body" find
// nothing.
class OneFont final : public Common::LabelFonts {
public:
    explicit OneFont(SpriteFont& font) : face_(font) { Install(this); }
    ~OneFont() override { Install(nullptr); }
    const Common::LabelFace* Find(std::string_view name) const override { return name == "Body" ? &face_ : nullptr; }

private:
    Common::SpriteLabelFace face_;
};

class ControlFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.WindowWidth = 60;
        settings.WindowHeight = 30;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        // Install takes ownership. The plain pointer kept here is valid until TearDown uninstalls
        // the renderer.
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    }
    // Cached graphics and widgets are let go while the renderer is still installed, and the
    // renderer itself goes before the platform member it was built on.
    void TearDown() override {
        StaticGraphicsCache::ReleaseAll();
        WidgetRoot::Instance().Reset();
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }

    RawImage Screenshot() {
        renderer->SaveScreenshot(dir / "frame.png");
        // The screenshot is written in the background, so opening the file without this wait could
        // find it missing or incomplete.
        renderer->WaitForScreenshots();
        FileStream file(dir / "frame.png", FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }
    static std::vector<uint8_t> Pixel(const RawImage& image, int32_t x, int32_t y) {
        // Rows follow each other without padding, four bytes a pixel. In a frame 60 wide, the
        // pixel (10, 2) starts at (2 * 60 + 10) * 4 = 520.
        auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    }

    Testing::TempDirectory dir;
    Platforms::PlatformService platform;
    QuadBatchRenderer* renderer = nullptr;
    NoWidgets widgets;
    // Declared after widgets because it is built from them.
    SuspendedInputHandler input{widgets};
};

// A 16 x 16 image: a 4-pixel green frame around a blue centre, cut as a
// panel of 4-pixel corners and edges.
std::string FramedPng() {
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // Leaves x and y from 4 to 11 for the centre, a blue square of 8 x 8.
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

TEST_F(ControlFrameTest, ANinePartPanelKeepsItsFrameAndTilesItsCentre) {
    Testing::TestGraphicsContent content;
    content.files.Set("ui.png", FramedPng());
    // Along each axis the region is 4 + 8 + 4 = 16 pixels, the whole image.
    content.files.Set("chrome.yaml", "dialog:\n    Image: ui.png\n    PanelRegion: 0, 0, 4, 4, 8, 8, 4, 4\n");
    content.imageFiles = {"chrome.yaml"};
    StaticGraphicsCache::Rebuild(content);
    renderer->BeginUI();
    // Covers x 10 to 49 and y 2 to 25. Without the 4-pixel frame, the centre is x 14 to 45 and y 6
    // to 21, or 32 x 16, which takes four 8-pixel tiles across and two down.
    Common::DrawPanel("dialog", IntRect(10, 2, 40, 24));
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // The decoded screenshot is in red, green, blue, alpha order, unlike the BGRA bytes that went
    // into the panel image.
    const std::vector<uint8_t> green{0, 255, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    for (auto [x, y] : {std::pair{10, 2}, {49, 25}, {11, 14}, {30, 3}, {48, 24}})
        EXPECT_EQ(Pixel(image, x, y), green) << x << "," << y;
    // The first two points are opposite corners of the centre, so a frame one pixel too thick
    // would turn them green.
    for (auto [x, y] : {std::pair{14, 6}, {45, 21}, {30, 14}}) EXPECT_EQ(Pixel(image, x, y), blue) << x << "," << y;
    for (auto [x, y] : {std::pair{9, 14}, {50, 14}, {30, 1}, {30, 26}})
        EXPECT_EQ(Pixel(image, x, y), black) << x << "," << y;
}

TEST_F(ControlFrameTest, ALabelWritesItsTextInsideItsRectangle) {
    // Declared before the font, which draws on it by reference, and so destroyed after it. The
    // same holds for the font and the label source made from it.
    auto sheets = SheetBuilder::CreateWithSize(Sheet::FullColourKind, 256, 1);
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SpriteFont font(platform, file, ReadAllBytes(std::make_unique<FileStream>(file, FileOpenMode::Read)), 16, 13,
                    *sheets, renderer->WindowScale());
    OneFont fonts(font);
    auto label = std::make_shared<Common::TextLabelControl>();
    label->FontName = "Body";
    label->Bounds = IntRect(30, 4, 28, 22);
    label->HorizontalAlignment = 1;
    label->TextSource = [] { return std::string("HH"); };
    label->TextColour = ArgbColor::White;
    // Without outline and shadow only the glyphs themselves are drawn, so the bright pixels
    // counted below are text.
    label->OutlineText = false;
    label->ShadowText = false;
    renderer->BeginUI();
    label->DrawPassA();
    renderer->EndFrame(input);
    RawImage image = Screenshot();
    // Pixels with red above 128 count as text, which leaves out the faint edges of smoothed
    // glyphs. The label spans x 30 to 57 (30 + 28 = 58 is outside) and y 4 to 25. The conditional
    // below picks which of the two counters goes up.
    int lit = 0, beyond = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (Pixel(image, x, y)[0] > 128) (x >= 30 && x < 58 && y >= 4 && y < 26 ? lit : beyond)++;
    // Guards against an empty frame, which would pass the check for stray pixels by itself.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(beyond, 0);
}

} // namespace ControlFrameTests
} // namespace Veltor
