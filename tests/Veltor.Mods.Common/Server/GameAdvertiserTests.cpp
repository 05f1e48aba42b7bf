/*
 * Checks when a host's game listing is sent to the online service and to the LAN beacon, and what
 * the lobby is told about it. Service stands in for the online side and records the posts;
 * Advertised joins a lobby, a beacon and an advertiser under a manual clock. A test moves the
 * clock, marks a change if it wants one and refreshes, then compares the number of posts, the
 * beacon's data or the lobby messages. The later tests cover starting and stopping on the LAN, the
 * beacon's port range and its listen address.
 */
#include "Veltor.Mods.Common/Server/GameAdvertiser.h"

#include "Veltor.Game/Hosting/AdvertiseServerTask.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Hosting/LanAnnouncementHook.h"
#include "Veltor.Game/Network/Discovery/LanBeacon.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include "LobbyFixture.h"
#include "TestSupport/Network/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace GameAdvertiserTests {

using LobbyTesting::AnyHolds;
using LobbyTesting::LobbyFixture;
using ::Veltor::Testing::LoopbackHttpServer;

// The advertising service on loopback: it records the posted bodies and
// answers with the reply of the moment.
struct Service {
    Service() {
        Http.Server().Post("/advertise", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a thread of the HTTP server while the test reads the count or
            // changes the reply, so both sides take the lock.
            std::lock_guard lock(Lock);
            Bodies.push_back(request.body);
            response.set_content(Reply, "text/plain");
        });
        Http.Start();
    }
    std::size_t Posts() {
        std::lock_guard lock(Lock);
        return Bodies.size();
    }
    // Holds for the posts that follow, until it is called again. Before the first call the reply
    // is empty.
    void Answer(std::string reply) {
        std::lock_guard lock(Lock);
        Reply = std::move(reply);
    }
    LoopbackHttpServer Http;
    std::mutex Lock;
    std::string Reply;
    std::vector<std::string> Bodies;
};

LobbyFixture::Prepare Advertising(std::string address, bool online) {
    // The captures are copies because the closure is run later, when the lobby is set up and the
    // arguments of this call may be gone.
    return [address, online](LobbyFixture& fixture, ServerSettingsSection& settings, HostContent& content) {
        // Runs first, so that the two settings below are applied on top of the known maps.
        LobbyFixture::KnownMaps()(fixture, settings, content);
        settings.AdvertiseOnline = online;
        content.AdvertiseAddress = address;
    };
}

std::shared_ptr<LanBeacon> LoopbackBeacon() {
    LanBeacon::Options options;
    options.BindAddress = *IpAddress::TryParse("127.0.0.1");
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    options.ListenPort = 0;
    return std::make_shared<LanBeacon>(4321, options);
}

// An advertiser run by hand on the host thread.
struct Advertised {
    explicit Advertised(std::string address, bool online = true, int32_t type = Server::NetworkType)
        : Lobby(type, Advertising(std::move(address), online)) {
        // The tests count from this start: the first refresh sends at 1000, and the next one may
        // follow from 2001.
        Lobby.Clock.Set(1000);
    }
    void Refresh() {
        Lobby.OnHost([&](Server& server) { Advertiser->PeriodicRefresh(server); });
        // Waits on the test's thread until the announcement is over, so that a post is already
        // recorded when the test counts.
        Advertiser->WaitForAnnouncement();
    }
    void At(int64_t time, bool change = false) {
        // The clock moves first, so the change is stamped with the new time and not with the
        // previous one.
        Lobby.Clock.Set(time);
        if (change) Lobby.OnHost([&](Server& server) { Advertiser->MarkChanged(server); });
        Refresh();
    }
    // The listing as it would be now, in its LAN form. Comparing it with the beacon's data shows
    // whether the beacon is up to date.
    std::string LanText() {
        return Lobby.OnHost([](Server& server) { return GameListing::FromHost(server).ToText(true); });
    }
    LobbyFixture Lobby;
    std::shared_ptr<LanBeacon> Beacon = LoopbackBeacon();
    // Held by pointer so that a test can swap in a fresh advertiser, which has not reported any
    // reply yet, while the lobby and the beacon stay.
    std::unique_ptr<GameAdvertiser> Advertiser = std::make_unique<GameAdvertiser>(Beacon, CurlHttpClient::Factory());
};

TEST(GameAdvertiserTest, AdvertisesAtOnceAfterChangesAtMostOncePerSecondAndEveryThreeMinutes) {
    Service service;
    Advertised game(service.Http.Address("/advertise"));
    game.Refresh();
    EXPECT_EQ(service.Posts(), 1u);
    EXPECT_EQ(game.Beacon->Data(), game.LanText());
    const std::string online =
        game.Lobby.OnHost([](Server& server) { return GameListing::FromHost(server).ToText(false); });
    EXPECT_EQ(service.Bodies.at(0), online);
    // Nothing has changed since the first send, so a second refresh at the same time posts
    // nothing.
    game.Refresh();
    EXPECT_EQ(service.Posts(), 1u);
    // Two changes within the second after the send: one advertisement, once
    // more than 1000 ms have passed.
    game.At(1500, true);
    game.At(1900, true);
    // Exactly 1000 ms after the send at 1000, which is still too early.
    game.At(2000);
    EXPECT_EQ(service.Posts(), 1u);
    game.At(2001);
    EXPECT_EQ(service.Posts(), 2u);
    game.At(2002);
    EXPECT_EQ(service.Posts(), 2u);
    // Without changes: again once the last change is more than three
    // minutes old.
    game.At(1900 + GameAdvertiser::RefreshIntervalMs);
    EXPECT_EQ(service.Posts(), 2u);
    game.At(1901 + GameAdvertiser::RefreshIntervalMs);
    EXPECT_EQ(service.Posts(), 3u);
}

