/*
 * Checks the client predicates and the opponent lookup against small hand-built client lists.
 * Client makes each record, CountClients takes a predicate by address and applies it to the list,
 * and the two remaining functions are called directly. The tests share no state.
 */
#include "Veltor.Game/Session/LobbyClientFilters.h"

#include "Veltor.Game/Session/SessionClient.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace LobbyClientFiltersTests {

SessionClient Client(int32_t index, bool bot, ClientState state) {
    SessionClient client;
    client.Index = index;
    if (bot) client.Bot = "easy";
    client.State = state;
    return client;
}

TEST(LobbyClientFiltersTest, CountsHumansAndReadyHumans) {
    // Clients 0 and 2 are human, 0 and 1 are Ready, and only 0 is both, hence the counts 2, 2 and
    // 1.
    std::vector<SessionClient> clients = {Client(0, false, ClientState::Ready), Client(1, true, ClientState::Ready),
                                          Client(2, false, ClientState::NotReady)};
    EXPECT_EQ(CountClients(clients, &IsHumanClient), 2);
    EXPECT_EQ(CountClients(clients, &IsClientInState2), 2);
    EXPECT_EQ(CountClients(clients, &IsHumanClientInState2), 1);
    EXPECT_FALSE(IsHumanClientInState2(clients[1]));
}

TEST(LobbyClientFiltersTest, FindsTheOpponentOnlyAmongExactlyTwoHumans) {
    std::vector<SessionClient> clients = {Client(4, false, ClientState::Ready), Client(1, true, ClientState::Ready),
                                          Client(7, false, ClientState::Ready)};
    ASSERT_NE(OnlyHumanOpponent(clients, clients[0]), nullptr);
    EXPECT_EQ(OnlyHumanOpponent(clients, clients[0])->Index, 7);
    EXPECT_EQ(OnlyHumanOpponent(clients, clients[2])->Index, 4);
    // A third human leaves no single opponent, so the result turns null; the bot never counted.
    // The push may move the elements, so clients[0] is looked up again after it.
    clients.push_back(Client(9, false, ClientState::Ready));
    EXPECT_EQ(OnlyHumanOpponent(clients, clients[0]), nullptr);
}

TEST(LobbyClientFiltersTest, TheSelectedMapIsReadyOnlyWhenCompleteAndNamed) {
    SessionClient client = Client(1, false, ClientState::Ready);
    client.IdentityText = "map-a";
    client.StatusA = 5;
    client.StatusB = 100;
    EXPECT_TRUE(HasSelectedMapReady("map-a", client));
    EXPECT_FALSE(HasSelectedMapReady("", client));
    EXPECT_FALSE(HasSelectedMapReady(std::nullopt, client));
    EXPECT_FALSE(HasSelectedMapReady("Map-A", client));
    // One below 100 is enough to refuse, even with the right name and StatusA still 5.
    client.StatusB = 99;
    EXPECT_FALSE(HasSelectedMapReady("map-a", client));
}

} // namespace LobbyClientFiltersTests
} // namespace Veltor
