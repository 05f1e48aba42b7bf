#include "Veltor.Platforms.Default/Window/ColourCursor.h"

#include "Veltor.Game/Support/Errors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace Veltor::Platforms {
namespace ColourCursorTests {

// SDL makes colour cursors on a real display only: under the offscreen
// driver they are refused. The X11 case runs under xvfb-run (its own CTest
// entry sets SDL_VIDEODRIVER=x11).
class ColourCursorTest : public ::testing::Test {
protected:
    // Video stays started for the rest of the program: reopening the X
    // display right after closing it fails now and then. A virtual X server
    // on a loaded machine can also refuse the first connections for a
    // moment, so the start is tried a few times.
    static void SetUpTestSuite() {
        for (int attempt = 0; attempt < 20 && !videoStarted_; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
    }
    // Under the offscreen driver nothing stands against stopping it again,
    // and the tests after these find video as they would alone.
    static void TearDownTestSuite() {
        if (videoStarted_ && !OnX11()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted_ = false;
        }
    }
    void SetUp() override { ASSERT_TRUE(videoStarted_) << SDL_GetError(); }
    static inline bool videoStarted_ = false;

    static bool OnX11() {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        return driver != nullptr && std::string_view(driver) == "x11";
    }
};

TEST_F(ColourCursorTest, ACursorIsMadeOnX11AndReleasedOnce) {
    if (!OnX11()) GTEST_SKIP() << "needs an X server (the xvfb entry runs it)";
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
    ColourCursor cursor({16, 16}, pixels, {3, 4});
    ASSERT_NE(cursor.Cursor(), nullptr);
    SDL_SetCursor(cursor.Cursor());
    SDL_SetCursor(SDL_GetDefaultCursor());
    cursor.Dispose();
    EXPECT_EQ(cursor.Cursor(), nullptr);
    cursor.Dispose();
}

TEST_F(ColourCursorTest, ARefusedCursorStillFreesItsSurface) {
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xFF);
    // A hotspot outside the image is refused by SDL on every driver.
    ColourCursor cursor({4, 4}, pixels, {9, 9});
    EXPECT_EQ(cursor.Cursor(), nullptr);
    cursor.Dispose();
    cursor.Dispose();
}

TEST_F(ColourCursorTest, PixelsMustBeExactlyTheImage) {
    std::vector<uint8_t> pixels(4 * 4 * 4 - 1);
    EXPECT_THROW(ColourCursor({4, 4}, pixels, {0, 0}), ArgumentError);
    EXPECT_THROW(ColourCursor({0, 4}, {}, {0, 0}), ArgumentOutOfRangeError);
}

} // namespace ColourCursorTests
} // namespace Veltor::Platforms
