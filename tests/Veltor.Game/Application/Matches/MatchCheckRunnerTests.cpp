/*
 * Drives a MatchCheckRunner through whole network match checks without a network or real time. The
 * fixture supplies its services: ticks go into a queue that Step runs one at a time, the clock is
 * a number the tests advance, and connecting starts a local game. A test plays the other side by
 * changing the names of the clients in that game, since the two sides identify themselves through
 * their names. Results are read back from the JSON report on disk and from the printed lines.
 * Services a test adds must be set before the runner is made.
 */
#include "Veltor.Game/Application/Matches/MatchCheckRunner.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>

namespace Veltor {
namespace MatchCheckRunnerTests {

// Both sides share the run identity, while the two tokens tell them apart; a client's own token is
// the host's peer token and the other way round.
const std::string RunId = "0123456789abcdef0123456789abcdef";
const std::string HostToken = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string ClientToken = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

// A client-side check over a local game, on a clock and a queue the test drives.
class MatchCheckRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build identity is computed from the same folder that the runner gets as its root, so
        // the two agree unless a test changes one.
        build_ = ComputeBuildIdentity(root_.Path());
        // The tick is stored instead of run, so a tick that queues the next one does not recurse
        // and the test can change the game between two ticks.
        services_.QueueTick = [this](std::function<void()> action) { queue_.push_back(std::move(action)); };
        services_.Clock = [this] { return now_; };
        services_.RootFolder = root_.Path();
        services_.ReportRoot = root_.Path() / "support";
        services_.MapReady = [](std::string_view) { return true; };
        // The endpoint is kept for the tests to compare, but no connection is made to it. They
        // then reach the started game through CurrentFrameCommandManager().
        services_.Connect = [this](const EndpointList& endpoint) -> FrameCommandManager& {
            connectedTo_ = endpoint.ToString();
            return StartLocalGame();
        };
        services_.PrintLine = [this](const std::string& line) { printed_.push_back(line); };
    }
    // The current manager is global, so it is unset to keep one test's game out of the next.
    void TearDown() override { SetCurrentFrameCommandManager(nullptr); }

