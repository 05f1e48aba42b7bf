/*
 * Passes the placeholders' values as one vector of strings and checks the exact line that reaches
 * the log, its "debug: " prefix included.
 */
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"

#include "Veltor.Game/Settings/DebugSettings.h"

#include "TestSupport/CapturedLog.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace BotDebugLinesTests {

TEST(BotDebugLines, SeveralValuesFillTheFormatInOrderWhileTheSettingIsOn) {
    ::Veltor::Testing::CapturedLog log;
    DebugSettings settings;
    const std::vector<std::string> values = {"Multi2", "yard#7", "3"};
    WriteBotDebugLine(settings, "{} rebuilds {} after {} tries", values);
    EXPECT_TRUE(log.Lines().empty());
    settings.BotDebug = true;
    WriteBotDebugLine(settings, "{} rebuilds {} after {} tries", values);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"debug: Multi2 rebuilds yard#7 after 3 tries"});
    // Four placeholders meet three values. The setting is still on here, so the text is really
    // formatted and fmt's own error reaches the caller.
    EXPECT_THROW(WriteBotDebugLine(settings, "{} {} {} {}", values), fmt::format_error);
}

} // namespace BotDebugLinesTests
} // namespace Veltor::Common
