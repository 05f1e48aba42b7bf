/*
 * Starts hosts on loopback sockets and talks to them as game clients do, comparing both what
 * arrives on the wire and the host's own state. HostFixture builds a host with a counting
 * extension, JoinedClient brings a client through the handshake, and OnHost carries a function to
 * the host thread, where lobby and match state is changed and read. Reading is consuming:
 * ReadUntil drops the packets it passes over, so the order of reads in a test follows the order in
 * which the host sends. A client object that goes away closes its connection, which the host
 * treats as leaving.
 */
#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/MapStatusChecks.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Network/HostTestClient.h"
#include "TestSupport/Network/OnHostThread.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace Veltor {
namespace ServerTests {

using Testing::HostPacket;
using Testing::HostTestClient;
using Bytes = std::vector<uint8_t>;

// Port 0 lets the system choose a free port, so several hosts can run at once. The port really
// opened is read back from ListenEndPoints.
const IpEndPoint Loopback = *IpEndPoint::TryParse("127.0.0.1:0");

// The title of the one map that has one.
std::optional<std::string> LakeTitle(std::string_view id) {
    if (id == "lake") return "Lake";
    return std::nullopt;
}

// The hooks of the content are left unset here, so a host built from it has no map cache, no map
// checks and no player records until a test fills them in.
HostContent TestContent() {
    HostContent content;
    content.ContentId = "test-content";
    content.ContentVersion = "1.0";
    return content;
}

// Counts its hooks; handles the lobby command "mine", and fails on "fail"
// after renaming the lobby's map.
class CountingExtension final : public Object, public HostTickHook, public LobbyCommandHook, public HostEmptiedHook {
public:
    void OnHostTick(Server&) override { ++Ticks; }
    bool InterpretLobbyCommand(Server& server, ServerConnection&, SessionClient*, std::string_view text) override {
        // Counts each text that is offered, handled or not, so a test can tell a command that
        // never got here from one that was declined.
        ++Commands;
        if (text == "fail") {
            // The change comes before the throw on purpose: the host has to undo it, and a test
            // compares the map id afterwards.
            server.LobbyInfo().GlobalSettings.MapId = "half-done";
            throw ArgumentError("The command cannot be carried out.", "text");
        }
        return text == "mine";
    }
    void OnHostEmptied(Server&) override { ++Emptied; }
    // The hooks count on the host thread while the tests read from their own, hence the atomics.
    std::atomic<int> Ticks{0};
    std::atomic<int> Commands{0};
    std::atomic<int> Emptied{0};

    static const TypeInfo& StaticType() {
        // The description names the three hook interfaces besides the class itself. The local
        // static is built on first use and then shared.
        static const TypeInfo& info = TypeInfo::Describe<CountingExtension>("CountingExtension")
                                          .Interface<HostTickHook>()
                                          .Interface<LobbyCommandHook>()
                                          .Interface<HostEmptiedHook>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct HostFixture {
    explicit HostFixture(int32_t type = Server::NetworkType, ServerSettingsSection settings = {},
                         const MillisecondClock* clock = nullptr, HostContent content = TestContent(),
                         std::optional<std::set<std::string>> allowedMaps = std::nullopt,
                         std::filesystem::path replayDirectory = {}) {
        Server::Options options;
        options.ReplayDirectory = std::move(replayDirectory);
        options.AllowedMaps = std::move(allowedMaps);
        options.Clock = clock;
        // Short waits keep an idle host ticking and let it notice a stop quickly, so that the many
        // hosts built here do not slow the tests down.
        options.EventWaitMs = 20;
        options.AcceptWaitMs = 20;
        options.Extensions.push_back(Extension);
        const IpEndPoint endPoints[] = {Loopback};
        Host = std::make_unique<Server>(endPoints, std::move(settings), std::move(content), type, std::move(options));
    }
    // The endpoint with the port the system chose, not the port 0 that was asked for.
    IpEndPoint EndPoint() const { return Host->ListenEndPoints().front(); }

    // Runs on the host thread and waits for it.
    template <class F>
    auto OnHost(F f) {
        return Testing::OnHostThread(*Host, std::move(f));
    }

    // Declared before Host, so it exists when the constructor hands it over and is destroyed after
    // the host, whose thread may still call its hooks until then.
    std::shared_ptr<CountingExtension> Extension = std::make_shared<CountingExtension>();
    std::unique_ptr<Server> Host;
};

// One packet can carry several commands, so all their names are searched and not just the first.
bool IsCommand(const HostPacket& packet, std::string_view name) {
    const auto names = packet.CommandNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Joins and reads up to the lobby setup the host sends on admission.
std::unique_ptr<HostTestClient> JoinedClient(HostFixture& fixture, std::string name) {
    auto client = std::make_unique<HostTestClient>(fixture.EndPoint());
    client->Join(std::move(name));
    // Once the setup has arrived the host has admitted the client and its lobby entry exists.
    // Clients joined one after another therefore stand in Clients in that order, and the first is
    // the administrator. EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(client->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    return client;
}

TEST(ServerTest, GreetsEachClientWithItsIndexThenAsksForTheHandshake) {
    HostFixture fixture;
    HostTestClient first(fixture.EndPoint());
    // The greeting is two little-endian int32 values, the second being the index given to this
    // client: 1 for the first connection.
    const auto greeting = first.ReadBytes(8);
    ASSERT_TRUE(greeting);
    // Index 0 is the host's own.
    EXPECT_EQ(*greeting, (Bytes{7, 0, 0, 0, 1, 0, 0, 0}));
    const auto request = first.ReadPacket();
    ASSERT_TRUE(request);
    // The handshake request comes from index 0, the host, in frame 0, which carries commands that
    // take effect at once instead of in a match frame.
    EXPECT_EQ(request->Client, 0);
    EXPECT_EQ(request->Frame(), 0);
    EXPECT_EQ(request->Payload()[0], CommandRecord::ShortForm);
    const auto text = request->CommandText(EngineCommandNames::HandshakeRequest);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("test-content"), std::string::npos);

    HostTestClient second(fixture.EndPoint());
    EXPECT_EQ(second.Join("Bo"), 2);
    // Base64 of 256 bytes, different per connection.
    EXPECT_EQ(second.AuthToken.size(), 344u);
    HostTestClient third(fixture.EndPoint());
    third.Join("Cy");
    // The third connection gets index 3, and its token differs from the second's. The length of
    // 344 above follows from Base64: 256 bytes need 86 groups of three, the last one padded, and
    // 86 times 4 characters are 344.
    EXPECT_EQ(third.Index, 3);
    EXPECT_NE(second.AuthToken, third.AuthToken);
}

TEST(ServerTest, RefusesWithThePasswordErrorAndTheProtocolText) {
    ServerSettingsSection settings;
    settings.Password = "secret";
    HostFixture fixture(Server::NetworkType, settings);
    struct Case {
        std::optional<std::string> Password;
        int32_t Protocol;
        std::string_view Command;
        std::string_view Text;
    };
    // A missing and an empty password both count as none given, which is told apart from a wrong
    // one. The last row has the right password, so its refusal comes from the protocol number
    // alone.
    const Case cases[] = {
        {std::nullopt, 23, EngineCommandNames::PasswordError, Server::PasswordRequiredText},
        {"", 23, EngineCommandNames::PasswordError, Server::PasswordRequiredText},
        {"guess", 23, EngineCommandNames::PasswordError, Server::WrongPasswordText},
        {"secret", 7, EngineCommandNames::ServerError, Server::ProtocolMismatchText},
    };
    for (const Case& c : cases) {
        HostTestClient client(fixture.EndPoint());
        client.Join("Ann", c.Password, c.Protocol);
        const auto refusal = client.ReadPacket();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->CommandText(c.Command), std::string(c.Text));
        // The refusal must be readable before the connection closes, so that the player learns the
        // reason.
        EXPECT_TRUE(client.WaitForClose());
    }
    HostTestClient admitted(fixture.EndPoint());
    admitted.Join("Ann", "secret");
    EXPECT_TRUE(admitted.ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    // The four refused clients left no trace in the lobby: the first one admitted becomes
    // administrator although its index is not 1.
    const bool admin = fixture.OnHost([&](Server& server) {
        const SessionClient* client = server.LobbyInfo().ClientWithIndex(admitted.Index);
        return client != nullptr && client->IsAdmin;
    });
    EXPECT_TRUE(admin);
    // The refused connections used up the indices 1 to 4. An index is not given out again after
    // its connection ends.
    EXPECT_EQ(admitted.Index, 5);
}

// Declared ahead because tests above its definition already send this order.
Bytes MoveOrder();

TEST(ServerTest, MovesAcknowledgesAndRelaysFramesToTheOthersOnly) {
    HostFixture fixture(1);
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo");
    fixture.OnHost([](Server& server) {
        server.SetGameSave(std::make_unique<CommandStreamRecorder>());
        // A start refuses an administrator who is not ready, so every client is made ready first.
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        server.StartGame();
    });

    // Ann's first frame after the start frame 1 runs one frame later.
    const Bytes orders = MoveOrder();
    // Ann sends frame 1 and the host schedules it for frame 2. Her acknowledgement names that
    // frame in its first four bytes, {2, 0, 0, 0}, followed by the marker 0x10; Bo receives the
    // same payload in frame 2 under Ann's index.
    ann->Send(1, orders);
    const auto ack = ann->ReadUntil([](const HostPacket& p) { return p.Data.size() == 6 && p.Data[4] == 0x10; });
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->Data, (Bytes{2, 0, 0, 0, 0x10, 1}));
    const auto relayed = bo->ReadUntil(
        [&](const HostPacket& p) { return p.Frame() == 2 && p.Client == ann->Index && p.Data.size() > 4; });
    // The search above asks for more than 4 bytes because a packet of exactly 4 is an empty frame
    // without orders.
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->Client, ann->Index);
    EXPECT_EQ(Bytes(relayed->Payload().begin(), relayed->Payload().end()), orders);

