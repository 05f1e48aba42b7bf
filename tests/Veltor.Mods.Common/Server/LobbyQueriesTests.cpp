/*
 * Checks the small predicates and accessors that the lobby code applies to clients, and the
 * conversion of a map's player definition into a slot. The client checks run over a table or a
 * single hand-made client; the slot check also sends the result through its text form and back.
 * None of them needs a running server.
 */
#include "Veltor.Mods.Common/Server/LobbyQueries.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace LobbyQueriesTests {

// Having a bot type is what makes a client not human; the slot matters just for telling observers
// apart. An unslotted bot is therefore neither a human nor an observer.
TEST(LobbyQueriesTests, HumansAndUnslottedHumans) {
    struct Case {
        const char* Name;
        bool Slotted;
        bool Bot;
        bool Human;
        bool UnslottedHuman;
    };
    const Case cases[] = {
        {"slotted human", true, false, true, false},
        {"observer", false, false, true, true},
        {"slotted bot", true, true, false, false},
        {"unslotted bot", false, true, false, false},
    };
    for (const Case& c : cases) {
        SessionClient client;
        if (c.Slotted) client.Slot = "Multi0";
        if (c.Bot) client.Bot = "normal";
        EXPECT_EQ(LobbyQueries::IsHuman(client), c.Human) << c.Name;
        EXPECT_EQ(LobbyQueries::IsUnslottedHuman(client), c.UnslottedHuman) << c.Name;
    }
    SessionClient client;
    client.Index = 7;
    client.SlotValueA = 3;
    client.SlotValueB = -2;
    EXPECT_EQ(LobbyQueries::IndexOf(client), 7);
    EXPECT_EQ(LobbyQueries::SettingAOf(client), 3);
    EXPECT_EQ(LobbyQueries::SettingBOf(client), -2);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(LobbyQueries::IsPresent<SessionClient>(nullptr));
    EXPECT_TRUE(LobbyQueries::IsPresent(&client));
    EXPECT_EQ(LobbyQueries::Identity<const SessionClient*>(nullptr), nullptr);
}

// The predicate keeps a pointer to the vector and not a copy, so the 5 added after its creation is
// refused. The vector must therefore outlive the predicate. A null pointer throws when the
// predicate is made, before any value is tested.
TEST(LobbyQueriesTests, NotInReadsTheCollectionAtEachCall) {
    std::vector<int32_t> taken;
    auto notTaken = LobbyQueries::NotIn(&taken);
    for (int32_t v : {0, -1, 5}) EXPECT_TRUE(notTaken(v)) << v; // empty: every value
    taken.push_back(5);
    EXPECT_FALSE(notTaken(5));
    EXPECT_TRUE(notTaken(4));
    EXPECT_THROW(LobbyQueries::NotIn(nullptr), NullReferenceError);
}

TEST(LobbyQueriesTests, APlayableDefinitionGivesAnOpenSlotWithItsFlags) {
    PlayerReference definition;
    definition.Name = "Multi3";
    definition.AllowBots = false;
    // Playable has not been set yet, so there is no slot, whatever the name and the other flags
    // say.
    EXPECT_FALSE(LobbyQueries::FlagsRecordOf("ignored", definition).has_value()) << "not playable";

    definition.Playable = true;
    // Colour and handicap stay unlocked on purpose: with mixed flags, two that were swapped in the
    // conversion would show.
    definition.LockFaction = definition.LockTeam = definition.LockSpawn = definition.Required = true;
    const std::optional<SessionSlot> slot = LobbyQueries::FlagsRecordOf("ignored", definition);
    ASSERT_TRUE(slot.has_value());
    // The slot takes its key from the definition's Name; the text passed as first argument has no
    // effect.
    EXPECT_EQ(LobbyQueries::FirstFieldOf(*slot), "Multi3");
    EXPECT_FALSE(slot->Closed);
    EXPECT_FALSE(slot->AllowsBots);
    EXPECT_TRUE(slot->LockFaction);
    EXPECT_FALSE(slot->LockColour);
    EXPECT_TRUE(slot->LockTeam);
    EXPECT_FALSE(slot->LockHandicap);
    EXPECT_TRUE(slot->LockSpawn);
    EXPECT_TRUE(slot->Required);

    // The flags travel with the slot in the setup text.
    const SessionSlot read = SessionSlot::Deserialize(slot->ToTextEntry().Node());
    EXPECT_EQ(read.Key, "Multi3");
    EXPECT_TRUE(read.LockFaction && read.LockTeam && read.LockSpawn && read.Required);
    EXPECT_FALSE(read.LockColour || read.LockHandicap || read.AllowsBots);
}

} // namespace LobbyQueriesTests
} // namespace Veltor::Common