    MatchCheckOptions Options(int32_t timeout = 120, std::string endpoint = "127.0.0.1:4321") {
        std::map<std::string, std::string> values = {
            {"CheckMode", "Client"},        {"CheckEndpoint", endpoint},
            {"CheckBuildIdentity", build_}, {"CheckRunIdentity", RunId},
            {"CheckOwnToken", ClientToken}, {"CheckPeerToken", HostToken},
            {"CheckRunName", "unit"},       {"CheckTimeout", std::to_string(timeout)},
            {"CheckFrameTarget", "25"}};
        // The key is removed, not set to an empty text, because a missing endpoint is what makes
        // the client look for its host by discovery.
        if (endpoint.empty()) values.erase("CheckEndpoint");
        return MatchCheckOptions::FromLookup([values](std::string_view key) -> std::optional<std::string> {
            auto it = values.find(std::string(key));
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }

    // The hooks in services_ are handed over at this point, so a test fills them in before it
    // calls Start.
    std::shared_ptr<MatchCheckRunner> Start(MatchCheckOptions options) {
        auto runner = std::make_shared<MatchCheckRunner>(std::move(options), services_);
        runner->Run();
        return runner;
    }

    // Runs the queued tick; false when none was queued.
    bool Step() {
        if (queue_.empty()) return false;
        // The action is moved out and its slot removed before the call, because the action may
        // push the next tick onto the same queue.
        std::function<void()> action = std::move(queue_.front());
        queue_.pop_front();
        action();
        return true;
    }

    // The file is parsed anew at each call, so this shows the last report written, which can lag
    // behind the runner's own state.
    nlohmann::json Report(const MatchCheckRunner& runner) {
        return nlohmann::json::parse(Testing::ReadFileText(runner.ReportPath()));
    }

    SessionClient& LocalClient() { return *CurrentFrameCommandManager()->LocalClient(); }
    // Index 7 is the client number that the connection events in the host test refer to. The
    // returned reference points at the client in the game's own list, so writing through it
    // changes what the runner sees.
    SessionClient& AddPeer(std::string name) {
        SessionClient peer;
        peer.Index = 7;
        peer.Name = std::move(name);
        auto& clients = CurrentFrameCommandManager()->GameSetup().Clients;
        clients.push_back(peer);
        return clients.back();
    }

    Testing::TempDirectory root_;
    std::string build_;
    MatchCheckRunner::Services services_;
    std::deque<std::function<void()>> queue_;
    // Milliseconds; it moves only when a test adds to it.
    int64_t now_ = 1000;
    std::string connectedTo_;
    std::vector<std::string> printed_;
};

TEST_F(MatchCheckRunnerTest, WithoutAPeerTheCheckCountsTheSecondsAndTimesOut) {
    std::vector<int32_t> subscribed;
    // The handler is dropped, so no game is ever announced and the check can end only by its
    // timeout.
    services_.SubscribeDiscovery = [&](auto) { subscribed.push_back(1); };
    services_.StartDiscoveryQuery = [] {};
    int stopped = 0;
    services_.StopDiscovery = [&] { ++stopped; };
    auto runner = Start(Options(5, ""));
    EXPECT_EQ(subscribed.size(), 1u);
    EXPECT_EQ(Report(*runner)["status"], "waiting");
    EXPECT_EQ(Report(*runner)["role"], "discovered client");
    int steps = 0;
    // The limit of 40 ends the loop even if the check fails to time out.
    for (; steps < 40 && Step(); ++steps) {
        if (!runner->Done()) {
            EXPECT_EQ(Report(*runner)["status"], "waiting");
        }
        now_ += 500;
    }
    // A timeout of 5 reads as 15: the ticks at 0, 0.5, ... 14.5 seconds wait, the one at 15 fails.
    EXPECT_EQ(steps, 31);
    EXPECT_TRUE(runner->Done());
    const nlohmann::json report = Report(*runner);
    EXPECT_EQ(report["status"], "failure");
    EXPECT_EQ(report["detail"], "The check timed out before it connected.");
    // Discovery was still running at the timeout, so the failure has to stop it, and just once.
    EXPECT_EQ(stopped, 1);
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printed_[0], "The network match check failed (mode 2): The check timed out before it connected.");
    // The prefix up to "(mode " has 37 characters and the separator "): " has 3, which makes 40.
    EXPECT_EQ(MatchCheckRunner::FailedLinePrefix.size() + MatchCheckRunner::FailedLineSeparator.size(), 40u);
    // No connection was made, so there is no time to report and the value stays at -1.
    EXPECT_EQ(report["connectMs"], -1);
    // The values keep their order; the first and the last are fixed.
    EXPECT_EQ(report.size(), 34u);
    // The plain json type sorts its keys, so the order in the file can be seen only through
    // ordered_json.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(Testing::ReadFileText(runner->ReportPath()));
    EXPECT_EQ(ordered.begin().key(), "status");
    EXPECT_EQ((--ordered.end()).key(), "now");
    EXPECT_FALSE(Step()) << "a finished check queues nothing";
}

TEST_F(MatchCheckRunnerTest, ANameIsHeldForTwoTicksThenTheNextIsRequested) {
    auto runner = Start(Options());
    EXPECT_EQ(connectedTo_, "127.0.0.1:4321");
    EXPECT_EQ(Report(*runner)["status"], "connected");
    EXPECT_EQ(Report(*runner)["role"], "direct client");
    const std::vector<std::string> names = runner->ActiveNames();
    // The names are indexed up to 5 below, so the count is asserted first.
    ASSERT_EQ(names.size(), 21u);
    std::vector<std::string> requested;
    // Twelve ticks at two per name reach the names 0 to 5. The clock stands still, so the change
    // of name depends on ticks and not on time.
    for (int tick = 0; tick < 12; ++tick) {
        ASSERT_TRUE(Step());
        requested.push_back(runner->RequestedName().value_or(""));
        // The host applies every rename before the next tick.
        LocalClient().Name = runner->RequestedName();
    }
    const std::vector<std::string> expected = {names[0], names[0], names[1], names[1], names[2], names[2],
                                               names[3], names[3], names[4], names[4], names[5], names[5]};
    // The first tick requests; each name then holds for two ticks after it took effect.
    EXPECT_EQ(requested, expected);
    EXPECT_FALSE(runner->Done());
}

TEST_F(MatchCheckRunnerTest, AThirdClientFailsTheCheckAtOnce) {
    auto runner = Start(Options());
    AddPeer("one");
    AddPeer("two");
    // The local client and the two added ones make three. One tick is enough, with no wait for the
    // timeout.
    ASSERT_TRUE(Step());
    EXPECT_TRUE(runner->Done());
    EXPECT_EQ(Report(*runner)["detail"], "The match has 3 clients instead of 2.");
}

TEST_F(MatchCheckRunnerTest, APairedPeerAndTheFrameTargetMeanSuccess) {
    auto runner = Start(Options());
    // The identity a real host would have for this run. Its token is the one the client's options
    // name as the peer's, and its build and run identity match the client's.
    MatchIdentity host;
    host.Role = 1;
    host.RunIdentity = RunId;
    host.Token = HostToken;
    host.BuildIdentity = build_;
    host.InstanceText = "00000000-0000-0000-0000-0000000000aa";
    const std::vector<std::string> hostNames = host.CandidateNames();
    AddPeer(hostNames[0]);
    // The host cycles through its names; the client reads one per tick.
    for (std::size_t i = 0; i < hostNames.size() && !runner->PeerFound(); ++i) {
        // A name carries just part of the identity, so the client has to collect several before it
        // knows its peer. One pass over the list must be enough, and the loop stops as soon as the
        // peer is found.
        CurrentFrameCommandManager()->GameSetup().Clients.back().Name = hostNames[i];
        ASSERT_TRUE(Step());
        ASSERT_FALSE(runner->Done()) << Report(*runner)["detail"];
    }
    ASSERT_TRUE(runner->PeerFound());
    // The first argument is the side that bears the name, the second its peer, so the host's name
    // further down takes them the other way round. Once paired, the client's list of candidates
    // shrinks to this one name.
    const std::string pairName = MatchIdentity::ExpectedPairName(runner->LocalIdentity(), host);
    ASSERT_EQ(runner->ActiveNames(), std::vector<std::string>{pairName});

    // Both take their pair names; the world then runs to the frame target.
    CurrentFrameCommandManager()->GameSetup().Clients.back().Name =
        MatchIdentity::ExpectedPairName(host, runner->LocalIdentity());
    SimulationWorld world(WorldKind::Match);
    CurrentFrameCommandManager()->SetWorld(&world);
    CurrentFrameCommandManager()->SetNetworkFrame(1);
    // Each round applies the requested name, moves the world one frame on and lets the runner
    // look. The frame target is 25, so 60 rounds leave room for the pairing and still end the
    // loop.
    for (int tick = 0; tick < 60 && !runner->Done(); ++tick) {
        LocalClient().Name = runner->RequestedName();
        world.Tick();
        ASSERT_TRUE(Step());
    }
    // The world is a local object and the manager holds a pointer to it, so the pointer is cleared
    // before the world goes out of scope.
    CurrentFrameCommandManager()->SetWorld(nullptr);
    ASSERT_TRUE(runner->Done());
    EXPECT_EQ(Report(*runner)["status"], "success") << Report(*runner)["detail"];
    EXPECT_GE(world.FrameNumber(), 25);
    EXPECT_EQ(Report(*runner)["peerInstance"], host.InstanceText);
    EXPECT_EQ(Report(*runner)["peerFound"], true);
    // A success is told by the report alone; the printed line belongs to failures.
    EXPECT_TRUE(printed_.empty());
}

TEST_F(MatchCheckRunnerTest, ADiscoveredPeerMustBeTheInstanceItsGameAnnounced) {
    std::function<void(const DiscoveredEntry&)> announce;
    // The runner's handler is kept so that the test can announce games at the moment it chooses.
    services_.SubscribeDiscovery = [&](std::function<void(const DiscoveredEntry&)> handler) { announce = handler; };
    services_.StartDiscoveryQuery = [] {};
    int stopped = 0;
    services_.StopDiscovery = [&] { ++stopped; };
    auto runner = Start(Options(120, ""));
    ASSERT_TRUE(announce);
    // An announcement whose name is not the expected one is passed over and discovery goes on.
    announce({"svc", "Game:\n\tName: someone else\n\tAddress: 127.0.0.1:1\n"});
    EXPECT_EQ(connectedTo_, "");
    // The name is built from the run name, the run identity, the host's token and the build, so it
    // matches and the client connects. The announced instance ends in bb and is remembered for the
    // comparison below.
    announce({"svc", "Game:\n\tName: " + PeerServerName("unit", RunId, HostToken, build_) +
                         "\n\tAddress: 127.0.0.1:4444\n\tInstance: 00000000-0000-0000-0000-0000000000bb\n"});
    EXPECT_EQ(connectedTo_, "127.0.0.1:4444");
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Report(*runner)["role"], "discovered client");

