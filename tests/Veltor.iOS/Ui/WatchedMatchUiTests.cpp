// A watched bot match in the window, driven as a person would: once the
// match has ended a banner says who won, and the run goes on until a key
// is pressed or the window is closed.

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace WatchedMatchUiTests {

using Widget = UiDriver::Widget;

// The driver's program is the watched match of these words (and the
// content the driver lays out).
UiDriver::Options WatchedMatch(std::vector<std::string> words) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    words.insert(words.begin(),
                 {"BotMatch=local", "Watch=on", "Content=" + (options.OutputFolder / "bundle" / "sample").string()});
    options.Program = [words](iOS::ShellOptions shell) {
        return iOS::WatchedMatchLaunch::Run(iOS::WatchedMatchLaunch::Parse(words), std::move(shell));
    };
    return options;
}

// The first shown text in the tree that holds the part.
std::optional<std::string> ShownTextWith(const Widget& widget, std::string_view part) {
    if (!widget.Shown) return std::nullopt;
    if (widget.Text && widget.Text->find(part) != std::string::npos) return widget.Text;
    for (const Widget& child : widget.Children)
        if (std::optional<std::string> text = ShownTextWith(child, part)) return text;
    return std::nullopt;
}

// Plays the short match to its end and checks that the banner stays and the
// program waits; the banner's text.
std::optional<std::string> PlayToTheBanner(UiDriver& ui) {
    std::optional<std::string> banner;
    for (int32_t frame = 0; frame < 600 && ui.Running() && !banner; ++frame) {
        banner = ShownTextWith(ui.Tree(), "Press a key");
        if (!banner) ui.Frames(1);
    }
    if (!banner) {
        ADD_FAILURE() << "no banner at the match's end";
        ui.SaveFrame("no-banner");
        return banner;
    }
    ui.Frames(40);
    EXPECT_TRUE(ui.Running()) << "the ended match waits";
    EXPECT_EQ(ShownTextWith(ui.Tree(), "Press a key"), banner);
    return banner;
}

TEST(WatchedMatchUiTest, TheEndedMatchSaysHowItEndedUntilAKeyIsPressed) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7"}));
    const std::optional<std::string> banner = PlayToTheBanner(ui);
    ASSERT_TRUE(banner.has_value());
    EXPECT_NE(banner->find("Nobody won: the tick limit was reached."), std::string::npos) << *banner;
    ui.Key(SDLK_SPACE);
    EXPECT_EQ(ui.WaitForExit(), 0);
}

TEST(WatchedMatchUiTest, TheEndedMatchWaitsForTheWindowToClose) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7"}));
    ASSERT_TRUE(PlayToTheBanner(ui).has_value());
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

TEST(WatchedMatchUiTest, WithoutWaitingTheRunEndsWithTheMatch) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7", "WaitAtEnd=off"}));
    EXPECT_EQ(ui.WaitForExit(600), 0);
}

} // namespace WatchedMatchUiTests
} // namespace Veltor::Testing