// A change in the very millisecond of an advertisement, after it was made
// (a player's join handled in the host's tick after the send), is still
// advertised: the list must not show the lobby as it was before for minutes.
TEST(GameAdvertiserTest, AChangeInTheMillisecondOfTheSendIsAdvertisedAfterTheInterval) {
    Service service;
    Advertised game(service.Http.Address("/advertise"), false);
    game.Refresh();
    // Without a real difference in the lobby the old and the new text would be equal, and the
    // beacon's stale data could not be noticed.
    game.Lobby.OnHost([](Server& server) { server.LobbyInfo().GlobalSettings.MapId = "map-b"; });
    // The clock still stands at 1000, the time of the first send. A comparison that took only
    // changes later than the send would lose this one.
    game.At(1000, true);
    EXPECT_NE(game.Beacon->Data(), game.LanText()) << "not within the second";
    game.At(2001);
    EXPECT_EQ(game.Beacon->Data(), game.LanText());
}

TEST(GameAdvertiserTest, OfflineOnlyTheLanDataIsRefreshed) {
    Service service;
    Advertised game(service.Http.Address("/advertise"), false);
    game.Refresh();
    EXPECT_EQ(game.Beacon->Data(), game.LanText());
    game.Lobby.OnHost([](Server& server) { server.LobbyInfo().GlobalSettings.MapId = "map-b"; });
    game.At(1500, true);
    EXPECT_NE(game.Beacon->Data(), game.LanText());
    game.At(2001);
    EXPECT_EQ(game.Beacon->Data(), game.LanText());
    // The service is reachable and changes were made, so zero posts come from the offline setting
    // alone.
    EXPECT_EQ(service.Posts(), 0u);
}

TEST(GameAdvertiserTest, TheFirstReplyBecomesLobbyMessagesAndAFailureOneMessage) {
    Service service;
    const std::string reply(AdvertiseServerTask::ReplyLine);
    struct Case {
        std::string Reply;
        std::vector<std::string> Messages;
    };
    // A known code is put into words and here adds the warning line; a code without a text of its
    // own shows what the service wrote after the bracket; code 0 leaves just the reply line.
    const Case cases[] = {
        {"[2] forwarded",
         {reply, std::string(*AdvertiseServerTask::CodeText(2)), std::string(AdvertiseServerTask::WarningLine)}},
        {"[-7] Our own reason", {reply, "Our own reason"}},
        {"[0] listed", {reply}},
    };
    Advertised game(service.Http.Address("/advertise"));
    const int32_t ann = game.Lobby.Join("Ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        service.Answer(c.Reply);
        // An advertiser reports only the first reply it gets, so every case needs a new one.
        game.Advertiser = std::make_unique<GameAdvertiser>(game.Beacon, CurlHttpClient::Factory());
        game.Refresh();
        // Later replies are not reported.
        game.At(game.Lobby.Clock.NowMilliseconds() + 1001, true);
        // One more pass on the host after the announcement has finished, so that a message it
        // might still cause would be seen.
        game.Refresh();
        const std::vector<std::string> messages = game.Lobby.Messages(ann);
        ASSERT_EQ(messages.size(), c.Messages.size());
        // Compared by position, so the order of the messages counts as well.
        for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_NE(messages[i].find(c.Messages[i]), std::string::npos);
    }

    // An unreachable service is told once, however often the lobby changes.
    Advertised unreachable(::Veltor::Testing::UnusedLoopbackAddress("/advertise"));
    const int32_t bo = unreachable.Lobby.Join("Bo");
    unreachable.Refresh();
    // Steps of 1001 ms clear the minimum gap, so each of the eleven changes from 3000 to 13010 may
    // cause another failed announcement.
    for (int64_t time = 3000; time < 14000; time += 1001) {
        unreachable.At(time, true);
        unreachable.Refresh();
    }
    const std::vector<std::string> messages = unreachable.Lobby.Messages(bo);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(AnyHolds(messages, AdvertiseServerTask::FailureLine));
}