    // A sync check goes on unchanged and is not acknowledged.
    const Bytes sync = {0x65, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A sync check is 13 bytes, which with the 4 bytes of the frame number makes the 17 looked for
    // below. It is relayed in frame 2 as sent, not moved one frame on like the orders.
    ann->Send(2, sync);
    const auto relayedSync = bo->ReadUntil([](const HostPacket& p) { return p.Frame() == 2 && p.Data.size() == 17; });
    ASSERT_TRUE(relayedSync);
    EXPECT_EQ(Bytes(relayedSync->Payload().begin(), relayedSync->Payload().end()), sync);
    EXPECT_TRUE(ann->NothingWithin(std::chrono::milliseconds(200)));
    // The recorder set before the start has followed the match: both the orders and the sync check
    // ran in frame 2.
    EXPECT_EQ(fixture.OnHost([](Server& server) { return server.GameSave()->LastRecordedFrame; }), 2);
}

TEST(ServerTest, DropsAConnectionThatSendsFramesBeforeItHasJoined) {
    HostFixture fixture;
    auto ann = JoinedClient(fixture, "Ann");
    HostTestClient stranger(fixture.EndPoint());
    // Reading the greeting and the handshake request first makes sure the host has set this
    // connection up and is waiting for a handshake when frame 5 comes.
    ASSERT_TRUE(stranger.ReadBytes(8));
    ASSERT_TRUE(stranger.ReadPacket());
    stranger.Send(5, MoveOrder());
    EXPECT_TRUE(stranger.WaitForClose());
    // Frame 0 carries ordinary lobby traffic, so a packet with another frame number could only be
    // the stranger's order passed on. The wait of 100 ms passes without one.
    EXPECT_FALSE(ann->ReadUntil([](const HostPacket& p) { return p.Frame() != 0; }, std::chrono::milliseconds(100)));
    // Frame 0 of another reaches the handshake, which it is not.
    HostTestClient other(fixture.EndPoint());
    // Here the frame number is acceptable but the command is not a handshake, which ends the
    // connection just the same.
    ASSERT_TRUE(other.ReadBytes(8));
    other.SendCommand("NotAHandshake", "x");
    EXPECT_TRUE(other.WaitForClose());
}

TEST(ServerTest, AJoiningClientsHandshakeIsNotRecorded) {
    HostFixture fixture;
    fixture.OnHost([](Server& server) { server.SetGameSave(std::make_unique<CommandStreamRecorder>()); });
    auto ann = JoinedClient(fixture, "Ann");
    // The value -1 belongs to a recorder that has not recorded a frame. Ann's handshake arrived in
    // frame 0 and would have raised it to 0 had it been written.
    EXPECT_EQ(fixture.OnHost([](Server& server) { return server.GameSave()->LastRecordedFrame; }), -1);
}

TEST(ServerTest, ComparesSyncChecksAndAppliesOutcomeBits) {
    HostFixture fixture;
    const Bytes a = {0x65, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes b = a;
    b[1] = 2;
    Testing::CapturedLog log;
    fixture.OnHost([&](Server& server) {
        // The first check of a frame is kept as the reference for the others. An equal one from
        // client 2 changes nothing, while client 3's differs in one byte and counts as a desync.
        server.RecordAndCheck(5, a, 1);
        server.RecordAndCheck(5, a, 2);
        EXPECT_EQ(server.DesyncCount(), 0);
        server.RecordAndCheck(5, b, 3);
        EXPECT_EQ(server.DesyncCount(), 1);
        // A check of 14 bytes instead of 13 is logged and left out of the comparison, so the
        // desync count stays at 1.
        server.RecordAndCheck(6, Bytes(14, 0x65), 1);
        EXPECT_EQ(server.DesyncCount(), 1);

        // The entries are a player index and a team, three players on three teams. The bits of
        // byte 5 in a sync check mark who has lost: 0b0001 is player 0, and 0b0101 adds player 2.
        server.PlayerOutcomes() = {{0, 1}, {1, 2}, {2, 3}};
        Bytes lost = a;
        lost[5] = 0b0001;
        // After frame 7 two teams are still in the game, so nothing is decided yet.
        server.HandleSyncPayload(7, lost);
        lost[5] = 0b0101;
        server.HandleSyncPayload(8, lost);
        EXPECT_EQ(server.PlayerOutcomes()[0].Outcome, 2);
        EXPECT_EQ(server.PlayerOutcomes()[2].Outcome, 2);
        // Only player 1 is left: the game is decided in its favour.
        EXPECT_EQ(server.PlayerOutcomes()[1].Outcome, 1);
        // The outcome is fixed in the frame that left one team standing: 8, not the 7 in which the
        // first player lost. Outcome 2 is a loss and 1 a win.
        EXPECT_EQ(server.OutcomeFrame(), 8);
    });
    bool logged = false;
    for (const std::string& line : log.Lines()) logged = logged || line.find("14 bytes") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(ServerTest, ConnectionQualityFollowsTheAveragePing) {
    HostFixture fixture;
    auto ann = JoinedClient(fixture, "Ann");
    for (auto [ping, level] :
         {std::pair{239, ConnectionQualityLevel::Good}, std::pair{240, ConnectionQualityLevel::Moderate},
          std::pair{359, ConnectionQualityLevel::Moderate}, std::pair{360, ConnectionQualityLevel::Poor}}) {
        const auto quality = fixture.OnHost([ping = ping](Server& server) {
            // The two samples lie evenly around the wanted average: for 239 they are 238 and 240,
            // which is still Good, while 239 and 241 average 240 and are Moderate. The rows cover
            // both sides of the limits 240 and 360.
            const int32_t samples[] = {ping - 1, ping + 1};
            server.UpdateConnectionQuality(*server.Connections().front(), samples);
            return server.LobbyInfo().Clients.front().ConnectionQuality;
        });
        EXPECT_EQ(quality, level) << ping;
    }
    // An overflowing window is skipped.
    fixture.OnHost([](Server& server) {
        // The sum of these samples does not fit an int32. The call has to return normally instead
        // of throwing on the host thread.
        const int32_t samples[] = {INT32_MAX, 1};
        server.UpdateConnectionQuality(*server.Connections().front(), samples);
    });
}

TEST(ServerTest, LimitsChatFloods) {
    // The clock moves only through Advance, so the waiting times in the notices are exact however
    // slowly the test runs.
    ManualMillisecondClock clock(1000000);
    HostFixture fixture(Server::NetworkType, {}, &clock);
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo");
    const auto blockedSeconds = [](const HostPacket& p) {
        return p.CommandText(EngineCommandNames::LocalizedMessages).value_or("").find("chat-temporarily-disabled") !=
               std::string::npos;
    };
    // A newcomer waits 5 s: at 3 s it is told 2 seconds.
    clock.Advance(3000);
    // Bo joined at clock time 0 and 3 of the 5 seconds have passed, which leaves the 2 that the
    // refusal must name.
    bo->SendCommand(EngineCommandNames::Chat, "hi");
    const auto refused = bo->ReadUntil(blockedSeconds);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->CommandText(EngineCommandNames::LocalizedMessages)->find("Value: 2"), std::string::npos);

    // The administrator: 1-4 pass, the 5th passes with a 15 s notice, the 6th is refused.
    for (int i = 1; i <= 5; ++i) {
        // The clock stands still during the loop, so the five lines fall into one flood window.
        // Ann joined no earlier than Bo by this clock, yet her lines pass: the newcomer's wait
        // does not hold the administrator back.
        ann->SendCommand(EngineCommandNames::Chat, "line");
        EXPECT_TRUE(bo->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::Chat); })) << i;
    }
    const auto notice =
        ann->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::MessageTimeBase); });
    ASSERT_TRUE(notice);
    ann->SendCommand(EngineCommandNames::Chat, "line");
    // No time has passed since the notice, so the refusal still names the full 15 seconds.
    const auto sixth = ann->ReadUntil(blockedSeconds);
    ASSERT_TRUE(sixth);
    EXPECT_NE(sixth->CommandText(EngineCommandNames::LocalizedMessages)->find("Value: 15"), std::string::npos);
    // The sixth line must not reach the other player; the refusal goes to its sender.
    EXPECT_TRUE(bo->NothingWithin(std::chrono::milliseconds(200)));
}

