/*
 * Makes the same call with the setting off and then on, reading the captured log after each, so
 * the flag alone decides whether a line is written.
 */
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"

#include "Veltor.Game/Settings/DebugSettings.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace BotDebugLineTests {

TEST(BotDebugLineTest, WritesOnlyWhileTheSettingIsOn) {
    ::Veltor::Testing::CapturedLog log;
    DebugSettings settings;
    WriteBotDebugLine(settings, "attacking {}", "tank#4");
    EXPECT_TRUE(log.Lines().empty());
    settings.BotDebug = true;
    WriteBotDebugLine(settings, "attacking {}", "tank#4");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("attacking tank#4"), std::string::npos);
}

} // namespace BotDebugLineTests
} // namespace Veltor::Common
