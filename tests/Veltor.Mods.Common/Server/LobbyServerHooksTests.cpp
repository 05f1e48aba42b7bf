/*
 * Starts lobbies on a test host and checks what the lobby handlers do when a host starts, when a
 * client joins and when the host empties. Hosting builds the preparation step handed to
 * LobbyFixture; it fills in the settings and points the content's map callbacks at a shared
 * MapWorld, so a test decides which maps exist and may change that while the host waits. Start
 * results are visible as soon as the fixture is built, which is why log captures and captured
 * locals are declared before it. Server state is read or changed through OnHost, and the join and
 * empty hooks are also called directly there to set up states that ordinary joins would not give.
 */
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "LobbyFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbyServerHooksTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;

// The maps the content knows here (status 0 unless listed) and the status
// of the maps it only hears of.
struct MapWorld {
    // An id missing from this map yields no status at all, which is a different answer from a
    // status other than 0.
    std::map<std::string, int32_t> Statuses{{"map-a", 0}, {"map-b", 0}};
    // Becomes the pool when a dedicated host has no configured pool and remote lookups are off.
    std::vector<std::string> Flagged{"map-b"};
    std::optional<std::string> CacheChoice = "map-a";
};

// The settings are captured by value and the world by shared pointer, so the returned step stays
// valid after the caller's locals are gone, while later changes to the world still reach the
// callbacks.
LobbyFixture::Prepare Hosting(ServerSettingsSection settings, std::shared_ptr<MapWorld> world) {
    return [settings, world](LobbyFixture&, ServerSettingsSection& into, HostContent& content) {
        // Replaces the whole section, so a test that wants to alter single settings inside its own
        // preparation must do so after calling this step.
        into = settings;
        content.MapStatusOf = [world](std::string_view id) -> std::optional<int32_t> {
            const auto found = world->Statuses.find(std::string(id));
            if (found == world->Statuses.end()) return std::nullopt;
            return found->second;
        };
        // The check on the flag runs if the handlers ask for flagged maps; it does not demand that
        // they ask.
        content.AvailableMapsWithFlag = [world](int32_t flag) {
            EXPECT_EQ(flag, LobbyRequestHandlers::DefaultPoolFlag);
            return world->Flagged;
        };
        // Ignores the requested map, so the answer is the same whatever the handlers pass in.
        content.ChooseInitialMap = [world](std::optional<std::string_view>) { return world->CacheChoice; };
    };
}

// Returns a copy made on the host. No value means that the host has no pool, which the tests keep
// apart from an empty set.
std::optional<std::set<std::string>> PoolOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) { return server.AllowedMaps(); });
}

std::optional<std::string> MapOf(LobbyFixture& lobby) {
    return lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.MapId; });
}

