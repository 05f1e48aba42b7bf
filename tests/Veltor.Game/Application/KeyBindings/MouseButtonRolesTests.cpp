/*
 * Checks that the primary and secondary mouse buttons are worked out from the current settings at
 * each call, first without settings, then from a launch argument, then after a change at run time.
 */
#include "Veltor.Game/Application/KeyBindings/MouseButtonRoles.h"

#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MouseButtonRolesTests {

TEST(MouseButtonRolesTest, TheButtonsFollowTheSettingAtEveryCall) {
    // Settings are global, so any left by an earlier test must go before the defaults can be seen.
    ResetSettingsForTesting();
    // Before the settings exist: the defaults (not swapped).
    EXPECT_EQ(PrimaryMouseButton(), PointerButtons::Right);
    EXPECT_EQ(SecondaryMouseButton(), PointerButtons::Left);

    Testing::TempSupportDirectory support;
    UserSettings& settings = InitializeSettings(LaunchArguments({"Game.SwapMouseButtons=true"}));
    EXPECT_EQ(PrimaryMouseButton(), PointerButtons::Left);
    EXPECT_EQ(SecondaryMouseButton(), PointerButtons::Right);

    // The reference is to the live settings, so the next call sees the change without a new start.
    settings.Game.SwapMouseButtons = false;
    EXPECT_EQ(PrimaryMouseButton(), PointerButtons::Right);
    EXPECT_EQ(SecondaryMouseButton(), PointerButtons::Left);
    ResetSettingsForTesting();
}

} // namespace MouseButtonRolesTests
} // namespace Veltor
