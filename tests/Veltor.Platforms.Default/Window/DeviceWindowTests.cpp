/*
 * Opens real SDL windows and checks sizes, scales, GL profiles, cursors, input threading and
 * cleanup. Most tests use `BareWindow`, which has no graphics context, and the drawing tests go
 * through `PlatformService` to get one. Windows start and stop SDL video, which is shared by the
 * process, so several tests also check that a closed or failed window stops video and nothing
 * else. Some expectations depend on the driver named in SDL_VIDEODRIVER.
 */
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Sound/AudioOutputEngine.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace Veltor::Platforms {
namespace DeviceWindowTests {

// Windows without a graphics context, for what needs no GL.
std::unique_ptr<DeviceWindow> BareWindow(Int2Pair size, float scale = 1.0f, int32_t display = 0) {
    // The 0 after the display asks for no particular GL profile, so the window picks one itself.
    // The null at the end means that no graphics context is made.
    return std::make_unique<DeviceWindow>(size, ScreenMode::Windowed, scale, 8192, 12288, display, 0,
                                          DeviceWindowSettings{}, nullptr);
}

// Ignores all input, for tests that only care whether pumping is allowed.
class NullSink : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput&) override {}
};

TEST(DeviceWindowTest, AnEsWindowDrawsThroughAnEs3Context) {
    PlatformService platform;
    std::unique_ptr<WindowApi> window =
        platform.CreateWindow({64, 48}, ScreenMode::Windowed, 1.0f, 8192, 12288, 0, DeviceWindow::ProfileEs3);
    EXPECT_EQ(window->GlApi(), DeviceWindow::ProfileEs3);
    EXPECT_NE(window->GraphicsContext().GlVersionText().find("OpenGL ES 3"), std::string::npos);
    EXPECT_EQ(window->PointSize(), Int2Pair(64, 48));
    EXPECT_EQ(window->DrawableSize(), Int2Pair(64, 48));
    EXPECT_EQ(window->PixelsPerPoint(), 1.0f);
    window->Dispose();
    window->Dispose(); // the second call does nothing
}

TEST(DeviceWindowTest, TheDrawableCopiesIntoATextureWithItsAlpha) {
    PlatformService platform;
    std::unique_ptr<WindowApi> window =
        platform.CreateWindow({16, 16}, ScreenMode::Windowed, 1.0f, 8192, 12288, 0, DeviceWindow::ProfileEs3);
    GraphicsApi& gl = window->GraphicsContext();
    gl.Clear(); // opaque black
    std::shared_ptr<TextureApi> texture = gl.CreateTexture();
    texture->SetEmpty(4, 4);
    texture->CopyFromReadBuffer({0, 0, 4, 4});
    std::vector<uint8_t> pixels = texture->GetData();
    // 4 x 4 texels of 4 bytes each. The alpha of 255 shows that the copy took the alpha of the
    // clear along with the colours.
    ASSERT_EQ(pixels.size(), 64u);
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)), (std::vector<uint8_t>{0, 0, 0, 255}));
    texture->Dispose();
    window->Dispose();
}

TEST(DeviceWindowTest, AProfileTheSystemLacksTakesTheFirstThatPassed) {
    auto window = BareWindow({32, 32});
    std::vector<int32_t> usable = window->UsableGlApis();
    ASSERT_FALSE(usable.empty());
    EXPECT_TRUE(std::is_sorted(usable.begin(), usable.end()));
    EXPECT_NE(std::find(usable.begin(), usable.end(), DeviceWindow::ProfileEs3), usable.end());
    // The list is sorted, so the first entry is the usable profile with the lowest number.
    EXPECT_EQ(window->GlApi(), usable.front());
}

TEST(DeviceWindowTest, SizesFollowSdlAndTheUserScale) {
    auto window = BareWindow({200, 100}, 1.25f);
    EXPECT_EQ(window->PointSize(), Int2Pair(200, 100));
    // Logical size is the point size divided by the user scale: 200 / 1.25 = 160 and 100 / 1.25 =
    // 80.
    EXPECT_EQ(window->LogicalSize(), Int2Pair(160, 80));
    EXPECT_FLOAT_EQ(window->PixelsPerUnit(), 1.25f);
}

