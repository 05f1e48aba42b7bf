// The logo load screen drawn for real: an offscreen SDL window with Mesa's
// OpenGL ES, the sheet read from a PNG of the content, the stripe tiled
// across the middle and the logo centred on it, read back from the
// screenshot the renderer writes.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace LoadScreenFrameTests {

// The 1x sheet: the logo's square red, the stripe's tile blue, the gap
// around it green (it must never show). Textures are powers of two.
std::string LogoSheetPng() {
    constexpr int32_t width = 512, height = 256;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            const bool logo = x < 256, stripe = x >= 258 && x < 511;
            p[0] = stripe ? 0xFF : 0; // B, G, R, A
            p[1] = !logo && !stripe ? 0xFF : 0;
            p[2] = logo ? 0xFF : 0;
            p[3] = 0xFF;
        }
    RawImage image(std::move(pixels), RawImageFormat::Bgra32, width, height);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

TEST(LoadScreenFrame, TheLogoSitsCentredOnTheStripeAcrossTheWindow) {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    Platforms::PlatformService platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    settings.WindowWidth = 600;
    settings.WindowHeight = 300;
    settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    QuadBatchRenderer* renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    Testing::TempDirectory dir;
    {
        Testing::MemoryFileSystem files{{"logo.png", LogoSheetPng()}};
        Testing::MemoryFileSystem texts;
        const std::vector<std::string> none;
        Localization::Shared().Initialize("en", none, texts);
        ManualMillisecondClock clock;
        Common::LogoStripeLoadScreen screen;
        screen.SetClock(clock);
        Common::BlankLoadScreen::Settings table;
        table.Set("Image", "logo.png");
        screen.InitWith(&files, nullptr, "test", table);
        screen.Display();
        ASSERT_EQ(renderer->WindowSize(), Int2Pair(600, 300));
        EXPECT_EQ(screen.LogoPosition().X, 172.0f);

        renderer->SaveScreenshot(dir.Path() / "load.png");
        renderer->WaitForScreenshots();
        FileStream file(dir.Path() / "load.png", FileOpenMode::Read);
        RawImage image(file, *ImageDecodeLimits::SheetImages());
        const auto pixel = [&](int32_t x, int32_t y) {
            auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
            return std::vector<uint8_t>(at, at + 4);
        };
        const std::vector<uint8_t> red{0xFF, 0, 0, 0xFF}, blue{0, 0, 0xFF, 0xFF};
        // The stripe from y 22 to 277, the logo from x 172 to 427 on it.
        EXPECT_EQ(pixel(10, 150), blue);
        EXPECT_EQ(pixel(590, 30), blue);
        EXPECT_EQ(pixel(171, 150), blue);
        EXPECT_EQ(pixel(172, 150), red);
        EXPECT_EQ(pixel(427, 270), red);
        EXPECT_EQ(pixel(428, 150), blue);
        EXPECT_NE(pixel(300, 10), blue) << "nothing above the stripe";
        EXPECT_NE(pixel(300, 290), blue) << "nothing below the stripe";
        screen.Dispose();
    }
    QuadBatchRenderer::Uninstall();
    PlatformPaths::ResetForTesting();
}

} // namespace LoadScreenFrameTests
} // namespace Veltor
