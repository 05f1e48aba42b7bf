/*
 * Sorts session clients into players, observers and bots for replay metadata, and reads payloads
 * out of map entries. A client is reduced to a summary by SummaryOf, whose flags the predicates
 * then test; HasLinkedObject looks at the client itself.
 */
#include "Veltor.Game/Hosting/ReplayMetadataCallbacks.h"

#include "Veltor.Game/Session/SessionClient.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Veltor {
namespace ReplayMetadataCallbacksTests {

TEST(ReplayMetadataCallbacksTest, SummariesAndTheirFlagsSortPlayersObserversAndBots) {
    struct Case {
        const char* Name;
        bool Slot;
        bool Bot;
        bool Observer, IsBot, Neither;
    };
    // Exactly one of the three flags holds per row. A bot also has a slot, so the slot alone does
    // not make a player, and a client with neither slot nor bot is the observer.
    for (const Case& c :
         {Case{"player", true, false, false, false, true}, Case{"observer", false, false, true, false, false},
          Case{"bot", true, true, false, true, false}}) {
        SessionClient client;
        client.Name = c.Name;
        if (c.Slot) client.Slot = "Multi0";
        if (c.Bot) client.Bot = "easy";
        ClientSummary summary = ReplayMetadataCallbacks::SummaryOf(client);
        EXPECT_EQ(summary.Name, c.Name);
        EXPECT_EQ(ReplayMetadataCallbacks::HasLinkedObject(client), c.Slot) << c.Name;
        EXPECT_EQ(ReplayMetadataCallbacks::FirstFlag(summary), c.Observer) << c.Name;
        EXPECT_EQ(ReplayMetadataCallbacks::SecondFlag(summary), c.IsBot) << c.Name;
        EXPECT_EQ(ReplayMetadataCallbacks::NeitherFlag(summary), c.Neither) << c.Name;
    }
}

TEST(ReplayMetadataCallbacksTest, EntriesGiveTheirPayloadOrLackOne) {
    std::map<std::string, std::shared_ptr<ClientSummary>> entries{{"a", std::make_shared<ClientSummary>()},
                                                                  {"b", nullptr}};
    // Compares shared pointers, so Payload must give the very object in the entry and not an equal
    // copy.
    EXPECT_EQ(ReplayMetadataCallbacks::Payload(*entries.find("a")), entries["a"]);
    EXPECT_FALSE(ReplayMetadataCallbacks::LacksPayload(*entries.find("a")));
    EXPECT_TRUE(ReplayMetadataCallbacks::LacksPayload(*entries.find("b")));
}

} // namespace ReplayMetadataCallbacksTests
} // namespace Veltor