TEST(DeviceWindowTest, NoSizeTakesTheDesktopSizeAndADisplayOutOfRangeIsTheFirst) {
    // Display 5 stands for an index past the last one. That and the negative index below both end
    // up at display 0.
    auto window = BareWindow({0, 0}, 1.0f, 5);
    EXPECT_GT(window->PointSize().X, 1);
    EXPECT_GT(window->PointSize().Y, 1);
    EXPECT_EQ(window->DisplayIndex(), 0);
    auto negative = BareWindow({16, 16}, 1.0f, -1);
    EXPECT_EQ(negative->DisplayIndex(), 0);
}

TEST(DeviceWindowTest, ANewUserScaleIsAnnouncedWithTheOldAndNewWindowScales) {
    auto window = BareWindow({64, 64});
    std::vector<std::array<float, 4>> calls;
    EventHandlerId id =
        window->AddScaleChanged([&](float oldNative, float oldWindow, float newNative, float newWindow) {
            calls.push_back({oldNative, oldWindow, newNative, newWindow});
        });
    window->SetUserScale(1.5f);
    ASSERT_EQ(calls.size(), 1u);
    // The native scale stays at 1 and the window scale goes from 1 to 1.5, as the user scale is
    // multiplied into the latter only.
    EXPECT_EQ(calls[0], (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.5f}));
    // 64 / 1.5 is 42.67, and the fraction is cut off rather than rounded.
    EXPECT_EQ(window->LogicalSize(), Int2Pair(42, 42));

    EXPECT_TRUE(window->RemoveScaleChanged(id));
    // The handler was removed by its id, so this second change must not add a call.
    window->SetUserScale(2.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(DeviceWindowTest, AMobileWindowMeasuresItsSizesFromTheDisplay) {
    // A display of 1366 x 1024 points and 2732 x 2048 pixels.
    DeviceWindowSettings settings;
    // These two functions stand in for SDL's own size queries, so the test can have a dense
    // display on any machine.
    settings.QueryWindowSize = [](SDL_Window*) { return Int2Pair(1366, 1024); };
    settings.QueryDrawableSize = [](SDL_Window*) { return Int2Pair(2732, 2048); };
    DeviceWindow scaled({0, 0}, ScreenMode::DesktopFullscreen, 1.25f, 8192, 12288, 0, 0, settings, nullptr);
    EXPECT_TRUE(scaled.IsMobileBuild());
    EXPECT_FLOAT_EQ(scaled.PixelsPerPoint(), 2.0f);
    // 2732 / 1366 gives 2 pixels per point, and the user scale of 1.25 makes that 2.5 pixels per
    // unit. The logical size follows from it: 2732 / 2.5 = 1092.8 and 2048 / 2.5 = 819.2, both cut
    // to whole numbers.
    EXPECT_FLOAT_EQ(scaled.PixelsPerUnit(), 2.5f);
    EXPECT_EQ(scaled.LogicalSize(), Int2Pair(1092, 819));
    scaled.Dispose();

    DeviceWindow window({0, 0}, ScreenMode::DesktopFullscreen, 1.0f, 8192, 12288, 0, 0, settings, nullptr);
    std::vector<std::array<float, 4>> calls;
    window.AddScaleChanged([&](float oldNative, float oldWindow, float newNative, float newWindow) {
        calls.push_back({oldNative, oldWindow, newNative, newWindow});
    });
    window.SetUserScale(1.5f);
    ASSERT_EQ(calls.size(), 1u);
    // With a native scale of 2, a user scale of 1.5 moves the window scale from 2 to 3.
    EXPECT_EQ(calls[0], (std::array<float, 4>{2.0f, 2.0f, 2.0f, 3.0f}));
}

TEST(DeviceWindowTest, InputBelongsToTheCreatingThread) {
    auto window = BareWindow({16, 16});
    NullSink sink;
    window->PumpInput(sink);
    bool refused = false;
    // The error has to be caught inside the thread, because an exception that leaves a thread
    // function ends the program. `refused` is read only after the join, so the two threads never
    // touch it at once.
    std::thread other([&] {
        try {
            window->PumpInput(sink);
        } catch (const InvalidOperationError&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

TEST(DeviceWindowTest, WithoutAGraphicsContextTheGetterRaises) {
    auto window = BareWindow({16, 16});
    EXPECT_THROW(window->GraphicsContext(), InvalidOperationError);
}

TEST(DeviceWindowTest, AFailingGraphicsContextLeavesNoWindowBehind) {
    // The factory runs when the SDL window already exists. Its exception leaves the constructor,
    // and C++ runs no destructor for an object that was never completed, so the constructor has to
    // release the window and SDL video itself.
    auto failing = [](DeviceWindow& window, int32_t, int32_t) -> std::unique_ptr<GraphicsApi> {
        EXPECT_NE(window.WindowHandle(), nullptr);
        throw InvalidOperationError("no context today");
    };
    EXPECT_THROW(DeviceWindow({16, 16}, ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0, {}, failing),
                 InvalidOperationError);
    // SDL video was stopped again: a new window starts it afresh.
    EXPECT_NO_THROW(BareWindow({16, 16}));
}

TEST(DeviceWindowTest, DoublePixelsMakesEachPixelATwoByTwoBlock) {
    // 2 x 1 pixels: A then B.
    std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each row is widened and then repeated, so the result is the same 16-byte row twice: A A B B.
    std::vector<uint8_t> doubled = DeviceWindow::DoublePixels(pixels, {2, 1});
    std::vector<uint8_t> row = {1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8};
    std::vector<uint8_t> expected = row;
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(doubled, expected);
    // An image of 3 x 1 needs 12 bytes and only 8 are given.
    EXPECT_THROW(DeviceWindow::DoublePixels(pixels, {3, 1}), ArgumentError);
}

TEST(DeviceWindowTest, ACursorTheVideoDriverRefusesIsNone) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::string_view(driver) != "offscreen") GTEST_SKIP() << "needs the offscreen driver";
    auto window = BareWindow({16, 16});
    std::vector<uint8_t> pixels(8 * 8 * 4, 0xFF);
    // A refused cursor comes back as null and not as an exception, so callers have to be ready for
    // null.
    EXPECT_EQ(window->MakeCursor(pixels, {8, 8}, {0, 0}, true), nullptr);
    window->ShowCursor(nullptr); // falls back to the engine's own cursor
}

} // namespace DeviceWindowTests
} // namespace Veltor::Platforms

namespace Veltor::Platforms {
namespace DeviceWindowTests {

TEST(DeviceWindowVideoTest, WithoutAnyGlProfileTheWindowRaises) {
    // The dummy video driver has no GL at all.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_THROW(BareWindow({32, 32}), InvalidOperationError);
    // Put back before the next check, so that later tests start video under the offscreen driver
    // again.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The constructor had started video before it found no profile, and it has to stop it on the
    // way out.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO, 0u);
}

TEST(DeviceWindowVideoTest, ClosingAWindowLeavesTheSoundPlaying) {
    AudioOutputEngine sound;
    auto window = BareWindow({32, 32});
    window->Dispose();
    // Audio and video are separate SDL subsystems. Closing a window may stop video only, since
    // shutting down all of SDL would silence the engine.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO, 0u);
    const int64_t mixed = sound.BuffersMixed();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for at least three further buffers: from a count of 10 it goes on until 13. This shows
    // that the mixer is really running and not just still marked as started.
    while (sound.BuffersMixed() <= mixed + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(sound.BuffersMixed(), mixed + 2);
}

} // namespace DeviceWindowTests
} // namespace Veltor::Platforms
