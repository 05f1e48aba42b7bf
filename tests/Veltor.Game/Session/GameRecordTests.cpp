#include "Veltor.Game/Session/GameRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace {

std::shared_ptr<PlayerRecord> Player(std::string name, std::optional<std::string> botType) {
    auto p = std::make_shared<PlayerRecord>();
    p->Name = std::move(name);
    p->IsBot = botType.has_value();
    p->IsHuman = !p->IsBot;
    p->BotType = std::move(botType);
    p->FactionId = "north";
    p->Team = 2;
    return p;
}

GameRecord ThreePlayers() {
    GameRecord record;
    record.ContentId = "sample";
    record.ContentVersion = "1.2";
    record.MapId = "abc123";
    record.MapName = "Twin Rivers";
    record.StartTime = std::chrono::sys_seconds(std::chrono::seconds(1700000000));
    record.EndTime = record.StartTime + std::chrono::seconds(95);
    record.AddPlayer(Player("Ada", std::nullopt));
    record.AddPlayer(Player("bot-easy", "easy"));
    record.AddPlayer(Player("bot-easy", "easy"));
    return record;
}

TEST(GameRecord, ThreePlayersWriteFourEntriesThatLoadBack) {
    const GameRecord record = ThreePlayers();
    const std::string text = record.ToText();
    const std::vector<TextEntry> entries = ParseTextString(text, "t", true);
    ASSERT_EQ(entries.size(), 4u) << text;
    EXPECT_EQ(entries[0].Key(), GameRecord::RecordKey);
    EXPECT_EQ(entries[3].Key(), "Player@2");
    EXPECT_EQ(text.find("SourcePart"), std::string::npos) << text;

    const std::unique_ptr<GameRecord> loaded = GameRecord::FromText(text);
    EXPECT_EQ(loaded->MapName, "Twin Rivers");
    EXPECT_EQ(loaded->StartTime, record.StartTime);
    EXPECT_EQ(loaded->Duration(), std::chrono::seconds(95));
    EXPECT_FALSE(loaded->SourcePartA);
    ASSERT_EQ(loaded->Players().size(), 3u);
    EXPECT_EQ(loaded->Players()[1]->BotType, "easy");
    EXPECT_EQ(loaded->Players()[0]->Team, 2);
    EXPECT_TRUE(loaded->IsSingleHuman());
    EXPECT_EQ(loaded->ToText(), text);
}

TEST(GameRecord, BotsOfOneTypeAreNumberedInListOrder) {
    GameRecord record = ThreePlayers();
    record.AddPlayer(Player("bot-hard", "hard"));
    Testing::MemoryFileSystem translations(
        {{"bots.ftl", "bot-numbered-name = { $name } { $number }\nbot-easy = Easy\nbot-hard = Hard\n"}});
    const std::vector<std::string> files = {"bots.ftl"};
    Localization::Shared().Initialize("en", files, translations);
    EXPECT_EQ(record.DisplayName(*record.Players()[0]), "Ada");
    EXPECT_EQ(record.DisplayName(*record.Players()[1]), "Easy 1");
    EXPECT_EQ(record.DisplayName(*record.Players()[2]), "Easy 2");
    EXPECT_EQ(record.DisplayName(*record.Players()[3]), "Hard 1");
}

TEST(GameRecord, DurationIsZeroUnlessTheEndIsLater) {
    GameRecord record;
    record.StartTime = std::chrono::sys_seconds(std::chrono::seconds(100));
    record.EndTime = record.StartTime;
    EXPECT_EQ(record.Duration(), std::chrono::seconds(0));
    record.EndTime = record.StartTime - std::chrono::seconds(5);
    EXPECT_EQ(record.Duration(), std::chrono::seconds(0));
}

TEST(GameRecord, SourcePartsAndUnknownKeys) {
    GameRecord record = ThreePlayers();
    record.SourcePartA = "repo";
    record.SourcePartB = "main";
    const std::unique_ptr<GameRecord> loaded = GameRecord::FromText(record.ToText() + "Other: x\n@1: y\n");
    EXPECT_EQ(loaded->SourcePartA, "repo");
    EXPECT_EQ(loaded->SourcePartB, "main");
    EXPECT_EQ(loaded->Players().size(), 3u);
    EXPECT_THROW(GameRecord::FromText("Match:\n\tStartTime: not a time\n"), Error);
}

} // namespace
} // namespace Veltor
