#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Veltor::iOS {
namespace {

TEST(ShellOptionsTest, TheShellKeepsItsOwnWordsAndPassesTheRest) {
    ShellOptions options = ShellOptions::Parse(
        {"RetailSetup=off", "RunSeconds=2", "Mod=sample", "Bundle=/b", "Documents=/d", "loose", "RetailFolder=/r"});
    EXPECT_FALSE(options.RetailSetup);
    EXPECT_EQ(options.RunSeconds, 2);
    EXPECT_EQ(options.Bundle, "/b");
    EXPECT_EQ(options.Documents, "/d");
    EXPECT_EQ(options.RetailFolder, "/r");
    EXPECT_EQ(options.EngineArguments, std::vector<std::string>{"Mod=sample"});
    EXPECT_TRUE(ShellOptions::Parse({}).RetailSetup);
    EXPECT_FALSE(ShellOptions::Parse({}).RunSeconds.has_value());
}

TEST(ShellOptionsTest, BadShellWordsAreRefused) {
    for (const char* word : {"RunSeconds=-1", "RunSeconds=ten", "RunSeconds=", "RetailSetup=maybe"})
        EXPECT_THROW(ShellOptions::Parse({word}), ArgumentError) << word;
}

TEST(AppShellTest, WithoutADisplayTheDriversAreOffscreenUnlessSet) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(AppShell::PrepareDrivers());
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "disk");
    setenv("DISPLAY", ":9", 1);
    EXPECT_TRUE(AppShell::PrepareDrivers());
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
} // namespace Veltor::iOS
