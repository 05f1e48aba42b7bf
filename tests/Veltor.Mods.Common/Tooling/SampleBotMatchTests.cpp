#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Veltor::Common {
namespace {

// The sample package's own match on "Duel": both computer players place
// their base and their haulers bring ore to the refinery and go back for more.
TEST(SampleBotMatch, BothBotsPlaceTheirBaseAndTheirHaulersDeliverMoreThanOneLoad) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    settings.GameSeed = 7;
    settings.TickLimit = 3000;
    const HeadlessMatchResult result = HeadlessMatchRunner(settings).Run();
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(result.Bots.size(), 2u);
    for (const BotMatchCounters& bot : result.Bots) {
        EXPECT_GE(bot.StructuresPlaced, 3) << bot.Slot;
        // One hauler's load is 20 ore at 25 each: several trips, not a first
        // unload that never ends.
        EXPECT_GT(bot.ResourcesDelivered, 4 * 20 * 25) << bot.Slot;
    }
}

} // namespace
} // namespace Veltor::Common
