// The main menu's content button, as a player uses it: each shipped package
// leads to the next (the manifests' content shortcuts), the menu comes back
// over the new package's shell map, and the last leads home to the first.

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace Veltor::Testing {
namespace ContentChoiceUiTests {

using Widget = UiDriver::Widget;

std::string RunningPackage(UiDriver& ui) {
    std::string running;
    ui.OnGameThread([&running] {
        if (ContentContext* content = ApplicationCore::Content()) running = content->PackageId();
    });
    return running;
}

// The shown content button once the main menu is up.
std::optional<Widget> ContentButton(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* menu = tree.Find("MAIN_MENU");
    if (menu == nullptr || !menu->Shown) return std::nullopt;
    const Widget* button = menu->Find("CONTENT_BUTTON");
    if (button == nullptr || !button->Shown) return std::nullopt;
    return *button;
}

TEST(ContentChoiceUiTest, TheContentButtonMovesThroughTheShippedPackagesAndBack) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.AlsoInstalled = {"outpost", "frontier"};
    UiDriver ui(options);
    struct Step {
        std::string_view From;
        std::string_view Label;
        std::string_view To;
    };
    const Step steps[] = {{"sample", "Play Veltor outpost", "outpost"},
                          {"outpost", "Play Veltor frontier", "frontier"},
                          {"frontier", "Play Veltor sample", "sample"}};
    for (const Step& step : steps) {
        ASSERT_TRUE(ui.WaitByClock([&ui] { return ContentButton(ui).has_value(); }, std::chrono::seconds(60)))
            << "the main menu of " << step.From << " shows its content button";
        EXPECT_EQ(RunningPackage(ui), step.From);
        const std::optional<Widget> button = ContentButton(ui);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->Text.value_or(""), step.Label);
        EXPECT_FALSE(button->Disabled);
        // Setting the content up stops the frames for a while: the click goes
        // in as SDL events, and the new menu is waited for by the clock.
        ui.ClickAsEvents({button->Bounds.X + button->Bounds.Width / 2, button->Bounds.Y + button->Bounds.Height / 2});
        ASSERT_TRUE(
            ui.WaitByClock([&ui, &step] { return RunningPackage(ui) == step.To && ContentButton(ui).has_value(); },
                           std::chrono::seconds(90)))
            << "the menu of " << step.To << " comes back";
        ui.Frames(3);
        const UiDriver::Frame frame = ui.Capture(std::string("menu-of-") + std::string(step.To));
        EXPECT_GT(WindowChecks::LightPixels(frame, {0, 0, frame.Width, frame.Height}), 100)
            << "the window of " << step.To << " is not black";
    }
    ASSERT_TRUE(ui.Click("QUIT_BUTTON"));
    EXPECT_EQ(ui.WaitForExit(), 0);
}

} // namespace ContentChoiceUiTests
} // namespace Veltor::Testing
