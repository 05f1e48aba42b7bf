/*
 * Drives the advanced settings page over a hand-built widget tree and checks what its switches do
 * to the in-memory settings. The fixture points the settings at a file in a temporary directory
 * and builds the page with its scroll area and two switches before any panel is created, because
 * registration hands that page to the panel's setup functions. Registration yields two closures, a
 * restart check and a reset, which the tests call directly. Tests change settings by activating a
 * switch or by writing to a section, then compare the closures' results with the value the run
 * started with.
 */
#include "Veltor.Mods.Common/UI/Settings/AdvancedSettingsPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include "../ButtonTestFixture.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AdvancedSettingsPanelTests {

using LayoutTesting::Child;
using P = AdvancedSettingsPanel;

class AdvancedPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Earlier settings are dropped before InitializeSettings() loads from this test's own
        // path; TearDown drops them again so nothing carries over to the next test.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + settingsFile.string()}));
        UiProcessState::Reset();
        panel->AddChild(page);
        Child<ScrollAreaControl>(*page, P::ScrollAreaId);
        startup = Child<ToggleBoxControl>(*page, P::StartupToggle.first);
        debug = Child<ToggleBoxControl>(*page, P::DebugToggle.first);
    }
    void TearDown() override {
        UiProcessState::Reset();
        ResetSettingsForTesting();
        ButtonTest::TearDown();
    }
    // The callback calls init and reset at once, so both closures are ready when this returns. A
    // second call appends to registered but overwrites restartCheck and resetAction, leaving those
    // of the newest panel.
    std::unique_ptr<P> Register() {
        return std::make_unique<P>(
            [this](const std::string& key, const std::string& label, auto init, auto reset) {
                registered.push_back(key + "/" + label);
                restartCheck = init(*page);
                resetAction = reset(*page);
            },
            "ADVANCED_PANEL", "settings-advanced");
    }

    // Must stay above settingsFile, whose initializer reads it: members are initialized in
    // declaration order.
    Veltor::Testing::TempDirectory temp;
    std::filesystem::path settingsFile = temp / "settings.yaml";
    std::shared_ptr<ContainerWidget> page = std::make_shared<ContainerWidget>();
    std::shared_ptr<ToggleBoxControl> startup, debug;
    std::vector<std::string> registered;
    std::function<bool()> restartCheck;
    std::function<void()> resetAction;
};

TEST_F(AdvancedPanelTest, TurningTheStartupSwitchOnAndOffAgainNeedsNoRestart) {
    auto logic = Register();
    EXPECT_EQ(registered, std::vector<std::string>{"ADVANCED_PANEL/settings-advanced"});
    EXPECT_FALSE(restartCheck());
    startup->Activated();
    EXPECT_TRUE(CurrentSettings().Server.InstallStartupHook);
    EXPECT_TRUE(restartCheck());
    // The check compares values and does not remember that a click happened: false to true differs
    // from the start, and back to false matches it again.
    startup->Activated();
    EXPECT_FALSE(restartCheck());

    debug->Activated();
    EXPECT_TRUE(CurrentSettings().Debug.CheckContentVersion);
    EXPECT_TRUE(debug->CheckedSource());
    EXPECT_FALSE(restartCheck()) << "the debug switch takes effect at once";
}

TEST_F(AdvancedPanelTest, TheStartupValueIsTheOneTheRunStartedWith) {
    // Written before the first Register(), which captures true. The second panel is created while
    // the setting is false yet still compares against true, so a restart is needed.
    CurrentSettings().Server.InstallStartupHook = true;
    auto logic = Register();
    CurrentSettings().Server.InstallStartupHook = false;
    auto again = Register();
    EXPECT_TRUE(P::StartupValue()) << "taken once, at first use";
    EXPECT_TRUE(restartCheck());
}

TEST_F(AdvancedPanelTest, TheResetRestoresEverySwitchButLeavesTheThresholdAndSavesNothing) {
    auto logic = Register();
    ServerSettingsSection& server = CurrentSettings().Server;
    DebugSettings& debugSection = CurrentSettings().Debug;
    server.InstallStartupHook = true;
    // Flags that default to false are moved off their default here, so the reset has to write them
    // back. Expected values come from a fresh DebugSettings, not from literals.
    for (bool* flag : {&debugSection.BotDebug, &debugSection.MonitorLongTicks, &debugSection.CheckUnsyncedRegions,
                       &debugSection.SendSystemInformation, &debugSection.ReplayCommands,
                       &debugSection.CheckContentVersion, &debugSection.PerfText, &debugSection.PerfGraph})
        *flag = true;
    // The threshold and the port share their sections with the switches, so a reset that replaced
    // a whole section would fail here.
    debugSection.LongTickThresholdMs = 7.5f;
    server.Port = 4321;
    resetAction();
    const DebugSettings defaults;
    EXPECT_FALSE(server.InstallStartupHook);
    EXPECT_EQ(debugSection.BotDebug, defaults.BotDebug);
    EXPECT_EQ(debugSection.MonitorLongTicks, defaults.MonitorLongTicks);
    EXPECT_EQ(debugSection.CheckUnsyncedRegions, defaults.CheckUnsyncedRegions);
    EXPECT_EQ(debugSection.SendSystemInformation, defaults.SendSystemInformation);
    EXPECT_EQ(debugSection.ReplayCommands, defaults.ReplayCommands);
    EXPECT_EQ(debugSection.CheckContentVersion, defaults.CheckContentVersion);
    EXPECT_EQ(debugSection.PerfText, defaults.PerfText);
    EXPECT_EQ(debugSection.PerfGraph, defaults.PerfGraph);
    EXPECT_EQ(debugSection.LongTickThresholdMs, 7.5f);
    EXPECT_EQ(server.Port, 4321) << "only the page's switch of the server section";
    // Register() ran while the hook setting was still false, so the reset value equals the start
    // value.
    EXPECT_FALSE(restartCheck());
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
}

} // namespace AdvancedSettingsPanelTests
} // namespace Veltor::Common
