// What the world writes into its match record: the players once the load
// completes (handed to the match's recording), a leaving client's frame,
// the players' outcomes (handed to the recording too), the end frame.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace MatchRecordWorldTests {

// A human on client 0 and a bot on client 1.
class HumanAndBot : public Object, public ParticipantCreator {
public:
    // Runs during world construction. Both participants share faction and spawn point, as the
    // record tests tell them apart by client and bot type.
    void CreateParticipants(SimulationWorld& world, MtRandom&) override {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        ParticipantSetup human;
        human.InternalName = "Multi0";
        human.DisplayName = "Ada";
        human.FactionName = "north";
        human.SpawnPoint = 1;
        all.push_back(std::make_unique<ParticipantObject>(world, human));
        // Starts as a copy of the human, so only the fields set below differ. The client index has
        // to be among them, or both would belong to the same client and a leaving client could not
        // be told from the other.
        ParticipantSetup bot = human;
        bot.InternalName = "Multi1";
        bot.DisplayName = "Easy";
        bot.BotType = "easy";
        bot.ClientIndex = 1;
        all.push_back(std::make_unique<ParticipantObject>(world, bot));
        // The human is first in the list and is passed on as a raw pointer, read before the vector
        // is moved from.
        ParticipantObject* first = all[0].get();
        world.SetParticipants(std::move(all), first);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HumanAndBot>("HumanAndBot").Interface<ParticipantCreator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Command manager that does no networking: it returns fixed answers, lets the test set session and
// frame, and keeps what the world hands to the recording.
class RecordingManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 1; }
    int32_t NetworkFrame() const override { return frame; }
    int32_t CatchUpTargetFrame() const override { return -1; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    const SessionInfo* Session() const override { return &session; }
    // Appends instead of overwriting, so a test can check how often the world reported as well as
    // what it said.
    void SetRecordingMetadata(const std::string& infoText) override { metadata.push_back(infoText); }
    void SetRecordingOutcomes(const std::vector<int32_t>& codes) override { outcomes.push_back(codes); }

    SessionInfo session;
    int32_t frame = 0;
    std::vector<std::string> metadata;
    std::vector<std::vector<int32_t>> outcomes;
};

TEST(MatchRecordWorld, TheMatchRecordFollowsTheMatch) {
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs(
                           "world", {std::make_shared<Testing::FactoryConfig>(Testing::Makes<HumanAndBot>())}));
    table.Set("player", EntityDescriptor::FromConfigs("player", {std::make_shared<VisibilityLayerConfig>()}));
    ReadOnlyLookup lookup(table);
    Testing::DescriptorMapContent content(lookup);
    // Declared before the world, which is given its address, and therefore destroyed after it.
    RecordingManager manager;
    // Session clients 0 and 1 match the client indices of the two participants. They are filled in
    // before the world is built.
    for (int32_t index : {0, 1}) {
        SessionClient client;
        client.Index = index;
        client.ChoiceText = "north";
        manager.session.Clients.push_back(client);
    }
    // Arbitrary values that should turn up unchanged in the record's SessionValues.
    manager.session.IntegerSet = {3, 5};
    SimulationWorld world(Testing::LoadTestMap(content, 8, 8, "0,0,8,8"), &manager, WorldKind::Match);
    // The participants exist by now, but the record lists no players until the load is complete.
    EXPECT_TRUE(world.MatchRecord().Players().empty());

    world.LoadComplete();
    // A reference, not a copy, so the checks below see what the world writes later on.
    const GameRecord& record = world.MatchRecord();
    ASSERT_EQ(record.Players().size(), 2u);
    EXPECT_EQ(record.Players()[1]->BotType, "easy");
    EXPECT_EQ(record.SessionValues, (std::set<int32_t>{3, 5}));
    EXPECT_NE(record.StartTime.time_since_epoch().count(), 0);
    // The recording gets the metadata exactly once, as text that can be parsed back into a record
    // with both players.
    ASSERT_EQ(manager.metadata.size(), 1u);
    EXPECT_EQ(GameRecord::FromText(manager.metadata[0])->Players().size(), 2u);

    // The leave frame is taken from the manager's network frame. Only client 1, the bot, gets 12;
    // the human keeps 0.
    manager.frame = 12;
    world.OnClientLeft(1);
    EXPECT_EQ(record.PlayerFor(world.Participants()[1])->LeaveFrame, 12);
    EXPECT_EQ(record.PlayerFor(world.Participants()[0])->LeaveFrame, 0);

    // Each decided outcome reaches the recording, in the record's player
    // order.
    ParticipantObject& bot = *world.Participants()[1];
    // The outcome has to be set before the world is notified, since the notification collects the
    // codes of all players.
    bot.SetOutcome(2);
    world.NotifyOutcome(bot);
    ParticipantObject& human = *world.Participants()[0];
    human.SetOutcome(1);
    world.NotifyOutcome(human);
    // One full list per notification: {0, 2} while the human is undecided, then {1, 2}. The human
    // comes first although the bot was decided earlier.
    EXPECT_EQ(manager.outcomes, (std::vector<std::vector<int32_t>>{{0, 2}, {1, 2}}));

    // The end frame comes from the world's own frame number; the manager's frame is still 12 here,
    // so the two cannot be confused.
    world.SetFrameNumber(40);
    world.EndGame();
    EXPECT_EQ(record.EndFrame, 40);
}

} // namespace MatchRecordWorldTests
} // namespace Veltor