TEST(LobbyServerHooksTest, OnlyDedicatedHostsHaveAPool) {
    using Pool = std::optional<std::set<std::string>>;
    struct Case {
        int32_t Type;
        std::vector<std::string> Configured;
        bool Remote;
        Pool Expected;
    };
    // The first three rows configure a pool that the host type ignores. The two dedicated rows
    // without a configured pool differ in remote lookups alone: allowed gives no pool, refused
    // falls back to the flagged maps, here map-b.
    const Case cases[] = {
        {0, {"map-b"}, false, std::nullopt},
        {1, {"map-b"}, false, std::nullopt},
        {Server::NetworkType, {"map-b"}, false, std::nullopt},
        {Server::DedicatedType, {}, true, std::nullopt},
        {Server::DedicatedType, {}, false, Pool(std::set<std::string>{"map-b"})},
        {Server::DedicatedType, {"map-a", "map-b"}, true, Pool(std::set<std::string>{"map-a", "map-b"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        ServerSettingsSection settings;
        settings.Map = "map-a";
        settings.MapPool = c.Configured;
        settings.AllowRemoteMapLookups = c.Remote;
        LobbyFixture lobby(c.Type, Hosting(settings, std::make_shared<MapWorld>()));
        EXPECT_EQ(PoolOf(lobby), c.Expected);
        // A pool without the configured map starts with a pool map.
        const bool configuredAllowed = !c.Expected || c.Expected->contains("map-a");
        // An exact comparison is possible because the one expected pool without map-a holds map-b
        // alone, which leaves a single map to start with.
        EXPECT_EQ(MapOf(lobby), configuredAllowed ? "map-a" : "map-b");
    }
}

TEST(LobbyServerHooksTest, APoolMapStillUnderLookupEndsTheWaitAfterTenSecondsAndIsLoggedMissing) {
    ::Veltor::Testing::CapturedLog log;
    auto world = std::make_shared<MapWorld>();
    // Nothing in this test changes this status again, so the time limit is the one thing that can
    // end the wait.
    world->Statuses["map-far"] = 2;
    ServerSettingsSection settings;
    settings.Map = "map-a";
    settings.MapPool = {"map-a", "map-far"};
    std::vector<std::vector<std::string>> queries;
    std::atomic<int32_t> sleeps = 0;
    const LobbyFixture::Prepare hosting = Hosting(settings, world);
    // The callbacks below hold references to the query list and the sleep counter, so both are
    // declared before the lobby and outlive it.
    LobbyFixture lobby(
        Server::DedicatedType, [&](LobbyFixture& fixture, ServerSettingsSection& into, HostContent& content) {
            hosting(fixture, into, content);
            content.QueryMapDetails = [&](std::vector<std::string> ids) { queries.push_back(std::move(ids)); };
            // The replaced sleep moves the fixture's clock by the requested step, so the ten
            // seconds pass without real waiting.
            fixture.Handlers->SetSleep([&fixture, &sleeps](int64_t ms) {
                EXPECT_EQ(ms, LobbyRequestHandlers::PoolWaitStepMs);
                ++sleeps;
                fixture.Clock.Advance(ms);
            });
        });
    EXPECT_EQ(MapOf(lobby), "map-a");
    // A single query goes out, and it names map-far alone: map-a already has status 0 and needs no
    // lookup.
    EXPECT_EQ(queries, (std::vector<std::vector<std::string>>{{"map-far"}}));
    // The number of sleeps is the limit divided by the step, so one sleep too many or too few
    // fails the test.
    EXPECT_EQ(sleeps.load(), LobbyRequestHandlers::PoolWaitLimitMs / LobbyRequestHandlers::PoolWaitStepMs);
    EXPECT_TRUE(AnyHolds(log.Lines(), std::string(LobbyRequestHandlers::PoolMissingText) + "map-far"));
    // Reporting the map as missing does not take it out of the pool.
    EXPECT_EQ(PoolOf(lobby), (std::set<std::string>{"map-a", "map-far"}));
}

TEST(LobbyServerHooksTest, ALookupThatEndsStopsTheWaitAndTheMapIsNotMissing) {
    ::Veltor::Testing::CapturedLog log;
    auto world = std::make_shared<MapWorld>();
    ServerSettingsSection settings;
    settings.Map = "map-a";
    settings.MapPool = {"map-a", "map-far"};
    const LobbyFixture::Prepare hosting = Hosting(settings, world);
    LobbyFixture lobby(
        Server::DedicatedType, [&](LobbyFixture& fixture, ServerSettingsSection& into, HostContent& content) {
            hosting(fixture, into, content);
            // Until the query arrives map-far has no status; the query itself gives it status 2,
            // as a lookup in progress would, and so keeps the host waiting.
            content.QueryMapDetails = [world](std::vector<std::string>) { world->Statuses["map-far"] = 2; };
            fixture.Handlers->SetSleep([&fixture, world](int64_t ms) {
                fixture.Clock.Advance(ms);
                // The clock moves first and is compared afterwards, so the sleep that reaches 300
                // also sets the status to 0. The next look at the map ends the wait.
                if (fixture.Clock.NowMilliseconds() >= 300) world->Statuses["map-far"] = 0;
            });
        });
    EXPECT_EQ(MapOf(lobby), "map-a");
    // Exactly 300 shows that no further sleep followed the change of status, far below the ten
    // second limit.
    EXPECT_EQ(lobby.Clock.NowMilliseconds(), 300);
    // Searches for the message without a map id, so a report about any map would fail here.
    EXPECT_FALSE(AnyHolds(log.Lines(), LobbyRequestHandlers::PoolMissingText));
}

TEST(LobbyServerHooksTest, ARefusedConfiguredMapIsReplaced) {
    struct Case {
        int32_t Type;
        std::vector<std::string> Pool;
        std::optional<std::string> CacheChoice;
        // A set, because a random choice may give any of its members; an empty optional as a
        // member stands for a lobby without a map.
        std::set<std::optional<std::string>> Expected;
    };
    // The cache choice is picked to expose a wrong source. In the first row it is empty, so a map
    // can come from the pool alone. In the last row it is map-b, which must not be used, because a
    // host with a pool does not fall back to the cache.
    const Case cases[] = {
        // A random usable pool map (map-gone is not usable).
        {Server::DedicatedType, {"map-a", "map-b", "map-gone"}, std::nullopt, {"map-a", "map-b"}},
        // Without a pool, the map cache's choice.
        {Server::NetworkType, {}, "map-b", {"map-b"}},
        // No usable pool map: the start fails and the lobby has no map.
        {Server::DedicatedType, {"map-gone"}, "map-b", {std::nullopt}},
    };
    for (const Case& c : cases) {
        auto world = std::make_shared<MapWorld>();
        world->CacheChoice = c.CacheChoice;
        ServerSettingsSection settings;
        // This id is not in the world's statuses, so the configured map is refused in each row and
        // a replacement has to be found.
        settings.Map = "map-unknown";
        settings.MapPool = c.Pool;
        settings.AllowRemoteMapLookups = false;
        ::Veltor::Testing::CapturedLog log;
        LobbyFixture lobby(c.Type, Hosting(settings, world));
        const std::optional<std::string> chosen = MapOf(lobby);
        EXPECT_TRUE(c.Expected.contains(chosen)) << chosen.value_or("(none)");
        if (chosen) {
            // The replacement is written back to the settings too, so the lobby and the settings
            // name the same map.
            EXPECT_EQ(lobby.OnHost([](Server& server) { return server.Settings().Map; }), chosen);
        } else {
            EXPECT_TRUE(AnyHolds(log.Lines(), LobbyRequestHandlers::NoInitialMapText));
        }
    }
}

TEST(LobbyServerHooksTest, SlotsComeFromThePlayableDefinitionsInTheMapsOrder) {
    ServerSettingsSection settings;
    settings.Map = "map-a";
    const LobbyFixture::Prepare hosting = Hosting(settings, std::make_shared<MapWorld>());
    LobbyFixture lobby(Server::NetworkType,
                       [&](LobbyFixture& fixture, ServerSettingsSection& into, HostContent& content) {
                           hosting(fixture, into, content);
                           std::vector<PlayerReference>& definitions = fixture.Rules().Definitions;
                           definitions[1].Playable = false;
                           definitions[2].LockColour = true;
                           definitions[2].AllowBots = false;
                           definitions[3].LockSpawn = true;
                           // Swapped after the edits, so the spawn lock travels with its
                           // definition. The order becomes 3, 1, 2, 0, and with the unplayable 1
                           // left out the slots are Multi3, Multi2, Multi0.
                           std::swap(definitions[0], definitions[3]);
                       });
    const std::vector<SessionSlot> slots = lobby.OnHost([](Server& server) {
        std::vector<SessionSlot> all;
        for (const auto& [key, slot] : server.LobbyInfo().Slots) all.push_back(slot);
        return all;
    });
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].Key, "Multi3");
    EXPECT_TRUE(slots[0].LockSpawn);
    EXPECT_EQ(slots[1].Key, "Multi2");
    EXPECT_TRUE(slots[1].LockColour);
    EXPECT_FALSE(slots[1].AllowsBots);
    EXPECT_EQ(slots[2].Key, "Multi0");
    EXPECT_EQ(lobby.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.StateFlags; }),
              MapStatusCache::Usable);
}

