// The cursor manager over the real platform window: where the platform makes
// no colour cursor (the offscreen driver), or the pointer is locked, the
// cursor is drawn into the frame at the pointer.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/Widgets/RecordingWidgetRoot.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace CursorWindowTests {

// Every index is opaque red.
class RedPalette final : public PaletteView {
public:
    uint32_t ColourAt(int32_t) const override { return 0xFFFF0000u; }
    void CopyTo(std::span<uint8_t> destination, int32_t offset) const override {
        for (int32_t i = 0; i < ColourCount; ++i) {
            std::size_t at = static_cast<std::size_t>(offset + i * 4);
            destination[at] = 0;
            destination[at + 1] = 0;
            destination[at + 2] = 0xFF;
            destination[at + 3] = 0xFF;
        }
    }
};

TEST(CursorWindowTest, ACursorThePlatformDoesNotDrawIsDrawnIntoTheFrame) {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    Platforms::PlatformService platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    settings.WindowWidth = 60;
    settings.WindowHeight = 30;
    settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    QuadBatchRenderer* renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));

    Testing::TestGraphicsContent content;
    RedPalette red;
    content.files.Set("pointer.frames", "frames\n8 8 0\n");
    content.files.Set("cursors.yaml", "Cursors:\n    pointer.frames: red\n        default:\n");
    content.cursorFiles = {"cursors.yaml"};
    content.palettes["red"] = &red;
    CursorSet cursors(content);
    CursorManager manager(cursors, 64, settings, &renderer->Window());
    manager.SetCursor("default");
    // The offscreen driver makes no colour cursors; a platform that does
    // shows its own until the pointer is locked.
    if (manager.ShownHardwareCursor() != nullptr) manager.Lock({20, 10});

    Testing::RecordingWidgetRoot widgets;
    SuspendedInputHandler input{widgets};
    renderer->BeginUI();
    manager.Render(*renderer, {20, 10});
    renderer->EndFrame(input);
    Testing::TempDirectory dir;
    renderer->SaveScreenshot(dir / "frame.png");
    renderer->WaitForScreenshots();
    FileStream file(dir / "frame.png", FileOpenMode::Read);
    RawImage image(file, *ImageDecodeLimits::SheetImages());

    // Red (R, G, B, A) only within the cursor's reach of the pointer.
    int32_t inside = 0, outside = 0;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) {
            auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
            if (at[0] < 200 || at[1] > 40) continue;
            (x >= 12 && x < 28 && y >= 2 && y < 18 ? inside : outside) += 1;
        }
    EXPECT_GE(inside, 32);
    EXPECT_EQ(outside, 0);
    manager.Dispose();
    QuadBatchRenderer::Uninstall();
    PlatformPaths::ResetForTesting();
}

} // namespace CursorWindowTests
} // namespace Veltor
