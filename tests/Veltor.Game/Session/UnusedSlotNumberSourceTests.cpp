/*
 * Checks which spawn numbers remain for a lobby and whether they suffice for its players.
 * LobbyWithPlayers builds the session, and its integer set holds the disabled numbers.
 */
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"

#include "Veltor.Game/Session/SessionInfo.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace UnusedSlotNumberSourceTests {

SessionInfo LobbyWithPlayers(int32_t players, std::set<int32_t> disabled) {
    SessionInfo session;
    for (int32_t i = 0; i < players; ++i) {
        SessionClient client;
        client.Index = i;
        client.Slot = "Multi" + std::to_string(i);
        session.Clients.push_back(client);
    }
    // An observer does not count.
    session.Clients.emplace_back();
    session.IntegerSet = std::move(disabled);
    return session;
}

TEST(UnusedSlotNumberSourceTest, TheLobbyLeavesOutItsDisabledSpawnPoints) {
    const SessionInfo session = LobbyWithPlayers(3, {2, 4, 9});
    // Numbers run from 1 to the spawn count: 1 to 5 without 2 and 4 leaves 1, 3 and 5, and the
    // disabled 9 lies out of range and has no effect. AllNumbers ignores the disabled set.
    EXPECT_EQ(UnusedSlotNumberSource::LobbyNumbers().UnusedSlotNumbers(5, session), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_TRUE(UnusedSlotNumberSource::LobbyNumbers().UnusedSlotNumbers(0, session).empty());
    EXPECT_EQ(UnusedSlotNumberSource::AllNumbers().UnusedSlotNumbers(3, session), (std::vector<int32_t>{1, 2, 3}));
}

TEST(UnusedSlotNumberSourceTest, TooFewFreeSpawnPointsForThePlayers) {
    struct Case {
        int32_t Spawns;
        int32_t Players;
        std::set<int32_t> Disabled;
        bool Short;
    };
    // True means too few: 4 spawns with 2 disabled leave 2, which is short for 3 players but
    // enough for 2. With no spawns at all the answer is false.
    const Case cases[] = {
        {0, 3, {}, false}, {4, 3, {1, 2}, true}, {4, 2, {1, 2}, false}, {4, 4, {}, false}, {3, 4, {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasUnusedSlotNumberFor(c.Spawns, LobbyWithPlayers(c.Players, c.Disabled)), c.Short)
            << c.Spawns << " " << c.Players;
}

} // namespace UnusedSlotNumberSourceTests
} // namespace Veltor
