/*
 * Checks that window properties can be written and read under X11 and are refused under another
 * SDL video driver. The environment picks the test: SDL_VIDEODRIVER set to x11 skips the first and
 * anything else skips the second, so covering both takes two runs.
 */
#include "Veltor.Platforms.Default/Window/X11WindowProperty.h"

#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace Veltor::Platforms {
namespace X11WindowPropertyTests {

// Asks the variable and not SDL, so the answer is there before SDL is initialised. An unset
// variable counts as another driver.
bool OnX11() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "x11";
}

TEST(X11WindowPropertyTest, AWindowOfAnotherDriverHasNoX11Properties) {
    if (OnX11()) GTEST_SKIP() << "for the offscreen driver";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(X11WindowProperty::Write(window, "_TEST", "UTF8_STRING", "x"));
    EXPECT_EQ(X11WindowProperty::Read(window, "_TEST"), std::nullopt);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(X11WindowPropertyTest, AnX11WindowTellsTheDesktopItsThemeVariant) {
    if (!OnX11()) GTEST_SKIP() << "needs an X server (the xvfb entry runs it)";
    if (PlatformPaths::CurrentPlatform() != PlatformKind::Unix) GTEST_SKIP() << "X11 desktops only";
    // Both variables are set before the window is built, because the property is expected right
    // after construction with no further call.
    setenv(X11WindowProperty::SessionTypeVariable, "x11", 1);
    setenv(X11WindowProperty::ThemeVariantVariable, "dark", 1);
    DeviceWindow window({32, 32}, ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0, {}, nullptr);
    EXPECT_EQ(X11WindowProperty::Read(window.WindowHandle(), X11WindowProperty::ThemeVariantProperty), "dark");
    unsetenv(X11WindowProperty::ThemeVariantVariable);
    unsetenv(X11WindowProperty::SessionTypeVariable);
}

} // namespace X11WindowPropertyTests
} // namespace Veltor::Platforms