TEST(ServerTest, HandsLobbyCommandsToExtensionsAndAnswersUnknownOnes) {
    HostFixture fixture;
    auto ann = JoinedClient(fixture, "Ann");
    ann->SendCommand(CommandRecord::LobbyCommandName, "mine");
    ann->SendCommand(CommandRecord::LobbyCommandName, "other");
    // The handled command gets no such answer. Commands of one connection are taken in order, so
    // once the answer to "other" is here, "mine" has been dealt with as well and the count of 2 is
    // final.
    const auto unknown = ann->ReadUntil([](const HostPacket& p) {
        return p.CommandText(EngineCommandNames::LocalizedMessages).value_or("").find(Server::UnknownCommandKey) !=
               std::string::npos;
    });
    EXPECT_TRUE(unknown);
    EXPECT_EQ(fixture.Extension->Commands.load(), 2);
    EXPECT_GT(fixture.Extension->Ticks.load(), 0);
}

TEST(ServerTest, ACommandThatFailsIsRefusedAndLoggedWithItsSenderAndTheHostGoesOn) {
    HostFixture fixture;
    auto ann = JoinedClient(fixture, "Ann");
    // Taken before the failing command, to compare with the map id afterwards.
    const std::optional<std::string> map =
        fixture.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.MapId; });
    Testing::CapturedLog log;
    ann->SendCommand(CommandRecord::LobbyCommandName, "fail");
    // A text no message could carry as it stands is answered all the same.
    ann->SendCommand(CommandRecord::LobbyCommandName, "two\nlines");
    // The answer quotes the text with its line break escaped. It belongs to the second command, so
    // it also shows that the host went on after the first one threw.
    const auto unknown = ann->ReadUntil([](const HostPacket& p) {
        return p.CommandText(EngineCommandNames::LocalizedMessages).value_or("").find("two\\nlines") !=
               std::string::npos;
    });
    EXPECT_TRUE(unknown);
    EXPECT_EQ(fixture.Extension->Commands.load(), 2);
    EXPECT_EQ(fixture.OnHost([](Server& server) { return server.Connections().size(); }), 1u);
    // The extension had already set the id to "half-done" when it threw; the lobby must be back at
    // its earlier value.
    EXPECT_EQ(fixture.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.MapId; }), map);
    bool logged = false;
    // One single line has to carry the command, the sender's name and the error's text.
    for (const std::string& line : log.Lines())
        logged = logged || (line.find("'fail'") != std::string::npos && line.find("Ann") != std::string::npos &&
                            line.find("cannot be carried out") != std::string::npos);
    EXPECT_TRUE(logged);
}

TEST(ServerTest, StartSendsFrameOffsetEmptyFramesOfEveryClientToAll) {
    // The rules' records arrive through the content.
    HostContent content = TestContent();
    // Gives each client an outcome entry of its own, which is where the count of 3 after the start
    // comes from.
    content.CreatePlayerRecords = [](const SessionInfo& setup, std::vector<PlayerOutcome>& outcomes, MtRandom&) {
        for (const SessionClient& client : setup.Clients) outcomes.push_back({client.Index, 1});
    };
    HostFixture fixture(1, {}, nullptr, content);
    std::vector<std::unique_ptr<HostTestClient>> clients;
    for (const char* name : {"Ann", "Bo", "Cy"}) clients.push_back(JoinedClient(fixture, name));
    fixture.OnHost([](Server& server) {
        // A start needs its clients ready, and inside OnHost the lobby can be changed and the game
        // started without a packet coming in between.
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        server.StartGame();
        EXPECT_EQ(server.State(), Server::PlayingState);
        EXPECT_EQ(server.PlayerOutcomes().size(), 3u);
    });
    for (auto& client : clients) {
        std::vector<int32_t> senders;
        for (int i = 0; i < 3; ++i) {
            // A packet of 4 bytes holds a frame number and no orders. This host runs orders one
            // frame after they are sent, so frame 1 has to be filled for everyone: one empty frame
            // for each of the 3 clients, in the order of their indices.
            const auto frame = client->ReadUntil([](const HostPacket& p) { return p.Data.size() == 4; });
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->Frame(), 1);
            senders.push_back(frame->Client);
        }
        EXPECT_EQ(senders, (std::vector<int32_t>{1, 2, 3}));
    }
}

TEST(ServerTest, TheAdministratorLeavingStopsAHostThatIsNotDedicated) {
    HostFixture fixture;
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo");
    // Ann joined first and is the administrator, so her leaving ends the host as well as her own
    // connection.
    ann->Close();
    // Bo hears that client 1 dropped: [0xBF][int32 1] in frame LastFrame + 1.
    const auto dropped = bo->ReadUntil([](const HostPacket& p) { return p.Data.size() == 9 && p.Data[4] == 0xBF; });
    // The packet is 9 bytes long: 4 for the frame, the marker 0xBF and 4 for the index. No match
    // has begun, so the last frame is 0 and the drop is announced in frame 1.
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->Frame(), 1);
    EXPECT_TRUE(bo->WaitForClose());
    EXPECT_EQ(fixture.Host->State(), Server::StoppingState);
}

// A start never brings back a host that is stopping: neither one whose
// refusal of the unready administrator stopped a host that is not
// dedicated, nor one after a stop.
TEST(ServerTest, AStartLeavesAStoppingHostStopping) {
    // StopFirst tells the host to stop before the start is tried. In the other row the start
    // itself runs into an administrator who is not ready.
    struct Case {
        const char* Name;
        ClientState Admin;
        bool StopFirst;
    };
    const Case cases[] = {{"the unready administrator is refused", ClientState::NotReady, false},
                          {"the host was told to stop", ClientState::Ready, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HostFixture fixture(1);
        auto ann = JoinedClient(fixture, "Ann");
        auto bo = JoinedClient(fixture, "Bo");
        fixture.OnHost([&](Server& server) {
            // Entry 0 is Ann, the administrator. Bo is ready in both rows, so that only her state
            // decides.
            server.LobbyInfo().Clients[0].State = c.Admin;
            server.LobbyInfo().Clients[1].State = ClientState::Ready;
            if (c.StopFirst) server.SetStopping();
            server.StartGame();
            EXPECT_EQ(server.State(), Server::StoppingState);
        });
        // Stopping must also be carried out, not just stand in the state: Bo's connection ends.
        EXPECT_TRUE(bo->WaitForClose());
        EXPECT_EQ(fixture.Host->State(), Server::StoppingState);
    }
}

TEST(ServerTest, ANetworkHostEndsAConnectionThatAnnouncesMoreThanItTakes) {
    HostFixture fixture;
    auto fits = JoinedClient(fixture, "Ann");
    // One immediate command of 131072 bytes: its 7-bit text length takes three.
    Bytes largest = {0xFE, 4, 'N', 'o', 't', 'e', 0xF7, 0xFF, 0x07};
    // The form byte, the name length, the four letters of the name and three length bytes make 9
    // bytes. The length bytes F7 FF 07 give 119 + 127 * 128 + 7 * 16384 = 131063, and 9 + 131063
    // is 131072, the largest payload taken.
    largest.resize(131072, 'a');
    fits->Send(0, largest);
    // Staying open for 300 ms is the point here: the payload is exactly at the limit and must not
    // cost Ann her place.
    EXPECT_FALSE(fits->WaitForClose(std::chrono::milliseconds(300)));
    EXPECT_EQ(fixture.OnHost([](Server& server) { return server.Connections().size(); }), 1u);

    HostTestClient tooLarge(fixture.EndPoint());
    ASSERT_TRUE(tooLarge.ReadBytes(8));
    // Only the header is sent. The host has to judge by the announced size and close, without
    // waiting for a payload it would not accept.
    tooLarge.SendRaw(Bytes{0x05, 0x00, 0x02, 0x00, 5, 0, 0, 0}); // size 131077: a payload of 131073
    EXPECT_TRUE(tooLarge.WaitForClose());
}

TEST(ServerTest, AKickVotePassesOnTheSecondYesOfTwoVotersBesideAPlayingTarget) {
    HostFixture fixture;
    fixture.OnHost([](Server& server) {
        // With three slots the three clients are seated as players. Without them they would be
        // observers, who hold no seat in the match.
        for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
            SessionSlot slot;
            slot.Key = key;
            server.LobbyInfo().Slots.Add(key, slot);
        }
    });
    std::vector<std::unique_ptr<HostTestClient>> clients;
    for (const char* name : {"Ann", "Bo", "Cy"}) clients.push_back(JoinedClient(fixture, name));
    fixture.OnHost([](Server& server) {
        server.SetState(Server::PlayingState);
        // Three players on three different teams, entered by hand since the state is set here
        // without a real start.
        server.PlayerOutcomes() = {{1, 1}, {2, 2}, {3, 3}};
        auto& connections = server.Connections();
        // Copies, so the values passed to the votes do not depend on where the lobby keeps its
        // clients.
        SessionClient ann = *server.ClientOf(connections[0].get());
        SessionClient bo = *server.ClientOf(connections[1].get());
        SessionClient cy = *server.ClientOf(connections[2].get());
        KickPoll& poll = server.Poll();
        // A vote to keep opens nothing.
        EXPECT_FALSE(poll.CastVote(*connections[0], ann, *connections[2], cy, 2, false));
        EXPECT_FALSE(poll.IsOpen());
        EXPECT_FALSE(poll.CastVote(*connections[0], ann, *connections[2], cy, 2, true));
        EXPECT_TRUE(poll.IsOpen());
        // One yes among three players is 33 percent, rounded down.
        EXPECT_EQ(poll.LastPercentage(), 33);
        EXPECT_FALSE(poll.CastVote(*connections[0], ann, *connections[2], cy, 2, true)); // already voted
        // CastVote returns true only for the vote that decides. Ann's repeated yes did not count,
        // so Bo's is the second, and the poll closes with it.
        EXPECT_TRUE(poll.CastVote(*connections[1], bo, *connections[2], cy, 2, true));
        EXPECT_FALSE(poll.IsOpen());
    });
    // The end of the vote is announced to the clients, here seen by Bo.
    EXPECT_TRUE(clients[1]->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::VoteEnded); }));
}

