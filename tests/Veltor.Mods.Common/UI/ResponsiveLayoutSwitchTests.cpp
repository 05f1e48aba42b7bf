/*
 * Checks that ResponsiveLayoutSwitch::Use both sets the value and installs the switch that
 * CompactLayoutSwitch::InUse consults.
 */
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ResponsiveLayoutSwitchTests {

class AlwaysOn final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override { return true; }
};

class ResponsiveLayoutSwitchTest : public ::testing::Test {
protected:
    // The installed switch is shared state, so it is removed after each test to let the next one
    // start with none.
    void TearDown() override { CompactLayoutSwitch::Install(nullptr); }
};

TEST_F(ResponsiveLayoutSwitchTest, UseSetsAndInstallsTheSharedSwitch) {
    EXPECT_FALSE(CompactLayoutSwitch::InUse());
    ResponsiveLayoutSwitch::Use(true);
    EXPECT_TRUE(CompactLayoutSwitch::InUse());
    ResponsiveLayoutSwitch::Use(false);
    EXPECT_FALSE(CompactLayoutSwitch::InUse());
}

TEST_F(ResponsiveLayoutSwitchTest, UseReplacesAnotherInstalledSwitch) {
    const AlwaysOn on;
    // Points to a local variable, so it must be replaced before the test body ends.
    CompactLayoutSwitch::Install(&on);
    ResponsiveLayoutSwitch::Use(false);
    EXPECT_FALSE(CompactLayoutSwitch::InUse());
}

} // namespace ResponsiveLayoutSwitchTests
} // namespace Veltor::Common