    // All but the instance is right: it ends in aa where the announcement said bb. The client can
    // notice this only after it has read enough of the peer's names, so the failure comes after
    // the connection.
    MatchIdentity host;
    host.Role = 1;
    host.RunIdentity = RunId;
    host.Token = HostToken;
    host.BuildIdentity = build_;
    host.InstanceText = "00000000-0000-0000-0000-0000000000aa";
    AddPeer("");
    for (const std::string& name : host.CandidateNames()) {
        CurrentFrameCommandManager()->GameSetup().Clients.back().Name = name;
        ASSERT_TRUE(Step());
        // The check may fail before the last name has been read, and a finished check queues no
        // further tick, so Step would then return false.
        if (runner->Done()) break;
    }
    ASSERT_TRUE(runner->Done());
    EXPECT_EQ(Report(*runner)["detail"], "The peer's instance is not the one discovery found.");
    EXPECT_EQ(stopped, 1) << "discovery had ended when the check connected";
}

TEST_F(MatchCheckRunnerTest, TheHostConfirmsItsMarkerByTheConnectionEventAndFailsOnAnyOther) {
    std::optional<ServerSettingsSection> hosted;
    // The host looks its map up by name and must pass on the id found, here "map-7", not the name.
    services_.FindMap = [](std::string_view name) -> std::optional<std::string> {
        return name == "Check Field" ? std::optional<std::string>("map-7") : std::nullopt;
    };
    // The settings are kept for inspection. The returned endpoint is the one the runner then
    // connects to, so the host joins its own game as a client.
    services_.StartHost = [&](const ServerSettingsSection& settings) {
        hosted = settings;
        return EndpointList::CreateSingle("127.0.0.1", settings.Port);
    };
    std::function<void(const MatchCheckConnectionEvent&)> events;
    int unsubscribed = 0;
    // The runner receives a function that ends the subscription; counting its calls shows that it
    // is used once.
    services_.SubscribeConnectionEvents = [&](FrameCommandManager&, auto handler) {
        events = handler;
        return std::function<void()>([&] { ++unsubscribed; });
    };
    // Options() describes a client, so the mode and the port are set and the two tokens are
    // swapped to turn it into the host.
    MatchCheckOptions options = Options();
    options.Mode = 1;
    options.OwnToken = HostToken;
    options.PeerToken = ClientToken;
    options.Port = 4999;
    auto runner = Start(options);
    ASSERT_TRUE(hosted);
    EXPECT_EQ(hosted->Name, PeerServerName("unit", RunId, HostToken, build_));
    EXPECT_EQ(hosted->Port, 4999);
    EXPECT_EQ(hosted->Map, "map-7");
    EXPECT_FALSE(hosted->AllowSpectators);
    EXPECT_EQ(connectedTo_, "127.0.0.1:4999");
    EXPECT_EQ(Report(*runner)["role"], "host");
    ASSERT_TRUE(events);
    // Before the marker, events are none of the check's business.
    events({"x", 1, 2, 3, 4});
    EXPECT_FALSE(runner->Done());

    FrameCommandManager& manager = *CurrentFrameCommandManager();
    manager.GameSetup().GlobalSettings.MapId = "map-7";
    manager.GameSetup().GlobalSettings.StateFlags = 2;
    // The client's side of the pair, played by the test with role 2 and the client's token.
    MatchIdentity client;
    client.Role = 2;
    client.RunIdentity = RunId;
    client.Token = ClientToken;
    client.BuildIdentity = build_;
    client.InstanceText = "00000000-0000-0000-0000-0000000000cc";
    SessionClient& peer = AddPeer("");
    peer.IdentityText = "map-7";
    peer.StatusA = 3;
    peer.StatusB = 42;
    for (const std::string& name : client.CandidateNames()) {
        CurrentFrameCommandManager()->GameSetup().Clients.back().Name = name;
        // The requested name is applied to the local client as well, as a real host would do for
        // both sides.
        LocalClient().Name = runner->RequestedName();
        ASSERT_TRUE(Step());
        if (runner->PeerFound()) break;
    }
    ASSERT_TRUE(runner->PeerFound());
    CurrentFrameCommandManager()->GameSetup().Clients.back().Name =
        MatchIdentity::ExpectedPairName(client, runner->LocalIdentity());
    LocalClient().IdentityText = "map-7";
    LocalClient().StatusA = 5;
    LocalClient().StatusB = 100;
    // A second passes per tick, so that every tick rewrites the report.
    for (int tick = 0; tick < 4; ++tick) {
        LocalClient().Name = runner->RequestedName();
        now_ += 1000;
        ASSERT_TRUE(Step());
    }
    EXPECT_EQ(Report(*runner)["hostMarkerSent"], true) << Report(*runner)["detail"];
    // The awaited confirmation names the hosted map, the peer's index 7 and the marker's own
    // percentage.
    events({"map-7", MatchCheckRunner::ConfirmationEventKind, 7, MatchCheckRunner::MarkerPercent, 1});
    LocalClient().Name = runner->RequestedName();
    // The event is noted when it arrives, but the report shows it only after it is next written,
    // so the clock moves on a second and one more tick runs.
    now_ += 1000;
    ASSERT_TRUE(Step());
    EXPECT_EQ(Report(*runner)["hostConfirmed"], true);
    EXPECT_FALSE(runner->Done());
    // Same map and client but another kind. With the marker sent, this ends the check inside the
    // handler, without waiting for a tick.
    events({"map-7", 11, 7, 0, 0});
    EXPECT_TRUE(runner->Done());
    EXPECT_EQ(Report(*runner)["detail"], "An unexpected connection event (kind 11, client 7, code 0) arrived.");
    EXPECT_EQ(unsubscribed, 1);
}