TEST(ServerTest, AResumedGameStartsAfterItsLastRecordedFrame) {
    HostFixture fixture(1);
    auto ann = JoinedClient(fixture, "Ann");
    fixture.OnHost([](Server& server) {
        auto save = std::make_unique<CommandStreamRecorder>();
        // Stands for a saved game of 120 frames without the need to play one.
        save->LastRecordedFrame = 120;
        server.SetGameSave(std::move(save));
        server.LobbyInfo().Clients.front().State = ClientState::Ready;
        server.StartGame();
    });
    const auto start = ann->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::StartGame); });
    ASSERT_TRUE(start);
    EXPECT_NE(start->CommandText(EngineCommandNames::StartGame)->find("120"), std::string::npos);
    // Frames up to 120 are already in the save, so the start command names 120 and the first empty
    // frame is 121. The test for a frame above 0 skips packets that belong to the lobby.
    const auto first = ann->ReadUntil([](const HostPacket& p) { return p.Data.size() == 4 && p.Frame() > 0; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Frame(), 121);
}

TEST(ServerTest, ALoadedGameReplaysItsOrdersUnderTheClientsNowInTheirSeats) {
    Testing::TempDirectory directory;
    {
        // A match of one seat, saved with one order at frame 5.
        SessionInfo setup;
        // The recorded player has index 7 in seat Multi0. The seat is what links the save to the
        // lobby below, where another client will have taken it.
        SessionSlot slot;
        slot.Key = "Multi0";
        setup.Slots.Add("Multi0", slot);
        SessionClient player;
        player.Index = 7;
        player.Slot = "Multi0";
        setup.Clients.push_back(player);
        CommandStreamRecorder record;
        record.StartRecording(setup, [](std::string_view) { return std::optional<bool>(true); });
        record.RecordFrame(7, 5, Bytes{0x10, 1, 2});
        record.RecordFrame(7, 6, Bytes{0x65, 6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
        record.Save(directory / "saved");
    }
    HostFixture fixture(1);
    fixture.OnHost([](Server& server) {
        // The seat has to exist before Ann joins, or she would be admitted as an observer and have
        // no part in the saved match.
        SessionSlot slot;
        slot.Key = "Multi0";
        server.LobbyInfo().Slots.Add("Multi0", slot);
    });
    auto ann = JoinedClient(fixture, "Ann");
    const bool started = fixture.OnHost([&](Server& server) {
        // The save has to be in place before StartGame, which reads it to send the recorded
        // frames.
        server.SetGameSave(std::make_unique<CommandStreamRecorder>(CommandStreamRecorder::Load(directory / "saved")));
        server.LobbyInfo().Clients.front().State = ClientState::Ready;
        server.StartGame();
        return server.State() == Server::PlayingState;
    });
    ASSERT_TRUE(started);
    const auto order = ann->ReadUntil([](const HostPacket& p) { return p.Frame() == 5; });
    ASSERT_TRUE(order);
    // Saved under index 7, the order is sent under Ann's index, because she now sits in Multi0.
    // Frame number and payload stay as recorded.
    EXPECT_EQ(order->Client, ann->Index);
    EXPECT_EQ(Bytes(order->Payload().begin(), order->Payload().end()), (Bytes{0x10, 1, 2}));
}

TEST(ServerTest, ADedicatedHostThatRequiresProfilesRefusesAClientWithout) {
    ServerSettingsSection settings;
    // The setting is tried on a dedicated host, and the client joins without a profile. It gets
    // the reason as a server error before the connection closes.
    settings.RequireProfile = true;
    HostFixture fixture(Server::DedicatedType, settings);
    HostTestClient client(fixture.EndPoint());
    client.Join("Ann");
    const auto refusal = client.ReadPacket();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->CommandText(EngineCommandNames::ServerError), std::string(Server::AuthenticationRequiredText));
    EXPECT_TRUE(client.WaitForClose());
}

TEST(ServerTest, StoppingRunsTheShutdownAndClosesEveryConnection) {
    auto fixture = std::make_unique<HostFixture>();
    auto ann = JoinedClient(*fixture, "Ann");
    // A share of its own keeps the extension alive after the fixture is gone, so its counters can
    // still be read.
    const auto extension = fixture->Extension;
    fixture.reset();
    EXPECT_TRUE(ann->WaitForClose());
    // Closing the connections in a shutdown is not the same as the players leaving: the emptied
    // hook must not run for it.
    EXPECT_EQ(extension->Emptied.load(), 0);
    EXPECT_GT(extension->Ticks.load(), 0);
}

TEST(ServerTest, ADedicatedHostGreetsWithItsMessageOfTheDayAndDescribesItsAddress) {
    Testing::TempDirectory directory;
    ServerSettingsSection settings;
    settings.RecordReplays = true;
    HostContent content = TestContent();
    content.SupportDirectory = directory.Path() / "support";
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    options.ReplayDirectory = directory.Path() / "replays";
    // Takes the place of a real address lookup, so the lobby entry can be compared with a known
    // text.
    options.DescribeAddress = [](const IpAddress&) -> std::optional<std::string> { return "Loopland"; };
    const IpEndPoint endPoints[] = {Loopback};
    {
        Server host(endPoints, settings, content, Server::DedicatedType, std::move(options));
        // With recording on, the replay exists while the host is still in the lobby, before a
        // match begins.
        ASSERT_NE(host.HostReplay(), nullptr);
        HostTestClient client(host.ListenEndPoints().front());
        client.Join("Ann");
        const auto motd = client.ReadUntil(
            [](const HostPacket& p) { return p.CommandText(EngineCommandNames::HostText).has_value(); });
        ASSERT_TRUE(motd);
        EXPECT_EQ(*motd->CommandText(EngineCommandNames::HostText), std::string(Server::DefaultMessageOfTheDay));
        std::promise<std::optional<std::string>> info;
        // The action runs later on the host thread and writes into the promise. Waiting for the
        // future keeps the promise alive until that has happened.
        host.PostAction([&](Server& server) { info.set_value(server.LobbyInfo().Clients.front().AddressInfo); });
        EXPECT_EQ(info.get_future().get(), "Loopland");
    }
    // The host is gone by now, so its files are complete. Sending the default message also wrote
    // it to a file in the support directory.
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "support" / Server::MessageOfTheDayFile));
    // A lobby that never started a game leaves no replay behind.
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "replays") &&
                 !std::filesystem::is_empty(directory.Path() / "replays"));
}

// Looks for the key in the packet's localized messages. A packet without such a command counts as
// empty text and gives false.
bool HasMessage(const HostPacket& packet, std::string_view key) {
    return packet.CommandText(EngineCommandNames::LocalizedMessages).value_or("").find(key) != std::string::npos;
}

TEST(ServerTest, ADedicatedHostAnnouncesItselfAndWritesTimedConsoleLines) {
    ServerSettingsSection settings;
    // Nothing usable is left of this name, so the host falls back to the player name given in the
    // options.
    settings.Name = " :#\t";
    settings.EnableSingleplayer = false;
    settings.TimestampFormat = "at %Y";
    std::ostringstream console;
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    options.PlayerName = "Ann";
    options.Console = &console;
    const IpEndPoint endPoints[] = {Loopback};
    Server host(endPoints, settings, TestContent(), Server::DedicatedType, std::move(options));
    // The settings are copied out on the host thread and compared here, so the lobby itself is not
    // touched from this thread.
    std::promise<SessionGlobalSettings> global;
    host.PostAction([&](Server& server) { global.set_value(server.LobbyInfo().GlobalSettings); });
    const SessionGlobalSettings announced = global.get_future().get();
    // A blank name becomes the player's; every host draws its own game id.
    EXPECT_EQ(announced.ServerName, "Ann's Game");
    EXPECT_EQ(announced.GameId.size(), 36u);
    EXPECT_TRUE(announced.Dedicated);
    EXPECT_FALSE(announced.AllowsSinglePlayer);

    // A host that takes no single-human match tells each newcomer so.
    HostTestClient client(host.ListenEndPoints().front());
    client.Join("Bo");
    EXPECT_TRUE(client.ReadUntil([](const HostPacket& p) { return HasMessage(p, Server::TwoHumansRequiredKey); }));
    host.PostAction([](Server& server) { server.WriteConsoleLine("hello"); });
    // The line is written when the host thread gets to it; the loop waits up to 200 times 10 ms
    // for it.
    for (int i = 0; i < 200 && console.str().find("hello") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int year =
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()))
            .year()
            .
            operator int();
    // The format "at %Y" shows up between brackets before the line. No translations are loaded, so
    // the join message appears as its key.
    EXPECT_NE(console.str().find(fmt::format("[at {}] {}", year, Server::JoinedKey)), std::string::npos);
    EXPECT_NE(console.str().find("] hello\n"), std::string::npos);
}

