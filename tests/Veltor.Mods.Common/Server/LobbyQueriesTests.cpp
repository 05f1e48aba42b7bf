#include "Veltor.Mods.Common/Server/LobbyQueries.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace {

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
    EXPECT_FALSE(LobbyQueries::IsPresent<SessionClient>(nullptr));
    EXPECT_TRUE(LobbyQueries::IsPresent(&client));
    EXPECT_EQ(LobbyQueries::Identity<const SessionClient*>(nullptr), nullptr);
}

TEST(LobbyQueriesTests, NotInReadsTheCollectionAtEachCall) {
    std::vector<int32_t> taken;
    auto notTaken = LobbyQueries::NotIn(&taken);
    for (int32_t v : {0, -1, 5}) EXPECT_TRUE(notTaken(v)) << v; // empty: every value
    taken.push_back(5);
    EXPECT_FALSE(notTaken(5));
    EXPECT_TRUE(notTaken(4));
    EXPECT_THROW(LobbyQueries::NotIn(nullptr), NullReferenceError);
}

} // namespace
} // namespace Veltor::Common
