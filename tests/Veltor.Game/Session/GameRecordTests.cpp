#include "Veltor.Game/Session/GameRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace GameRecordTests {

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

TEST(GameRecord, ParticipantsThatPlayAndHaveAClientBecomePlayersFoundByParticipant) {
    SessionInfo session;
    SessionClient human;
    human.Index = 4;
    human.ChoiceText = "north";
    human.PreferredValue = 0x123456;
    human.SlotValueA = 7;
    session.Clients.push_back(human);
    SessionClient bots;
    bots.Index = 5;
    bots.ChoiceText = "Random";
    session.Clients.push_back(bots);

    auto participant = [](int32_t client, std::optional<std::string> bot) {
        GameRecordParticipant p;
        p.Name = bot ? "bot-" + *bot : "Ada";
        p.BotType = std::move(bot);
        p.FactionName = p.FactionId = "north";
        p.ClientIndex = client;
        p.Team = 1;
        p.SpawnPoint = 2;
        return p;
    };
    GameRecordParticipant ada = participant(4, std::nullopt);
    GameRecordParticipant easy = participant(5, "easy");
    easy.SpawnPoint = 0;
    GameRecordParticipant spectator = participant(4, std::nullopt);
    spectator.NonPlaying = true;
    GameRecordParticipant unplayable = participant(4, std::nullopt);
    unplayable.Playable = false;
    GameRecordParticipant stranger = participant(9, std::nullopt);
    const int identities[5] = {};
    GameRecordParticipant* all[] = {&ada, &easy, &spectator, &unplayable, &stranger};
    GameRecord record;
    for (int i = 0; i < 5; ++i) {
        all[i]->Identity = &identities[i];
        record.AddPlayer(all[i], &session);
    }

    ASSERT_EQ(record.Players().size(), 2u);
    const PlayerRecord* first = record.PlayerFor(&identities[0]);
    ASSERT_EQ(first, record.Players()[0].get());
    EXPECT_TRUE(first->IsHuman);
    EXPECT_EQ(first->ClientIndex, 4);
    EXPECT_EQ(first->Colour, 0x123456);
    EXPECT_EQ(first->Handicap, 7);
    EXPECT_FALSE(first->FactionDiffers);
    EXPECT_FALSE(first->SpawnRandom);
    const PlayerRecord* bot = record.PlayerFor(&identities[1]);
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsBot);
    EXPECT_TRUE(bot->FactionDiffers);
    EXPECT_TRUE(bot->SpawnRandom);
    EXPECT_EQ(record.PlayerFor(&identities[2]), nullptr);
    EXPECT_EQ(record.PlayerFor(&identities[4]), nullptr);

    try {
        record.AddPlayer(nullptr, &session);
        FAIL() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "participant");
    }
    try {
        record.AddPlayer(&ada, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "session");
    }
}

TEST(GameRecord, CreatedRecordsTakeTheRunningContentsKeyAsTheirSource) {
    GameRecord::SetSourceProvider([] { return std::optional<StorageKey>(StorageKey("sample", std::string(64, 'c'))); });
    std::unique_ptr<GameRecord> filled = GameRecord::Create(true);
    EXPECT_EQ(filled->SourcePartA, "sample");
    EXPECT_EQ(filled->SourcePartB, std::string(64, 'c'));
    EXPECT_FALSE(GameRecord::Create(false)->SourcePartA);
    GameRecord::SetSourceProvider([] { return std::optional<StorageKey>(StorageKey::Default()); });
    EXPECT_FALSE(GameRecord::Create(true)->SourcePartA);
    GameRecord::SetSourceProvider({});
    EXPECT_FALSE(GameRecord::Create(true)->SourcePartB);
}

} // namespace GameRecordTests
} // namespace Veltor