// A dedicated host outlives its matches: its console tells the chat and the
// match's start and end, and once every player has left a running match the
// match is over, its replay closed, and the lobby takes players again.
TEST(ServerTest, ADedicatedHostEndsAMatchItsPlayersLeftAndOpensItsLobbyAgain) {
    Testing::TempDirectory directory;
    ServerSettingsSection settings;
    settings.RecordReplays = true;
    // Lets Ann's line through directly after joining, without the wait for newcomers.
    settings.JoinChatDelay = 0;
    // Written on the host thread, and read there.
    std::ostringstream console;
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    options.ReplayDirectory = directory.Path() / "replays";
    options.Console = &console;
    const IpEndPoint endPoints[] = {Loopback};
    Server host(endPoints, settings, TestContent(), Server::DedicatedType, std::move(options));
    // Searches the console on the host thread, which is the one that writes it. It tries up to 500
    // times with 10 ms between, and gives false when the text does not turn up.
    const auto said = [&](std::string_view text) {
        for (int i = 0; i < 500; ++i) {
            const bool found =
                Testing::OnHostThread(host, [&](Server&) { return console.str().find(text) != std::string::npos; });
            if (found) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    auto ann = std::make_unique<HostTestClient>(host.ListenEndPoints().front());
    ann->Join("Ann");
    ASSERT_TRUE(ann->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    auto bo = std::make_unique<HostTestClient>(host.ListenEndPoints().front());
    bo->Join("Bo");
    ASSERT_TRUE(bo->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    ann->SendCommand(EngineCommandNames::Chat, "good luck");
    EXPECT_TRUE(said("Ann: good luck"));
    const bool started = Testing::OnHostThread(host, [](Server& server) {
        // A prepared lobby whose players have the map.
        server.LobbyInfo().GlobalSettings.MapId = "lake";
        server.LobbyInfo().GlobalSettings.StateFlags = 2;
        for (SessionClient& client : server.LobbyInfo().Clients) {
            // The start of a dedicated host checks that the players have the map, so each client
            // gets the lobby's map id and the two statuses that go with it. The local hosts in
            // other tests start without this.
            client.State = ClientState::Ready;
            client.IdentityText = "lake";
            client.StatusA = SessionClient::IdentityStatusA;
            client.StatusB = SessionClient::IdentityStatusB;
        }
        server.StartGame();
        return server.State() == Server::PlayingState;
    });
    ASSERT_TRUE(started);
    EXPECT_TRUE(said("The game is starting."));
    const ReplayRecorder* firstReplay = host.HostReplay();
    ASSERT_NE(firstReplay, nullptr);

    // One player leaving leaves the match running; the last ends it.
    bo.reset();
    // Without translations the console gives the message's key.
    EXPECT_TRUE(said(Server::ObserverLeftKey));
    // One player is still connected, so the match must not end with Bo. His message is that of an
    // observer because this lobby has no slots.
    EXPECT_EQ(Testing::OnHostThread(host, [](Server& server) { return server.State(); }), Server::PlayingState);
    // Now the last player is gone. The wait for the reopened lobby comes first and the end of the
    // match is looked up after it; the console keeps its text, so this order does no harm.
    ann.reset();
    EXPECT_TRUE(said("The lobby is open for the next match."));
    EXPECT_TRUE(said("The match has ended."));
    EXPECT_EQ(Testing::OnHostThread(host, [](Server& server) { return server.State(); }), Server::LobbyState);
    // The recorder of the finished match has been replaced, so the pointer taken earlier must not
    // be used from here on.
    EXPECT_NE(host.HostReplay(), nullptr) << "the next match has a replay of its own";

    // The next player is admitted, and administers the lobby.
    auto cy = std::make_unique<HostTestClient>(host.ListenEndPoints().front());
    cy->Join("Cy");
    ASSERT_TRUE(cy->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    EXPECT_TRUE(Testing::OnHostThread(host, [](Server& server) {
        const auto& clients = server.LobbyInfo().Clients;
        // The lobby starts afresh: Cy is its one client and its administrator, and the outcomes of
        // the old match are cleared.
        return clients.size() == 1 && clients.front().IsAdmin && !server.PlayerOutcomes().size();
    }));
    std::error_code error;
    std::size_t replays = 0;
    // The error code form gives an empty walk instead of an exception if the folder is missing;
    // the count below would then be 0 and fail.
    for (const auto& file : std::filesystem::directory_iterator(directory.Path() / "replays", error))
        replays += file.path().extension() == ".vreplay" ? 1 : 0;
    // Exactly one file: the finished match's. The recorder for the next match has not produced a
    // file while the lobby waits.
    EXPECT_EQ(replays, 1u) << "the match's replay was written and closed";
}

// A host that stops ends its accept threads' wait for a connection at once:
// a player who leaves a hosted lobby does not wait out the wait.
TEST(ServerTest, StoppingEndsTheWaitForAConnectionAtOnce) {
    Server::Options options;
    options.EventWaitMs = 20;
    // Ten minutes, far more than the 60 seconds allowed below, so the stop can pass only by
    // interrupting the wait.
    options.AcceptWaitMs = 600'000;
    const IpEndPoint endPoints[] = {Loopback};
    auto host = std::make_unique<Server>(endPoints, ServerSettingsSection(), TestContent(), Server::NetworkType,
                                         std::move(options));
    // The host is up, its accept thread waiting.
    std::promise<void> up;
    // Waiting for an action to run proves that the host thread is up before the host is destroyed.
    host->PostAction([&](Server&) { up.set_value(); });
    up.get_future().get();
    // Destroyed on another thread so that this one can time it. A stop that takes too long fails
    // the check, though the future's destructor still waits for it to end.
    std::future<void> stopped = std::async(std::launch::async, [&] { host.reset(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

TEST(ServerTest, TellsANewcomerWhatTheLobbyFlagsAndTheMapCallFor) {
    HostContent content = TestContent();
    // The map asks for its notice on every join, while the lobby notice depends on a flag that is
    // set only after Ann is in.
    content.MapCallsForNotice = [] { return true; };
    HostFixture fixture(Server::NetworkType, {}, nullptr, std::move(content));
    auto ann = JoinedClient(fixture, "Ann");
    EXPECT_TRUE(ann->ReadUntil([](const HostPacket& p) { return HasMessage(p, Server::MapNoticeKey); }));
    fixture.OnHost([](Server& server) { server.LobbyInfo().GlobalSettings.StateFlags |= Server::LobbyNoticeFlag; });
    auto bo = JoinedClient(fixture, "Bo");
    // The lobby notice is read first because the host sends it first; reading for the map notice
    // first would throw the other away.
    EXPECT_TRUE(bo->ReadUntil([](const HostPacket& p) { return HasMessage(p, Server::LobbyNoticeKey); }));
    EXPECT_TRUE(bo->ReadUntil([](const HostPacket& p) { return HasMessage(p, Server::MapNoticeKey); }));
}

TEST(ServerTest, TheConsoleLogExtensionComesFromTheContentsTypeNames) {
    TypeRegistry types;
    RegisterTypes(types);
    HostContent content = TestContent();
    // The content holds just a pointer, so the registry is declared outside the block and outlives
    // the host.
    content.Types = &types;
    content.ServerExtensionNames = {"ConsoleHostLog"};
    // Capturing begins before the host is built and ends after the block has destroyed it, so that
    // both its first and its last line are caught.
    testing::internal::CaptureStdout();
    {
        HostFixture fixture(Server::NetworkType, {}, nullptr, content);
        auto ann = JoinedClient(fixture, "Ann");
        ann->SendCommand(CommandRecord::LobbyCommandName, "hello");
        // The extension logs the command but does not claim it, so the client is still told that
        // it is unknown. Waiting for that answer makes sure the line has been written.
        EXPECT_TRUE(ann->ReadUntil([](const HostPacket& p) {
            return p.CommandText(EngineCommandNames::LocalizedMessages).value_or("").find(Server::UnknownCommandKey) !=
                   std::string::npos;
        }));
    }
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Host started"), std::string::npos);
    EXPECT_NE(output.find("Lobby command 'hello' from client 1"), std::string::npos);
    EXPECT_NE(output.find("Host shutting down"), std::string::npos);
}

TEST(ServerTest, AClientThatStopsReadingIsDroppedWhenTheSendTimeoutPasses) {
    ServerSettingsSection settings;
    // Short enough to run out during the test. It limits how long the host lets one client hold up
    // its writes.
    settings.SendTimeout = 200;
    HostFixture fixture(Server::NetworkType, settings);
    // The administrator stays (its leaving would stop the host).
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo");
    // Bo reads nothing more: the host's writes fill its socket.
    fixture.OnHost([](Server& server) {
        // 400 packets of 64 KiB are 25 MiB, more than the socket buffers take when nobody reads.
        // The size is tested in each round because once Bo is dropped, back() would be Ann.
        for (int i = 0; i < 400; ++i)
            if (server.Connections().size() == 2)
                server.SendToClient(*server.Connections().back(), 0, Bytes(64 * 1024, 0xFF));
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool dropped = false;
    while (!dropped && std::chrono::steady_clock::now() < deadline) {
        // The drop may come after the loop has finished, so the connection count is polled for up
        // to 10 seconds.
        dropped = fixture.OnHost([](Server& server) { return server.Connections().size() == 1; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(dropped);
}

TEST(ServerTest, ValidatesSaveNames) {
    // 255 characters are the longest name accepted, and a valid name comes back unchanged. Refused
    // are 256 characters, an empty name, the two dot names, separators, a colon, a line separator
    // and a NUL; that last string needs its length of 3, as the literal would otherwise end at the
    // NUL.
    EXPECT_EQ(Server::ValidateSaveName(std::string(255, 'a')), std::string(255, 'a'));
    for (const std::string& bad :
         {std::string(256, 'a'), std::string("a\u2028b"), std::string("."), std::string(".."), std::string("a/b"),
          std::string("a\\b"), std::string("a:b"), std::string("a\0b", 3), std::string()})
        EXPECT_THROW(Server::ValidateSaveName(bad), ArgumentError) << bad;
}

TEST(ServerTest, FailsWhenNoEndPointCanBeOpened) {
    HostFixture first;
    const IpEndPoint taken = first.EndPoint();
    const IpEndPoint endPoints[] = {taken};
    // The first host still holds this port and it is the only one asked for, so nothing is left to
    // listen on and the constructor throws.
    EXPECT_THROW(Server(endPoints, {}, TestContent(), 2), IoError);
    const IpEndPoint second[] = {taken, Loopback};
    Server fallback(second, {}, TestContent(), 2);
    // One endpoint that opens is enough. The taken one is skipped and does not appear in the list.
    EXPECT_EQ(fallback.ListenEndPoints().size(), 1u);
}

TEST(ServerTest, MapsAreAllowedWhenTheCacheCanGiveThemAndTheHostAcceptsThem) {
    HostContent content = TestContent();
    // The statuses 0 and 3 leave a map available and 1 does not. An id the cache does not know
    // gives nullopt, which counts as unavailable too.
    content.MapStatusOf = [](std::string_view id) -> std::optional<int32_t> {
        if (id == "here" || id == "extra") return 0;
        if (id == "offered") return 3;
        if (id == "gone") return 1;
        return std::nullopt;
    };
    HostFixture open(Server::NetworkType, {}, nullptr, content);
    // The list can narrow the choice but not widen it: "gone" is on it and stays refused, while
    // "extra" is available but missing from it, so only this host refuses it.
    HostFixture listed(Server::NetworkType, {}, nullptr, content, std::set<std::string>{"here", "offered", "gone"});
    struct Case {
        std::optional<std::string_view> id;
        bool unavailable;
        bool allowed;
        bool allowedWhenListed;
    };
    const Case cases[] = {
        {std::nullopt, true, false, false}, {"", true, false, false},     {"here", false, true, true},
        {"offered", false, true, true},     {"gone", true, false, false}, {"unknown", true, false, false},
        {"extra", false, true, false},
    };
    for (const Case& c : cases) {
        const std::string name(c.id.value_or("(none)"));
        EXPECT_EQ(open.Host->IsMapUnavailable(c.id), c.unavailable) << name;
        EXPECT_EQ(open.Host->IsMapAllowed(c.id), c.allowed) << name;
        EXPECT_EQ(listed.Host->IsMapAllowed(c.id), c.allowedWhenListed) << name;
    }
    // Without the content's map cache no map can be had.
    HostFixture bare;
    // With MapStatusOf unset the host has nobody to ask, and it answers that a map cannot be had.
    EXPECT_TRUE(bare.Host->IsMapUnavailable("here"));
    EXPECT_FALSE(bare.Host->IsMapAllowed("here"));
}

TEST(ServerTest, AJoiningPlayerTakesTheDefaultsOfItsSlotsPlayerDefinition) {
    HostContent content = TestContent();
    // Writes the slot's name into the choice, which shows that the hook was given the seat the
    // client had just taken.
    content.ApplySlotDefaults = [](std::string_view slot, SessionClient& client) {
        client.ChoiceText = std::string(slot) + " faction";
        client.SlotValueA = 7;
    };
    HostFixture fixture(Server::NetworkType, {}, nullptr, content);
    fixture.OnHost([](Server& server) {
        SessionSlot slot;
        slot.Key = "Multi0";
        server.LobbyInfo().Slots.Add("Multi0", slot);
    });
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo"); // no seat left: an observer
    fixture.OnHost([](Server& server) {
        const auto& clients = server.LobbyInfo().Clients;
        // ASSERT leaves only the lambda, which is enough here since the entries are read inside
        // it.
        ASSERT_EQ(clients.size(), 2u);
        EXPECT_EQ(clients[0].ChoiceText, "Multi0 faction");
        EXPECT_EQ(clients[0].SlotValueA, 7);
        EXPECT_EQ(clients[1].Slot, std::nullopt);
        // Bo has no seat, so the hook did not run for him and his values are still the initial
        // ones, 0 and -1.
        EXPECT_EQ(clients[1].SlotValueA, 0);
        EXPECT_EQ(clients[1].AssignedValue, -1);
    });
}

// A map checker whose checks fail for maps named "bad".
class FakeMapChecks final : public MapStatusChecks {
public:
    // Every map but "plain" calls for checks, and "ruled" has rules of its own as well.
    MapFacts Examine(std::string_view id) override { return {id != "plain", id == "ruled", 0}; }
    void RunLintChecks(std::string_view id, const Report& onError, const Report& onWarning) override {
        // Given for each map, so a map that ends as usable shows that a warning alone does not
        // spoil it.
        onWarning("looked at");
        if (id == "bad") onError("broken");
    }
};

TEST(ServerTest, ADedicatedHostChecksTheLobbysMapAndAnnouncesItsStatus) {
    HostContent content = TestContent();
    content.MapChecks = std::make_shared<FakeMapChecks>();
    HostFixture dedicated(Server::DedicatedType, {}, nullptr, content);
    EXPECT_TRUE(dedicated.Host->MapStatuses().LintChecks());
    auto ann = JoinedClient(dedicated, "Ann");
    // The lobby's map is set before the status is asked for, because a finished check changes the
    // lobby's flags only when it concerns the map chosen there.
    const int32_t pending = dedicated.OnHost([](Server& server) {
        server.LobbyInfo().GlobalSettings.MapId = "ruled";
        return server.MapStatuses().GetStatus("ruled");
    });
    // The own-rules part is known from the facts and stays through the checks; only the pending
    // part is exchanged for Usable later.
    EXPECT_EQ(pending, MapStatusCache::ChecksPending + MapStatusCache::OwnRules);
    dedicated.Host->MapStatuses().WaitForChecks();
    // The status was posted to the host thread before this.
    EXPECT_EQ(dedicated.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.StateFlags; }),
              MapStatusCache::Usable + MapStatusCache::OwnRules);
    // The new status also goes to the players, as another lobby setup after the one Ann read when
    // joining.
    EXPECT_TRUE(ann->ReadUntil([](const HostPacket& p) { return IsCommand(p, EngineCommandNames::GameSetup); }));
    // Another map's status leaves the lobby alone.
    dedicated.OnHost([](Server& server) { server.MapStatuses().GetStatus("bad"); });
    // The result for "bad" is stored, but the lobby still has "ruled" and keeps its flags.
    dedicated.Host->MapStatuses().WaitForChecks();
    EXPECT_EQ(dedicated.Host->MapStatuses().StoredStatus("bad"), MapStatusCache::Unusable);
    EXPECT_EQ(dedicated.OnHost([](Server& server) { return server.LobbyInfo().GlobalSettings.StateFlags; }),
              MapStatusCache::Usable + MapStatusCache::OwnRules);

    // Checks run only on a dedicated host that has them on.
    ServerSettingsSection off;
    off.EnableLintChecks = false;
    HostFixture quiet(Server::DedicatedType, off, nullptr, content);
    EXPECT_FALSE(quiet.Host->MapStatuses().LintChecks());
    // With the checks off even a map that would fail them is usable at once. A network host has
    // them off although its content offers a checker.
    EXPECT_EQ(quiet.Host->MapStatuses().GetStatus("bad"), MapStatusCache::Usable);
    HostFixture network(Server::NetworkType, {}, nullptr, content);
    EXPECT_FALSE(network.Host->MapStatuses().LintChecks());
}

TEST(ServerTest, StartingRecordsTheMatchWithItsMapAndPlayers) {
    HostContent content = TestContent();
    content.CreatePlayerRecords = [](const SessionInfo& setup, std::vector<PlayerOutcome>& outcomes, MtRandom&) {
        for (const SessionClient& client : setup.Clients) outcomes.push_back({client.Index, 2});
    };
    content.MapTitleOf = LakeTitle;
    HostFixture fixture(1, {}, nullptr, content);
    auto ann = JoinedClient(fixture, "Ann");
    auto bo = JoinedClient(fixture, "Bo");
    fixture.OnHost([](Server& server) {
        // The record is made by the start and does not exist in the lobby.
        EXPECT_EQ(server.GameInfo(), nullptr);
        server.LobbyInfo().GlobalSettings.MapId = "lake";
        // Turns Bo's entry into a bot's, so the record has to tell the two kinds of player apart.
        server.LobbyInfo().Clients[1].Bot = "rusher";
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        server.StartGame();
        const GameRecord* record = server.GameInfo();
        // The pointer is used in the lines below. ASSERT leaves the lambda when it is null.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->ContentId, "test-content");
        EXPECT_EQ(record->ContentVersion, "1.0");
        EXPECT_EQ(record->MapId, "lake");
        // The title comes from MapTitleOf, the id from the lobby; content id and version are those
        // of the host's content.
        EXPECT_EQ(record->MapName, "Lake");
        EXPECT_GT(record->StartTime.time_since_epoch().count(), 0);
        ASSERT_EQ(record->Players().size(), 2u);
        EXPECT_EQ(record->Players()[0]->Name, "Ann");
        EXPECT_TRUE(record->Players()[0]->IsHuman);
        EXPECT_EQ(record->Players()[1]->BotType, "rusher");
        EXPECT_TRUE(record->Players()[1]->IsBot);
        // The 2 is the team that CreatePlayerRecords gave each client above.
        EXPECT_EQ(record->Players()[1]->Team, 2);
    });
}

TEST(ServerTest, ARecordingDedicatedHostWritesTheMatchRecordIntoItsReplay) {
    Testing::TempDirectory directory;
    ServerSettingsSection settings;
    settings.RecordReplays = true;
    HostContent content = TestContent();
    content.SupportDirectory = directory.Path() / "support";
    content.MapTitleOf = LakeTitle;
    content.CreatePlayerRecords = [](const SessionInfo& setup, std::vector<PlayerOutcome>& outcomes, MtRandom&) {
        for (const SessionClient& client : setup.Clients) outcomes.push_back({client.Index, 1});
    };
    {
        HostFixture fixture(Server::DedicatedType, settings, nullptr, content, std::nullopt,
                            directory.Path() / "replays");
        auto ann = JoinedClient(fixture, "Ann");
        auto bo = JoinedClient(fixture, "Bo");
        fixture.OnHost([](Server& server) {
            // A prepared lobby whose players have the map.
            server.LobbyInfo().GlobalSettings.MapId = "lake";
            // The start of a dedicated host looks at the map's flags and at each player's map, so
            // all of it is set by hand in place of a real map.
            server.LobbyInfo().GlobalSettings.StateFlags = 2;
            for (SessionClient& client : server.LobbyInfo().Clients) {
                client.State = ClientState::Ready;
                client.IdentityText = "lake";
                client.StatusA = SessionClient::IdentityStatusA;
                client.StatusB = SessionClient::IdentityStatusB;
            }
            server.StartGame();
            ASSERT_NE(server.HostReplay(), nullptr);
            // The match record is attached to the replay when the game starts; it is written to
            // the file later.
            ASSERT_TRUE(server.HostReplay()->Metadata().has_value());
        });
    }
    // The host's replay is finished when the host goes, with the record at its end.
    std::vector<std::filesystem::path> files;
    // Searches subfolders too, so the test does not depend on how the host arranges its replays.
    for (const auto& item : std::filesystem::recursive_directory_iterator(directory.Path() / "replays"))
        if (item.is_regular_file()) files.push_back(item.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("Host-")) << files[0];
    std::optional<ReplayInfoBlock> info = ReplayInfoBlock::TryReadFromFile(files[0]);
    ASSERT_TRUE(info.has_value());
    // The record goes through the file as text and is parsed back, so the fields compared below
    // have survived both ways.
    std::unique_ptr<GameRecord> record = GameRecord::FromText(info->InfoText());
    EXPECT_EQ(record->MapId, "lake");
    EXPECT_EQ(record->MapName, "Lake");
    ASSERT_EQ(record->Players().size(), 2u);
    EXPECT_EQ(record->Players()[0]->Name, "Ann");
    EXPECT_EQ(record->Players()[1]->Name, "Bo");
}

// Three players in a started match; each has read the host's start frames.
struct StartedMatch {
    // A local host: a network host's start checks ask for a map.
    StartedMatch() : Fixture(1) {
        // Joined in this order, the clients get the indices 1, 2 and 3, with Ann as administrator.
        for (const char* name : {"Ann", "Bo", "Cy"}) Clients.push_back(JoinedClient(Fixture, name));
        Fixture.OnHost([](Server& server) {
            for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
            server.StartGame();
        });
        // Each client receives one empty frame for each of the 3 players. Taking them out here
        // lets a test begin with the traffic it causes itself.
        for (auto& client : Clients)
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(client->ReadUntil([](const HostPacket& p) { return p.Data.size() == 4; }));
    }
    HostTestClient& Ann() { return *Clients[0]; }
    HostTestClient& Bo() { return *Clients[1]; }
    HostTestClient& Cy() { return *Clients[2]; }

    // Declared before Clients, so the clients close first and the host is destroyed last.
    HostFixture Fixture;
    std::vector<std::unique_ptr<HostTestClient>> Clients;
};

// A well-formed order of 27 bytes. The name "Move" is preceded by its length, and relayed payloads
// are compared with these bytes one by one.
Bytes MoveOrder() {
    return {0xFF, 4, 'M', 'o', 'v', 'e', 0x81, 0x00, 0xFF, 0xFF, 0xFF, 0x0F, 0x02, 1,
            0,    0, 0,   2,   0,   0,   0,    3,    0,    0,    0,    0xFF, 0xFF};
}

// Accepts an empty frame or one whose payload begins with an order of form 0xFF. Drop notices and
// acknowledgements begin with other bytes and are passed over. The size is tested first because an
// empty frame has no byte 4.
bool IsFrameOf(const HostPacket& packet, int32_t client, int32_t frame) {
    return packet.Client == client && packet.Frame() == frame && (packet.Data.size() == 4 || packet.Data[4] == 0xFF);
}

// Every kind of frame a broken or hostile client may send mid-match: the
// host drops that client with a line that names it and the reason, tells it
// why, passes nothing of it on, and the match goes on for the others.
TEST(ServerTest, AMalformedFrameDropsItsSenderAndTheMatchGoesOnForTheOthers) {
    const Bytes move = MoveOrder();
    // Ends in the middle of the order: 13 of its 27 bytes.
    const Bytes cut(move.begin(), move.begin() + 13);
    // The bytes E8 03 00 00 announce 1000 entities. At 4 bytes each they need 4000, but 4 bytes
    // follow. The length must be checked before the list is read or memory is set aside for it.
    const Bytes pastTheEnd = {0xFF, 5, 'G', 'u', 'a', 'r', 'd', 0x02, 0x00, 0xE8, 0x03, 0, 0, 1, 2, 3, 4};
    // Well formed in itself; what is wrong is that a client sends it.
    Bytes hostOnly = {0xFE, 8, 'S', 'y', 'n', 'c', 'I', 'n', 'f', 'o', 0};
    struct Case {
        const char* Name;
        // Bo's frames after its frame 1 (a valid one), the first Valid of
        // them valid too.
        std::vector<std::pair<int32_t, Bytes>> Sent;
        int32_t Valid;
        const char* Reason;
    };
    // Bo's frame 1 goes out before each row, so frame 2 is due next. After one valid frame 2 it is
    // frame 3, which is why sending 2 or 1 again is refused with 3 named as due.
    const Case cases[] = {
        {"an order cut short", {{2, cut}}, 0, "its frame 2 is malformed: command 1"},
        {"a count past the payload", {{2, pastTheEnd}}, 0, "its entity list needs 4000 bytes"},
        {"an unknown record form", {{2, Bytes{0x31, 0x32}}}, 0, "the unknown form 0x31"},
        {"a command only the host sends", {{2, hostOnly}}, 0, "'SyncInfo' is a command only the host sends"},
        {"a frame from the future", {{7, move}}, 0, "it sent frame 7 where frame 2 was due"},
        {"a frame from the past", {{2, move}, {1, move}}, 1, "it sent frame 1 where frame 3 was due"},
        {"a valid frame repeated", {{2, move}, {2, move}}, 1, "it sent frame 2 where frame 3 was due"},
        {"a sync check of the wrong size", {{1, Bytes{0x65, 1, 2}}}, 0, "has 3 bytes, not 13"},
        {"a sync check for a frame it has not reached",
         {{9, Bytes{0x65, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
         0,
         "sync check for frame 9"},
        {"immediate commands cut short", {{0, cut}}, 0, "its immediate commands are malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::CapturedLog log;
        StartedMatch match;
        match.Bo().Send(1, move);
        // Both others take Bo's valid frame 1, which reaches them as frame 2, before the bad data
        // is sent. The drop that follows then has a known starting point.
        for (HostTestClient* other : {&match.Ann(), &match.Cy()})
            ASSERT_TRUE(other->ReadUntil([&](const HostPacket& p) { return IsFrameOf(p, match.Bo().Index, 2); }));
        for (const auto& [frame, payload] : c.Sent) match.Bo().Send(frame, payload);

        // The explanation has to arrive before the close, so Bo's player can be told what
        // happened.
        const auto told = match.Bo().ReadUntil([](const HostPacket& p) { return IsCommand(p, "ServerError"); });
        ASSERT_TRUE(told);
        EXPECT_EQ(told->CommandText("ServerError"), std::string(Server::MalformedDataText));
        EXPECT_TRUE(match.Bo().WaitForClose());
        bool named = false;
        // Name, index and reason must stand in one line, so that a drop can be traced to its cause
        // from the log alone.
        for (const std::string& line : log.Lines())
            named =
                named || (line.find(fmt::format("Dropped client {} (Bo) at", match.Bo().Index)) != std::string::npos &&
                          line.find(c.Reason) != std::string::npos);
        EXPECT_TRUE(named) << ::testing::PrintToString(log.Lines());

        // The others hear of the drop and of nothing Bo sent after its valid
        // frames; Ann's next frame still reaches Cy.
        for (HostTestClient* other : {&match.Ann(), &match.Cy()}) {
            // The check sits in the predicate so that it sees each packet passed over on the way
            // to the drop notice. Bo's frames reach others one frame later: with Valid 0 the last
            // is frame 2, and with Valid 1 it is frame 3.
            const auto heard = other->ReadUntil([&](const HostPacket& p) {
                EXPECT_TRUE(p.Client != match.Bo().Index || p.Frame() <= 2 + c.Valid) << "frame " << p.Frame();
                return p.Data.size() == 9 && p.Data[4] == 0xBF;
            });
            ASSERT_TRUE(heard);
            // Byte 5 is the low byte of the index that follows the marker 0xBF.
            EXPECT_EQ(heard->Data[5], match.Bo().Index);
        }
        // Ann's frame 1 must still come to Cy as frame 2 with the same bytes, which shows that the
        // match does not wait for the dropped player.
        match.Ann().Send(1, move);
        const auto relayed =
            match.Cy().ReadUntil([&](const HostPacket& p) { return IsFrameOf(p, match.Ann().Index, 2); });
        ASSERT_TRUE(relayed);
        EXPECT_EQ(Bytes(relayed->Payload().begin(), relayed->Payload().end()), move);
        EXPECT_EQ(match.Fixture.Host->State(), Server::PlayingState);
    }
}

TEST(ServerTest, ClientIndexZeroIsTheHostsOwn) {
    // Both kinds of host keep index 0 for themselves, so the first client is 1 on a dedicated host
    // as well.
    for (int32_t type : {Server::NetworkType, Server::DedicatedType}) {
        HostFixture fixture(type);
        HostTestClient first(fixture.EndPoint());
        EXPECT_EQ(first.Join("Ann"), 1);
    }
}

TEST(ServerTest, ConnectionsAreBoundedInAllAndPerAddress) {
    struct Case {
        int32_t All;
        int32_t PerAddress;
    };
    // A limit of 0 means no limit, so each row tries one of the two alone. All clients come from
    // the loopback address, so both rows refuse the fourth.
    for (const Case c : {Case{3, 0}, Case{0, 3}}) {
        SCOPED_TRACE(c.All);
        ServerSettingsSection settings;
        settings.MaxConnections = c.All;
        settings.MaxConnectionsPerAddress = c.PerAddress;
        Testing::CapturedLog log;
        HostFixture fixture(Server::NetworkType, settings);
        std::vector<std::unique_ptr<HostTestClient>> open;
        for (int i = 0; i < 3; ++i) {
            open.push_back(std::make_unique<HostTestClient>(fixture.EndPoint()));
            // The greeting shows that the host has taken this connection and counts it, before the
            // next one is opened.
            ASSERT_TRUE(open.back()->ReadBytes(8));
        }
        HostTestClient refused(fixture.EndPoint());
        EXPECT_TRUE(refused.WaitForClose());
        bool logged = false;
        for (const std::string& line : log.Lines())
            logged = logged || line.find("Refused the connection of") != std::string::npos;
        EXPECT_TRUE(logged);
        // A place that frees up takes the next one.
        open.front()->Close();
        // The host learns of the close a little later. Connecting before its count is down to 2
        // would meet the limit again.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (fixture.OnHost([](Server& server) { return server.Connections().size(); }) != 2u &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        HostTestClient next(fixture.EndPoint());
        // The refused connection used up no index, so the next one after 1, 2 and 3 is 4. The
        // freed place is taken again, but not the index 1 that went with it.
        EXPECT_EQ(next.Join("Dee"), 4);
    }
}

// A connection that never finishes its handshake (silent, or one byte now
// and then) is closed at the deadline and told why; one that joined and
// then says nothing in the lobby, at the idle deadline.
TEST(ServerTest, ConnectionsThatDoNotJoinOrGoSilentInTheLobbyAreClosedAtTheirDeadlines) {
    ServerSettingsSection settings;
    // Two separate limits: 300 ms to finish the handshake, then 600 ms of silence allowed in the
    // lobby.
    settings.ConnectTimeout = 300;
    settings.IdleTimeout = 600;
    Testing::CapturedLog log;
    HostFixture fixture(Server::NetworkType, settings);
    HostTestClient silent(fixture.EndPoint());
    HostTestClient trickle(fixture.EndPoint());
    ASSERT_TRUE(trickle.ReadBytes(8));
    const auto start = std::chrono::steady_clock::now();
    // One byte every 100 ms keeps the connection busy past the deadline. Data that is not yet a
    // handshake must not extend the time.
    for (int i = 0; i < 4; ++i) {
        trickle.SendRaw(Bytes{0x10});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(silent.WaitForClose());
    EXPECT_TRUE(trickle.WaitForClose());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    bool logged = false;
    for (const std::string& line : log.Lines())
        logged = logged || line.find("no handshake within 300 ms of connecting") != std::string::npos;
    EXPECT_TRUE(logged);

    // Joined, then it stops answering the pings.
    auto idle = std::make_unique<HostTestClient>(fixture.EndPoint());
    idle->Join("Ann");
    // The client object does nothing by itself after joining, so the pings go unanswered. The wait
    // of 5 seconds leaves ample room above the 600 ms.
    EXPECT_TRUE(idle->WaitForClose(std::chrono::seconds(5)));
    logged = false;
    for (const std::string& line : log.Lines())
        logged = logged || (line.find("(Ann) at 127.0.0.1") != std::string::npos &&
                            line.find("silent in the lobby for 600 ms") != std::string::npos);
    EXPECT_TRUE(logged);
}

std::size_t EntriesIn(const char* folder) {
    std::size_t count = 0;
    // The walk over the descriptor folder holds a descriptor of its own. It is in each count
    // alike, so comparisons between counts still hold.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Waits until the process holds no more descriptors and threads than it did.
bool BackTo(std::size_t descriptors, std::size_t threads) {
    // The host frees a connection's thread and descriptors some time after the client has closed,
    // so the counts are polled for up to 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Fewer than before is fine as well; the test looks for a remainder that grows.
        if (EntriesIn("/proc/self/fd") <= descriptors && EntriesIn("/proc/self/task") <= threads) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << EntriesIn("/proc/self/fd") << " descriptors (from " << descriptors << "), "
                  << EntriesIn("/proc/self/task") << " threads (from " << threads << ")";
    return false;
}

// A host that runs for a long while of joins and leaves: what a connection
// held goes when it ends, connections that never join go at the handshake
// deadline, and a player still joins after it all.
TEST(ServerTest, EndedConnectionsFreeTheirDescriptorsAndThreads) {
    ServerSettingsSection settings;
    settings.ConnectTimeout = 500;
    // Raised so that the 201 connections held open at once below, all from one address, are not
    // refused for their number.
    settings.MaxConnections = 400;
    settings.MaxConnectionsPerAddress = 400;
    HostFixture fixture(Server::NetworkType, settings);
    // The host's own threads and descriptors are there before the first client.
    fixture.OnHost([](Server&) {});
    // The baseline is taken after the host has answered an action, so its own threads are part of
    // it and not mistaken for leftovers.
    const std::size_t descriptors = EntriesIn("/proc/self/fd");
    const std::size_t threads = EntriesIn("/proc/self/task");

    for (int i = 0; i < 1000; ++i) {
        HostTestClient client(fixture.EndPoint());
        // Most clients close without reading anything, which also covers a peer that is gone
        // before the host has greeted it. Every hundredth waits for the greeting, to show that the
        // host is still accepting.
        if (i % 100 == 0) {
            ASSERT_TRUE(client.ReadBytes(8)) << "cycle " << i;
        }
    }
    EXPECT_TRUE(BackTo(descriptors, threads)) << "after the connect-and-close cycles";

    {
        std::vector<std::unique_ptr<HostTestClient>> idle;
        for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<HostTestClient>(fixture.EndPoint()));
        HostTestClient trickle(fixture.EndPoint());
        bool closed = false;
        // Up to 40 rounds of 100 ms give the peer about 4 seconds, well above the deadline of 500
        // ms, and the loop ends as soon as the host closes.
        for (int i = 0; i < 40 && !closed; ++i) {
            trickle.SendRaw(Bytes{0x01});
            closed = trickle.WaitForClose(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(closed) << "the one-byte-now-and-then peer is closed at the deadline";
        for (auto& each : idle) EXPECT_TRUE(each->WaitForClose());
    }
    // Compared only after the block has destroyed the clients, because their sockets belong to
    // this same process and would be counted too.
    EXPECT_TRUE(BackTo(descriptors, threads)) << "after the idle connections";

    auto ann = JoinedClient(fixture, "Ann");
    // At least the 1000 connections of the first loop have been counted before Ann, and indices
    // are not reused, so hers lies above 1000.
    EXPECT_GT(ann->Index, 1000);
}

} // namespace ServerTests
} // namespace Veltor
