// The match activity of each bot in the console text and the JSON report:
// every kind with its count, in name order, and nothing (text) or an empty
// object (JSON) for a bot that did none.

#include "Veltor.Mods.Common/Tooling/HeadlessMatchReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Veltor::Common {
namespace HeadlessMatchReportTests {

HeadlessMatchResult TwoBots() {
    HeadlessMatchResult result;
    result.MapTitle = "Duel";
    result.MapUid = "uid";
    result.Ticks = 1500;
    result.TickMs = 40;
    result.OutcomeTick = 1490;
    for (int i = 1; i <= 2; ++i) {
        BotMatchCounters bot;
        bot.Name = "Bot " + std::to_string(i);
        bot.Slot = "Multi" + std::to_string(i - 1);
        bot.Faction = i == 1 ? "vanguard" : "syndicate";
        bot.BotType = "skirmish";
        bot.Outcome = i;
        result.Bots.push_back(bot);
    }
    result.Bots[0].Activity = {{"unload", 3}, {"port fire", 12}, {"launch", 1}};
    return result;
}

TEST(HeadlessMatchReport, TheTextListsEachBotsActivityUnderItsCountersOnlyWhenThereIsSome) {
    const std::string text = HeadlessMatchReport::Text(TwoBots(), 0.5);
    EXPECT_NE(text.find("Bot 1: won; slot Multi0, faction vanguard, bot type skirmish\n"
                        "  commands 0, structures 0, units 0, resources 0, damage 0\n"
                        "  activity: launch 1, port fire 12, unload 3\n"
                        "Bot 2: lost;"),
              std::string::npos)
        << text;
    // The second bot did nothing of the kind: no activity line at all.
    EXPECT_EQ(text.find("activity", text.find("Bot 2:")), std::string::npos) << text;
}

TEST(HeadlessMatchReport, TheJsonGivesEachBotItsActivityAsAnObjectOfCounts) {
    const nlohmann::json report = nlohmann::json::parse(HeadlessMatchReport::Json(TwoBots(), 0.5));
    ASSERT_EQ(report["bots"].size(), 2u);
    EXPECT_EQ(report["bots"][0]["activity"], nlohmann::json({{"launch", 1}, {"port fire", 12}, {"unload", 3}}));
    EXPECT_TRUE(report["bots"][1]["activity"].is_object());
    EXPECT_TRUE(report["bots"][1]["activity"].empty());
    EXPECT_EQ(report["matchMilliseconds"], 60000);
    EXPECT_EQ(report["ended"], "every bot decided");
}

} // namespace HeadlessMatchReportTests
} // namespace Veltor::Common