TEST(LobbyServerHooksTest, AJoiningClientHearsThePoolAndTheBriefing) {
    ServerSettingsSection settings;
    settings.Map = "map-a";
    settings.MapPool = {"map-a", "map-b"};
    const LobbyFixture::Prepare hosting = Hosting(settings, std::make_shared<MapWorld>());
    LobbyFixture lobby(Server::DedicatedType,
                       [&](LobbyFixture& fixture, ServerSettingsSection& into, HostContent& content) {
                           hosting(fixture, into, content);
                           content.MapBriefingOf = [](std::string_view id) -> std::optional<std::string> {
                               if (id == "map-a") return std::string("Hold the bridge.");
                               return std::nullopt;
                           };
                       });
    const int32_t ann = lobby.Join("Ann");
    // What arrived during the join is kept apart from what came later. Both lists are joined, so
    // the test does not depend on when the pool and the briefing are sent.
    std::vector<LobbyTesting::Sent> sent = lobby.JoinedWith[ann];
    for (const LobbyTesting::Sent& more : lobby.Received(ann)) sent.push_back(more);
    std::optional<std::string> pool;
    std::optional<std::string> briefing;
    for (const LobbyTesting::Sent& s : sent) {
        if (s.Name == LobbyRequestHandlers::MapPoolOrder) pool = s.Text;
        // Other host texts may use the same order name, so the briefing is recognised by a word
        // from its text.
        if (s.Name == EngineCommandNames::HostText && s.Text.find("bridge") != std::string::npos) briefing = s.Text;
    }
    ASSERT_TRUE(pool.has_value());
    EXPECT_NE(pool->find("map-a"), std::string::npos);
    EXPECT_NE(pool->find("map-b"), std::string::npos);
    EXPECT_EQ(briefing, std::string(LobbyRequestHandlers::BriefingOpening) + "Hold the bridge." +
                            std::string(LobbyRequestHandlers::BriefingClosing));
    // An empty or missing briefing sends nothing.
    EXPECT_EQ(lobby.OnHost([](Server& server) {
        server.LobbyInfo().GlobalSettings.MapId = "map-b";
        // The briefing callback above knows map-a alone, so switching the lobby to map-b is enough
        // to get the missing case.
        return LobbyRequestHandlers::MapBriefingText(server);
    }),
              std::nullopt);
}

