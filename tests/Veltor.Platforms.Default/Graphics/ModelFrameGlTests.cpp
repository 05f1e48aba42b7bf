// A frame with a voxel tank drawn for real: an offscreen SDL window with
// Mesa's OpenGL ES, the model drawn into its sprite sheet before the world
// pass and the sprites drawn in it, read back from the renderer's screenshot.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "Veltor.Mods.Tesk/Drawing/Models/ModelFrameWorld.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Veltor::Tesk {
namespace ModelFrameGlTests {

struct ModelFrameGlTest : Testing::ModelFrameWorld {
    void SetUp() override {
        ModelFrameWorld::SetUp();
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.WindowWidth = 128;
        settings.WindowHeight = 96;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        gpu = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(gl, settings));
        // One world pixel to a window pixel.
        shown.target.window = Int2Pair(settings.WindowWidth, settings.WindowHeight);
    }
    RawImage Screenshot() {
        gpu->SaveScreenshot(dir / "frame.png");
        gpu->WaitForScreenshots();
        FileStream file(dir / "frame.png", FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }
    // R, G, B, A.
    static std::array<uint8_t, 4> Pixel(const RawImage& image, int32_t x, int32_t y) {
        const auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return {at[0], at[1], at[2], at[3]};
    }

    Veltor::Testing::TempDirectory dir;
    Platforms::PlatformService gl;
    QuadBatchRenderer* gpu = nullptr;
};

TEST_F(ModelFrameGlTest, TheTankIsDrawnOverTheTerrainWhereItStands) {
    ShowTank();
    ASSERT_NE(dynamic_cast<ModelGlDrawTarget*>(Models().DrawTarget().get()), nullptr);
    // A second frame draws on fresh sheets the same way.
    Frame();
    Frame();
    const RawImage image = Screenshot();
    const std::array<uint8_t, 4> terrain{0, 0, 255, 255};
    // The view's corners keep the terrain: nothing cleared the world buffer
    // after it was drawn.
    for (const auto& [x, y] : {std::pair{1, 1}, {image.Width() - 2, 1}, {1, image.Height() - 2}})
        EXPECT_EQ(Pixel(image, x, y), terrain) << x << ", " << y;
    // Around the tank's place the model shows red, lit.
    const Int2Pair centre =
        renderer->Viewport().WorldToScreenScaled(renderer->ScreenPixelPosition(Testing::FramedTankPlace::At));
    int red = 0;
    for (int32_t y = std::max(0, centre.Y - 24); y < std::min(image.Height(), centre.Y + 24); ++y)
        for (int32_t x = std::max(0, centre.X - 24); x < std::min(image.Width(), centre.X + 24); ++x) {
            const std::array<uint8_t, 4> p = Pixel(image, x, y);
            if (p[0] > 100 && p[1] < 40 && p[2] < 40) ++red;
        }
    EXPECT_GT(red, 4);
}

} // namespace ModelFrameGlTests
} // namespace Veltor::Tesk