TEST_F(MatchCheckRunnerTest, ReasonsAreEscapedAndTheBuildMustMatch) {
    auto runner = Start(Options());
    // The text has a quote, a line break, a control byte and a byte that is not valid UTF-8. JSON
    // needs the first three escaped, and they come back unchanged when parsed; the last is
    // replaced by U+FFFD, the bytes EF BF BD.
    runner->Fail("a \"quoted\"\nline \x01 and \xff bytes");
    const nlohmann::json report = Report(*runner);
    EXPECT_EQ(report["detail"], "a \"quoted\"\nline \x01 and \xEF\xBF\xBD bytes");
    // The parsed report would look the same to a lenient reader, so the file itself is searched
    // for the raw control byte.
    EXPECT_EQ(Testing::ReadFileText(runner->ReportPath()).find('\x01'), std::string::npos);

    MatchCheckOptions other = Options();
    // An identity of the right length that differs from the one computed for the root folder. The
    // constructor accepts it and Run refuses it, while default options already fail in the
    // constructor.
    other.BuildIdentity = std::string(64, 'f');
    auto mismatched = std::make_shared<MatchCheckRunner>(other, services_);
    EXPECT_THROW(mismatched->Run(), InvalidOperationError);
    EXPECT_THROW(MatchCheckRunner(MatchCheckOptions(), services_), ArgumentError);

    // Launch values that ask for nothing start nothing and print nothing;
    // bad ones print their reason.
    EXPECT_FALSE(StartMatchCheckFromLaunchValues([](std::string_view) { return std::nullopt; }, services_));
    // The one line is from the call to Fail above, so neither the refused runners nor the empty
    // launch values added any.
    EXPECT_EQ(printed_.size(), 1u);
    // The lookup answers for the mode alone, and the bad mode is reported without a runner being
    // started.
    EXPECT_FALSE(StartMatchCheckFromLaunchValues(
        [](std::string_view key) { return key == "CheckMode" ? std::optional<std::string>("x") : std::nullopt; },
        services_));
    EXPECT_EQ(printed_.back(), "Network match check: The check mode \"x\" is neither Host nor Client.");
}

} // namespace MatchCheckRunnerTests
} // namespace Veltor