TEST(LobbyServerHooksTest, AJoinerInAnUnlockedSlotGetsAUsableColourAndAFreshStatus) {
    ServerSettingsSection settings;
    settings.Map = "map-a";
    LobbyFixture lobby(Server::NetworkType, Hosting(settings, std::make_shared<MapWorld>()));
    const int32_t ann = lobby.Join("Ann");
    // A second client (without a connection) holds Ann's colour; Ann's join
    // in an unlocked slot moves her away from it.
    lobby.OnHost([&](Server& server) {
        // A copy, not a reference: it carries over Ann's colour, and adding to the client list
        // could invalidate a reference into it.
        SessionClient bo = *server.LobbyInfo().ClientWithIndex(ann);
        bo.Index = 99;
        bo.Slot = "Multi1";
        bo.IsAdmin = false;
        server.LobbyInfo().Clients.push_back(bo);
    });
    const SessionClient joined = lobby.OnHost([&](Server& server) {
        // The join hook reads the client of the connection; Ann stands in.
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(ann);
        client.Slot = "Multi0";
        client.AssignedValue = server.LobbyInfo().ClientWithIndex(99)->AssignedValue;
        // Calls the hook a second time for Ann's existing connection, after her slot and the
        // clashing colour have been set by hand.
        lobby.Handlers->OnClientJoined(server, *lobby.ConnectionOf(server, ann));
        return client;
    });
    // The colour the test rules hand out on a clash.
    EXPECT_EQ(joined.AssignedValue, static_cast<int32_t>(lobby.Rules().Replacement.ToArgb()));
    // A locked-colour slot keeps the colour.
    lobby.Rules().Definitions[0].LockColour = true;
    const SessionClient locked = lobby.OnHost([&](Server& server) {
        // The lock was set on the definition after the host had started. The existing slots do not
        // know of it until they are built again.
        LobbyRequestHandlers::BuildSlots(server);
        SessionClient& client = *server.LobbyInfo().ClientWithIndex(ann);
        client.AssignedValue = server.LobbyInfo().ClientWithIndex(99)->AssignedValue;
        lobby.Handlers->OnClientJoined(server, *lobby.ConnectionOf(server, ann));
        return client;
    });
    // Two clients now share a colour, which is accepted because the map fixes the colour of this
    // slot.
    EXPECT_EQ(locked.AssignedValue, lobby.Client(99).AssignedValue);
}

TEST(LobbyServerHooksTest, AResetOpensEverySlotAndForgetsTheTemporaryBans) {
    ServerSettingsSection settings;
    settings.Map = "map-a";
    LobbyFixture lobby(Server::DedicatedType, Hosting(settings, std::make_shared<MapWorld>()));
    const int32_t ann = lobby.Join("Ann");
    lobby.OnHost([&](Server& server) {
        server.LobbyInfo().Slots.Find(std::string("Multi2"))->Closed = true;
        server.LobbyInfo().GlobalSettings.ResetFlag = true;
        server.TempBans().push_back("10.0.0.9");
        // The hook runs while Ann is still in the client list, so the test can also see where a
        // remaining client is placed.
        lobby.Handlers->OnHostEmptied(server);
    });
    lobby.OnHost([&](Server& server) {
        EXPECT_TRUE(server.TempBans().empty());
        // The reset clears its own request, so it is not carried out again the next time the host
        // empties.
        EXPECT_FALSE(server.LobbyInfo().GlobalSettings.ResetFlag);
        EXPECT_EQ(server.LobbyInfo().Slots.Count(), 4u);
        for (const auto& [key, slot] : server.LobbyInfo().Slots) EXPECT_FALSE(slot.Closed) << key;
        // The slots are open again and Ann sits in the first one, on the configured map.
        EXPECT_EQ(server.LobbyInfo().ClientWithIndex(ann)->Slot, "Multi0");
        EXPECT_EQ(server.LobbyInfo().GlobalSettings.MapId, "map-a");
    });
}

} // namespace LobbyServerHooksTests
} // namespace Veltor::Common