// The first announcement goes out as the host starts, before its own
// client has joined: what the service answered, or that it could not be
// reached, waits for the first player instead of going to an empty lobby.
TEST(GameAdvertiserTest, WhatTheFirstAnnouncementMetWaitsForTheFirstPlayer) {
    Service service;
    service.Answer("[0] listed");
    struct Case {
        std::string Address;
        std::string_view Line;
    };
    const Case cases[] = {
        {service.Http.Address("/advertise"), AdvertiseServerTask::ReplyLine},
        {::Veltor::Testing::UnusedLoopbackAddress("/advertise"), AdvertiseServerTask::FailureLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Advertised game(c.Address);
        // Two refreshes with nobody in the lobby: the announcement is made and finished, and the
        // host gets another pass in which it could drop the message.
        game.Refresh();
        game.Refresh();
        const int32_t ann = game.Lobby.Join("Ann");
        game.Refresh();
        // A further announcement after Ann has joined. She must still end up with a single
        // message, the one that waited for her.
        game.At(3000, true);
        const std::vector<std::string> messages = game.Lobby.Messages(ann);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.Line), std::string::npos) << messages[0];
    }
}

// Turns the calls it gets into lines of text, so a test can compare their order and arguments in
// one go.
class RecordingHook final : public LanAnnouncementHook {
public:
    void Start(std::string_view text, int32_t port) override {
        Calls.push_back(fmt::format("start {} {}", port, text));
    }
    void Update(std::string_view text) override { Calls.push_back(fmt::format("update {}", text)); }
    void Stop() override { Calls.push_back("stop"); }
    std::vector<std::string> Calls;
};

TEST(GameAdvertiserTest, OnlyNetworkHostsAdvertiseOnTheLan) {
    auto hook = std::make_shared<RecordingHook>();
    // The hook is installed for the whole process and not per advertiser, so it is taken out again
    // at the end of the test.
    LanAnnouncementHook::Install(hook);
    for (int32_t type : {0, 1, Server::NetworkType, Server::DedicatedType}) {
        SCOPED_TRACE(type);
        hook->Calls.clear();
        Advertised game(::Veltor::Testing::UnusedLoopbackAddress("/advertise"), false, type);
        game.Lobby.OnHost([&](Server& server) { game.Advertiser->StartLanAdvertising(server); });
        // The types are compared by value: NetworkType and what lies above it announce on the LAN,
        // 0 and 1 do not.
        const bool network = type >= Server::NetworkType;
        EXPECT_EQ(game.Beacon->IsRunning(), network);
        const int32_t port = game.Lobby.OnHost([](Server& server) { return server.Settings().Port; });
        const std::string text = game.LanText();
        EXPECT_EQ(hook->Calls, network ? std::vector<std::string>{fmt::format("start {} {}", port, text)}
                                       : std::vector<std::string>{});
        game.Refresh();
        game.Lobby.OnHost([&](Server& server) { game.Advertiser->StopLanAdvertising(server); });
        EXPECT_FALSE(game.Beacon->IsRunning());
        // The clock was not moved after 1000, so stopping must leave the last change at that time.
        EXPECT_EQ(game.Advertiser->LastChangeTime(), 1000);
        // Guards the index below, which reaches two entries back from the end. The update and the
        // stop are expected for all four types, also where no start was recorded.
        ASSERT_GE(hook->Calls.size(), 2u);
        EXPECT_EQ(hook->Calls[hook->Calls.size() - 2], "update " + text);
        EXPECT_EQ(hook->Calls.back(), "stop");
    }
    LanAnnouncementHook::Install(nullptr);
}

TEST(GameAdvertiserTest, TheBeaconsPortIsDrawnFromItsRange) {
    // The fixed seed draws the same thousand ports in each run, so a failure can be repeated.
    MtRandom random(7);
    for (int32_t i = 0; i < 1000; ++i) {
        const int32_t port = GameAdvertiser::RandomBeaconPort(random);
        EXPECT_GE(port, GameAdvertiser::LowestBeaconPort);
        // The upper limit itself is not part of the range.
        EXPECT_LT(port, GameAdvertiser::BeaconPortLimit);
    }
}

// The beacon listens where the settings say, and only an IPv4 address and
// port is taken: anything else must not fall back to every network.
TEST(GameAdvertiserTest, TheBeaconListensWhereTheSettingsSay) {
    struct Row {
        std::string Address;
        // No value means that the address must be refused.
        std::optional<std::pair<std::string, uint16_t>> Listens;
    };
    const std::vector<Row> rows = {{"", std::pair<std::string, uint16_t>{"0.0.0.0", LanProbeCodec::DiscoveryPort}},
                                   {"127.0.0.1:40123", std::pair<std::string, uint16_t>{"127.0.0.1", 40123}},
                                   {"127.0.0.1", std::nullopt},
                                   {"[::1]:40123", std::nullopt},
                                   {"somewhere:40123", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Address);
        ServerSettingsSection settings;
        settings.LanBeaconAddress = row.Address;
        // A missing port, an IPv6 address and a host name all end here: they raise an error, so a
        // mistyped address does not silently open the beacon elsewhere.
        if (!row.Listens) {
            EXPECT_THROW((void)GameAdvertiser::BeaconOptionsOf(settings), ArgumentError);
            continue;
        }
        const LanBeacon::Options options = GameAdvertiser::BeaconOptionsOf(settings);
        EXPECT_EQ(options.BindAddress.ToString(), row.Listens->first);
        EXPECT_EQ(options.ListenPort, row.Listens->second);
    }
}

} // namespace GameAdvertiserTests
} // namespace Veltor::Common
