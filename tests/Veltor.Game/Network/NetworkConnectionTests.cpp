/*
 * Drives a NetworkConnection against a loopback test host or scripted sockets. The connection's
 * own threads connect, read the greeting and queue incoming packets, and Receive then hands the
 * queue to a FrameDataTarget on the thread that calls it. Tests therefore wait until a packet is
 * queued or a state is reached before they call Receive or compare anything. Most checks look at
 * the calls a RecordingTarget wrote down, at the bytes the host read or at the state, the error
 * text and the log. The last tests put a FrameCommandManager on top, with its ticks doing the
 * receiving.
 */
#include "Veltor.Game/Network/NetworkConnection.h"

#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameDataTarget.h"
#include "Veltor.Game/Network/Sockets/HostNameResolver.h"
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackTestHost.h"
#include "TestSupport/Network/PacketBytes.h"
#include "TestSupport/Network/ScriptedSocket.h"
#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace NetworkConnectionTests {

using Testing::CapturedLog;
using Testing::LoopbackTestHost;
using Testing::PacketBytes;
using Testing::ScriptedSocket;
using Testing::TempDirectory;
using Bytes = std::vector<uint8_t>;

// Polls for something the connection's threads do over loopback; the limit
// is only there so that a broken test fails instead of hanging.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the time, so one that already holds succeeds whatever the
    // limit is.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The format applies to each byte, so 0x0A and 0xFF give "0a ff". No bytes give an empty text.
std::string Hex(std::span<const uint8_t> bytes) { return fmt::format("{:02x}", fmt::join(bytes, " ")); }

std::vector<CommandRecord> Commands(std::initializer_list<const char*> names) {
    std::vector<CommandRecord> commands;
    for (const char* name : names) commands.push_back(CommandRecord::CreateBasic(name, nullptr, false));
    return commands;
}

// Writes each call down as one line of text, so a test can compare order and arguments in a single
// list. It stores no frames itself.
class RecordingTarget final : public FrameDataTarget {
public:
    void HandleFrameCommands(int32_t client, const FramePacketPtr& packet) override {
        Calls.push_back(fmt::format("handle {} {}", client, Hex(packet->Bytes())));
        // The call is written down before the callback runs, so it remains visible even when the
        // callback disposes the connection.
        if (OnHandle) OnHandle();
    }
    void StoreClientFrameData(int32_t client, int32_t frame, const FramePacketPtr& packet) override {
        // Plays a target that has no queue for this client. It throws before writing anything, so
        // the refused call leaves no line. The default of -1 matches none of the clients in these
        // tests.
        if (client == ClientWithoutQueue)
            throw InvalidOperationError(fmt::format("Client {} has no frame queue", client));
        Calls.push_back(fmt::format("store {} {} {}", client, frame, Hex(packet->Bytes())));
    }
    void CheckSyncValue(const SyncCheckEntry& entry) override {
        Calls.push_back(fmt::format("sync {} {} {}", entry.Frame, entry.SyncHash, entry.SyncMask));
    }
    void ClientDropped(int32_t client, int32_t frame) override {
        Calls.push_back(fmt::format("dropped {} {}", client, frame));
    }
    void SetSpeedFactor(float factor) override { Calls.push_back(fmt::format("speed {}", factor)); }
    // Comes back as the last byte of a ping answer, which shows that the connection asks the
    // target for it.
    uint8_t QueuedFrameValue() const override { return 4; }

    std::vector<std::string> Calls;
    int32_t ClientWithoutQueue = -1;
    std::function<void()> OnHandle;
};

// A recorder that writes from the first packet on, into a temporary directory.
std::unique_ptr<ReplayRecorder> MakeRecorder(const TempDirectory& directory) {
    ReplayPacketRules rules;
    // Accepts every packet as the start of the game, so nothing is held back and the recording
    // begins with the first packet.
    rules.IsGameStartPacket = [](std::span<const uint8_t>) { return true; };
    return std::make_unique<ReplayRecorder>([] { return std::string("match"); }, directory.Path(), std::move(rules));
}

std::vector<std::string> RecordedPackets(const ReplayRecorder& recorder) {
    // Without any recorded packet there is no file path, and value() then throws instead of
    // reading an empty name. Callers dispose the connection first, so that the file is finished.
    const std::string text = Testing::ReadFileText(recorder.FilePath().value());
    MemoryStream stream(Bytes(text.begin(), text.end()));
    std::vector<std::string> packets;
    for (const ReplayRecord& record : ReplayFileReader::ReadRecords(stream))
        packets.push_back(fmt::format("{}: {:02x}", record.Client, fmt::join(record.Data, " ")));
    return packets;
}

// Answers from a fixed table. A host can be listed with no addresses or be missing altogether,
// which throws, so both kinds of failed lookup can be tested.
class FixedResolver final : public HostNameResolver {
public:
    explicit FixedResolver(std::map<std::string, std::vector<IpAddress>> hosts) : hosts_(std::move(hosts)) {}
    std::vector<IpAddress> Resolve(const std::string& host) const override {
        const auto found = hosts_.find(host);
        if (found == hosts_.end()) throw IoError(fmt::format("No such host: {}", host));
        return found->second;
    }

private:
    std::map<std::string, std::vector<IpAddress>> hosts_;
};

const IpAddress Loopback4 = IpAddress::V4({127, 0, 0, 1});

NetworkConnection::Options TestOptions() { return {}; }

// The serialised commands of the names.
Bytes Encoded(std::initializer_list<const char*> names) { return FramePacket::Write(Commands(names))->Bytes(); }
std::string HexOf(std::initializer_list<const char*> names) { return Hex(Encoded(names)); }

// A connection to a loopback test host that greeted it with index 5.
class NetworkConnectionOnHost : public ::testing::Test {
protected:
    // The connection starts to connect on its own threads as soon as it is constructed, so the
    // host only has to accept and greet it. Every test of the fixture begins connected as client
    // 5.
    void SetUp() override {
        connection = std::make_unique<NetworkConnection>(
            EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()), TestOptions());
        ASSERT_TRUE(host.Accept());
        host.WriteGreeting(7, 5);
        ASSERT_TRUE(WaitUntil([&] { return connection->State() == ConnectionState::Connected; }));
    }

    // Writes host packets and waits until the receive thread queued them all.
    void Deliver(std::initializer_list<std::pair<int32_t, Bytes>> packets) {
        // Packets that are already queued are counted in. The wait is for an exact number, so
        // nothing else may arrive from the host in the meantime.
        const int32_t before = connection->QueuedPacketCount();
        for (const auto& [client, data] : packets) host.WritePacket(client, data);
        ASSERT_TRUE(WaitUntil(
            [&] { return connection->QueuedPacketCount() == before + static_cast<int32_t>(packets.size()); }));
    }

    Bytes ReadPacket() {
        // A missing packet fails the test but gives empty bytes, so the comparison that follows
        // still has a value to show.
        auto packet = host.ReadPacket();
        EXPECT_TRUE(packet.has_value());
        return packet.value_or(Bytes{});
    }

    // Members are destroyed in reverse order, so the connection goes before the host it talks to
    // and before the log that catches its lines.
    CapturedLog log;
    LoopbackTestHost host;
    std::unique_ptr<NetworkConnection> connection;
    RecordingTarget target;
};

TEST_F(NetworkConnectionOnHost, GreetingConnectsWithTheHostsIndexAndNamesTheThreads) {
    EXPECT_EQ(connection->LocalClientIndex(), 5);
    ASSERT_TRUE(connection->RemoteEndPoint().has_value());
    EXPECT_EQ(*connection->RemoteEndPoint(), host.EndPoint());
    const auto names = connection->ThreadNames();
    // One thread for the connection as a whole, one for the single address it tries and one that
    // receives.
    ASSERT_EQ(names.size(), 3u);
    const std::string address = host.EndPoint().ToString();
    EXPECT_NE(names[0].find(connection->Endpoints().ToString()), std::string::npos) << names[0];
    EXPECT_NE(names[1].find(address), std::string::npos) << names[1];
    EXPECT_NE(names[2].find("receive"), std::string::npos) << names[2];
    EXPECT_NE(names[2].find(address), std::string::npos) << names[2];
}

TEST_F(NetworkConnectionOnHost, AcknowledgementMergesTheOldestSendsInOrder) {
    // Each Send counts as one packet towards an acknowledgement, whatever number of commands it
    // holds. The empty one for frame 12 counts as well.
    connection->Send(10, Commands({"a1", "a2"}));
    connection->Send(11, Commands({"b"}));
    connection->Send(12, Commands({}));
    connection->Send(13, Commands({"d"}));
    // What the host reads: [length][int32 frame][commands] per send.
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(10).Bytes(Encoded({"a1", "a2"})).Get());
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(11).Bytes(Encoded({"b"})).Get());
    // A send without commands still reaches the host, as the bare frame number.
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(12).Get());
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(13).Bytes(Encoded({"d"})).Get());

    // An acknowledgement holds a frame, the byte 0x10 and the number of sends it covers. The first
    // covers the three oldest, so a1, a2 and b become the data of frame 20 and the empty send adds
    // nothing. The second takes d for frame 21. The third covers none and gives frame 22 empty
    // data. The frames are the host's own and not 10 to 13, and the data is stored for client 5.
    Deliver({{0, PacketBytes().Int32(20).Byte(0x10).Byte(3).Take()},
             {0, PacketBytes().Int32(21).Byte(0x10).Byte(1).Take()},
             {0, PacketBytes().Int32(22).Byte(0x10).Byte(0).Take()}});
    connection->Receive(target);
    EXPECT_EQ(target.Calls, (std::vector<std::string>{"store 5 20 " + HexOf({"a1", "a2", "b"}),
                                                      "store 5 21 " + HexOf({"d"}), "store 5 22 "}));
    EXPECT_EQ(connection->State(), ConnectionState::Connected);
}

TEST_F(NetworkConnectionOnHost, PingIsAnsweredWithThePendingSyncChecksBehind) {
    // Nothing goes out yet: the sync check waits and is written by the next Receive, behind the
    // answer to the ping.
    connection->SendSync(8, 77, 2);
    Deliver({{0, PacketBytes().Int32(0).Byte(0x20).Int64(123456789012).Take()}});
    connection->Receive(target);
    EXPECT_TRUE(target.Calls.empty());
    // The answer repeats the number of the ping and adds the target's queued frame value. The ping
    // itself never reaches the target.
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(0).Byte(0x20).Int64(123456789012).Byte(4).Get());
    EXPECT_EQ(ReadPacket(), PacketBytes().Int32(8).Byte(0x65).Int32(77).Int64(2).Get());
    // The own sync check is compared locally in the next pass.
    connection->Receive(target);
    EXPECT_EQ(target.Calls, (std::vector<std::string>{"sync 8 77 2"}));
}

TEST_F(NetworkConnectionOnHost, ReceivedKindsReachTheTargetAndTheRecorder) {
    TempDirectory directory;
    connection->AttachRecorder(MakeRecorder(directory));
    // Both sends are made before anything is received. The immediate command needs no answer from
    // the host and is handled first, as client 5. The frame command waits for the acknowledgement
    // at the end of the list.
    connection->SendImmediate(Commands({"i"}));
    connection->Send(3, Commands({"f"}));
    // The byte behind the frame number tells the special packets apart. Plain commands have none,
    // and there the frame decides: 0 means they are handled at once, any other frame that they are
    // stored.
    Deliver({{0, PacketBytes().Int32(9).Byte(0xBF).Int32(2).Take()},
             {2, PacketBytes().Int32(4).Byte(0x65).Int32(-1).Int64(1).Take()},
             {0, PacketBytes().Int32(0).Byte(0x76).Float(0.5f).Take()},
             {3, PacketBytes().Int32(0).Bytes(Encoded({"x"})).Take()},
             {3, PacketBytes().Int32(6).Bytes(Encoded({"y"})).Take()},
             {0, PacketBytes().Int32(7).Byte(0x10).Byte(1).Take()}});
    connection->Receive(target);
    EXPECT_EQ(target.Calls, (std::vector<std::string>{"handle 5 " + HexOf({"i"}), "dropped 2 9", "sync 4 -1 1",
                                                      "speed 0.5", "handle 3 " + HexOf({"x"}),
                                                      "store 3 6 " + HexOf({"y"}), "store 5 7 " + HexOf({"f"})}));
    // The connection keeps its recorder after Dispose, so the pointer can still be asked for the
    // state and the file.
    ReplayRecorder* recorder = connection->Recorder();
    connection->Dispose();
    EXPECT_TRUE(recorder->Disposed());
    // The speed factor is not recorded. The acknowledgement is not recorded as it came but as the
    // data it stood for, so a replay does not need to know what was sent: the last entry is client
    // 5 with frame 7 and the command f. Numbers are stored with the low byte first.
    EXPECT_EQ(RecordedPackets(*recorder), (std::vector<std::string>{
                                              "5: 00 00 00 00 " + HexOf({"i"}),
                                              "0: 09 00 00 00 bf 02 00 00 00",
                                              "2: 04 00 00 00 65 ff ff ff ff 01 00 00 00 00 00 00 00",
                                              "3: 00 00 00 00 " + HexOf({"x"}),
                                              "3: 06 00 00 00 " + HexOf({"y"}),
                                              "5: 07 00 00 00 " + HexOf({"f"}),
                                          }));
}

TEST_F(NetworkConnectionOnHost, ReplayFileStartsWithTheGameStartPacket) {
    TempDirectory directory;
    // The name and the directory alone give a recorder with its usual rules, in contrast to
    // MakeRecorder, where every packet starts the file.
    connection->AttachRecorder([] { return std::string("net"); }, directory.Path());
    const Bytes lobby = PacketBytes().Int32(0).Bytes(Encoded({"chat"})).Take();
    const Bytes start =
        PacketBytes()
            .Int32(0)
            .Bytes(FramePacket::Write(std::vector{CommandRecord::CreateNamed(std::string(EngineCommandNames::StartGame),
                                                                             false, std::string())})
                       ->Bytes())
            .Take();
    Deliver({{0, lobby}});
    connection->Receive(target);
    // The chat packet came before the start of the game and is only held back, so there is no file
    // yet.
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    Deliver({{0, start}});
    connection->Receive(target);
    ReplayRecorder* recorder = connection->Recorder();
    connection->Dispose();
    ASSERT_TRUE(recorder->FilePath().has_value());
    EXPECT_EQ(recorder->FilePath()->filename(), "net.vreplay");
    // The start packet causes the file to be written, with the packet held back before it in the
    // order of arrival.
    EXPECT_EQ(RecordedPackets(*recorder),
              (std::vector<std::string>{fmt::format("0: {}", Hex(lobby)), fmt::format("0: {}", Hex(start))}));
}

// Errors while handling a received packet end the connection instead of
// reaching the frame loop; what was queued behind is dropped.
struct HandlingFailure {
    // Becomes the last part of the test's name, so it has to be unique among the rows and may hold
    // only letters, digits and underscores.
    const char* name;
    int32_t client;
    Bytes data;

    // GoogleTest calls this to print the parameter. Otherwise it would print the bytes of the
    // object.
    friend void PrintTo(const HandlingFailure& failure, std::ostream* out) { *out << failure.name; }
};

// Adds the parameter to the existing fixture, so each row starts from its own connected host.
class HandlingFailureTest : public NetworkConnectionOnHost, public ::testing::WithParamInterface<HandlingFailure> {};

TEST_P(HandlingFailureTest, ClosesTheConnectionWithAnErrorText) {
    // Set for every row, but only the row that sends as client 6 runs into it.
    target.ClientWithoutQueue = 6;
    // Exactly one send is left open, so an acknowledgement of two goes one too far.
    connection->Send(1, Commands({"s"}));
    ReadPacket();
    // The second packet is queued behind the bad one and must be dropped without being handled.
    Deliver({{GetParam().client, GetParam().data}, {0, PacketBytes().Int32(0).Byte('z').Take()}});
    EXPECT_NO_THROW(connection->Receive(target));
    EXPECT_TRUE(target.Calls.empty()) << target.Calls.front();
    EXPECT_EQ(connection->QueuedPacketCount(), 0);
    EXPECT_EQ(connection->State(), ConnectionState::NotConnected);
    ASSERT_TRUE(connection->ErrorText().has_value());
    // Closing has to reach the host as well, not only change the local state.
    EXPECT_TRUE(host.WaitForClientClose());
    // The receive thread's own end does not replace the reason.
    const std::string reason = *connection->ErrorText();
    connection->Dispose();
    EXPECT_EQ(*connection->ErrorText(), reason);
    const auto lines = log.Lines();
    // A single line shows that the failure was logged once and that neither the receive thread's
    // end nor Dispose added another.
    ASSERT_EQ(lines.size(), 1u) << fmt::format("{}", fmt::join(lines, "\n"));
    EXPECT_EQ(lines[0].rfind("network: ", 0), 0u) << lines[0];
}

// Every row breaks a different rule. AckBeyondSent claims two sends where one is open.
// NoParserAccepts is a complete sync packet with one byte too many. ShortData has two bytes where
// the frame number alone needs four. SpeedFactorFromAClient has the right form but comes from
// client 1, and only the host may set the speed. CountPastThePayload announces 1000 entries and
// ends right there.
INSTANTIATE_TEST_SUITE_P(
    NetworkConnection, HandlingFailureTest,
    ::testing::Values(
        HandlingFailure{"AckBeyondSent", 0, PacketBytes().Int32(4).Byte(0x10).Byte(2).Take()},
        HandlingFailure{"NoParserAccepts", 0, PacketBytes().Int32(4).Byte(0x65).Int32(1).Int64(1).Byte(0).Take()},
        HandlingFailure{"ShortData", 0, PacketBytes().Byte(1).Byte(2).Take()},
        HandlingFailure{"ClientWithoutQueue", 6, PacketBytes().Int32(4).Bytes(Encoded({"q"})).Take()},
        // Not a command: a speed factor from another client is no speed factor either.
        HandlingFailure{"SpeedFactorFromAClient", 1, PacketBytes().Int32(0).Byte(0x76).Float(2.0f).Take()},
        HandlingFailure{"OrderCutShort", 2, PacketBytes().Int32(4).Byte(0xFF).Byte(4).Take()},
        HandlingFailure{"CountPastThePayload", 2,
                        PacketBytes().Int32(4).Byte(0xFF).Byte(1).Byte('g').Byte(2).Byte(0).Int32(1000).Take()},
        HandlingFailure{"CommandOnlyTheHostSends", 2, PacketBytes().Int32(0).Bytes(Encoded({"SyncInfo"})).Take()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkConnection, WrongGreetingNeverConnects) {
    CapturedLog log;
    LoopbackTestHost host;
    NetworkConnection connection(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()), TestOptions());
    ASSERT_TRUE(host.Accept());
    // The first number of the greeting differs from the 7 that the other tests send, so the
    // connection gives up.
    host.WriteGreeting(6, 5);
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::NotConnected; }));
    // The index 5 was part of the refused greeting and must not be taken over.
    EXPECT_EQ(connection.LocalClientIndex(), 0);
    EXPECT_EQ(connection.ErrorText(), std::string(NetworkConnection::ConnectionEndedText));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("network: "), std::string::npos);
    EXPECT_NE(lines[0].find(host.EndPoint().ToString()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find('6'), std::string::npos) << lines[0];
}

TEST(NetworkConnection, ConnectsOverIpv6Loopback) {
    const IpAddress loopback6 = *IpAddress::TryParse("::1");
    // Declared outside the try block so that the host outlives it. A machine without IPv6 loopback
    // skips the test instead of failing it.
    std::unique_ptr<LoopbackTestHost> host;
    try {
        host = std::make_unique<LoopbackTestHost>(loopback6);
    } catch (const IoError&) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    NetworkConnection connection(EndpointList::CreateSingle("::1", host->EndPoint().Port()), TestOptions());
    ASSERT_TRUE(host->Accept());
    host->WriteGreeting(7, 2);
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
    EXPECT_EQ(connection.LocalClientIndex(), 2);
    EXPECT_EQ(connection.RemoteEndPoint(), IpEndPoint(loopback6, host->EndPoint().Port()));
}

// Packet lengths a host may not announce end the receive thread.
TEST(NetworkConnection, PacketLengthOutsideTheLimitsIsAProtocolError) {
    // Covers both sides of the allowed range: zero, a small and the smallest negative number and
    // the first length above the limit. Each length gets its own host, connection and log.
    for (const int32_t length : {0, -1, NetworkConnection::MaxPacketLength + 1, INT32_MIN}) {
        CapturedLog log;
        LoopbackTestHost host;
        NetworkConnection connection(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()), TestOptions());
        ASSERT_TRUE(host.Accept());
        host.WriteGreeting(7, 1);
        // Written as raw bytes, because the host's packet helper would put the true length in
        // front.
        host.Write(PacketBytes().Int32(length).Int32(0).Int32(0).Get());
        ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::NotConnected; })) << length;
        // The length is refused as soon as it is read, so nothing of the packet reaches the queue.
        EXPECT_EQ(connection.QueuedPacketCount(), 0) << length;
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << length;
        EXPECT_NE(lines[0].find(fmt::format("{}", length)), std::string::npos) << lines[0];
    }
}

TEST(NetworkConnection, LargestAllowedPacketIsQueued) {
    const IpEndPoint remote(Loopback4, 4000);
    // The script is a greeting for client 1, followed by a packet of exactly the largest length
    // from client 0. The resize appends that many zero bytes as its content.
    Bytes input = PacketBytes().Int32(7).Int32(1).Int32(NetworkConnection::MaxPacketLength).Int32(0).Take();
    input.resize(input.size() + NetworkConnection::MaxPacketLength);
    NetworkConnection::Options options = TestOptions();
    options.Connector = [&](const IpEndPoint& endPoint, std::stop_token) -> std::unique_ptr<NetworkSocket> {
        // The input is moved into the socket, which works because a single address leads to a
        // single attempt.
        return std::make_unique<ScriptedSocket>(std::move(input), endPoint);
    };
    CapturedLog log;
    NetworkConnection connection(EndpointList::CreateSingle("127.0.0.1", 4000), std::move(options));
    // The script's end ends the stream; the packet waits to be handed on.
    ASSERT_TRUE(WaitUntil([&] { return connection.ErrorText().has_value(); }));
    EXPECT_EQ(connection.QueuedPacketCount(), 1);
}

TEST(NetworkConnection, HostWithoutAddressesFailsAtOnce) {
    NetworkConnection::Options options = TestOptions();
    options.Resolver =
        std::make_shared<FixedResolver>(std::map<std::string, std::vector<IpAddress>>{{"empty.test", {}}});
    int connects = 0;
    options.Connector = [&](const IpEndPoint&, std::stop_token) -> std::unique_ptr<NetworkSocket> {
        ++connects;
        throw IoError("no");
    };
    // A lookup that finds no address and a lookup that throws must end the same way, with the same
    // text and without a connect attempt. The options are copied for each connection because both
    // use them.
    for (const char* name : {"empty.test", "missing.test"}) {
        NetworkConnection connection(EndpointList::CreateSingle(name, 1234), options);
        ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::NotConnected; }));
        EXPECT_EQ(connection.ErrorText(), std::string(NetworkConnection::NoAddressText));
    }
    // Read only after both connections are gone, so no thread can still change it.
    EXPECT_EQ(connects, 0);
}

// A connector whose attempts finish when the test says so.
class ControlledConnector {
public:
    // The returned function refers to this object, which therefore has to be declared before the
    // connection and outlive it. Attempts are told apart by port alone, so the addresses of one
    // test need different ports.
    NetworkSocketConnector Connector() {
        return [this](const IpEndPoint& endPoint, std::stop_token stop) -> std::unique_ptr<NetworkSocket> {
            std::unique_lock guard(lock_);
            started_.push_back(endPoint);
            changed_.notify_all();
            // Blocks the attempt until Finish names its port or the connection asks it to stop.
            // Waiting with a stop token needs condition_variable_any, since the plain
            // condition_variable has no such wait.
            changed_.wait(guard, stop, [&] { return outcomes_.contains(endPoint.Port()); });
            // A stop request is checked before the outcome, so a cancelled attempt gives no socket
            // even if it was told to succeed.
            if (stop.stop_requested()) throw OperationCanceledError();
            if (!outcomes_[endPoint.Port()]) throw IoError(fmt::format("{} refused", endPoint.ToString()));
            // The scripted greeting makes the connection client 3, so the winning attempt can go
            // all the way to the connected state.
            auto socket = std::make_unique<ScriptedSocket>(PacketBytes().Int32(7).Int32(3).Take(), endPoint, true);
            sockets_[endPoint.Port()] = socket->Records();
            return socket;
        };
    }
    void Finish(int32_t port, bool succeed) {
        std::lock_guard guard(lock_);
        // The outcome stays in the map, so it also applies to an attempt that starts only after
        // this call.
        outcomes_[port] = succeed;
        changed_.notify_all();
    }
    bool WaitForStarts(std::size_t count) {
        std::unique_lock guard(lock_);
        // Gives false after ten seconds without enough attempts, so a test fails instead of
        // hanging.
        return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return started_.size() >= count; });
    }
    std::shared_ptr<ScriptedSocket::Record> Socket(int32_t port) {
        std::lock_guard guard(lock_);
        // A port without a socket yet gives a null pointer, which callers have to check. The
        // record is shared, so it can still be read after the socket itself was destroyed.
        return sockets_[port];
    }

private:
    std::mutex lock_;
    std::condition_variable_any changed_;
    std::vector<IpEndPoint> started_;
    std::map<int32_t, bool> outcomes_;
    std::map<int32_t, std::shared_ptr<ScriptedSocket::Record>> sockets_;
};

TEST(NetworkConnection, FirstAddressToConnectWinsAndLaterOnesAreClosed) {
    CapturedLog log;
    ControlledConnector connector;
    NetworkConnection::Options options = TestOptions();
    options.Connector = connector.Connector();
    NetworkConnection connection(EndpointList({NetworkEndpoint("127.0.0.1", 1001), NetworkEndpoint("127.0.0.2", 1002),
                                               NetworkEndpoint("::1", 1003)}),
                                 std::move(options));
    // All three attempts must be running before the first one finishes. This shows that the
    // addresses are tried side by side and not one after the other.
    ASSERT_TRUE(connector.WaitForStarts(3));
    connector.Finish(1002, true);
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
    EXPECT_EQ(connection.RemoteEndPoint()->ToString(), "127.0.0.2:1002");
    // A second success arrives after the winner was chosen, and a failure after that. Neither may
    // disturb the open connection.
    connector.Finish(1001, true);
    connector.Finish(1003, false);
    // The late socket is created and closed on another thread, so the test first waits for it to
    // exist and then for its end.
    ASSERT_TRUE(WaitUntil([&] { return connector.Socket(1001) != nullptr && connector.Socket(1001)->Destroyed; }));
    EXPECT_FALSE(connector.Socket(1002)->Destroyed);
    EXPECT_EQ(connection.State(), ConnectionState::Connected);

    // The connection thread's name holds every address.
    const auto names = connection.ThreadNames();
    // The thread of the connection as a whole and the thread of the address's own attempt give two
    // names for each address. The winner's address also stands in the name of the receive thread,
    // which makes three.
    for (const char* address : {"127.0.0.1:1001", "127.0.0.2:1002", "[::1]:1003"})
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [&](const std::string& name) { return name.find(address) != std::string::npos; }),
                  address == std::string("127.0.0.2:1002") ? 3 : 2)
            << address;
    // The winning socket stays open until here, and only Dispose ends it.
    connection.Dispose();
    EXPECT_TRUE(connector.Socket(1002)->Destroyed);
}

TEST(NetworkConnection, EveryAddressRefusingEndsAfterTheWait) {
    CapturedLog log;
    ControlledConnector connector;
    // The clock moves only when the test advances it, so the time limit can be checked to the
    // millisecond without a real wait.
    ManualMillisecondClock clock(1000);
    NetworkConnection::Options options = TestOptions();
    options.Connector = connector.Connector();
    options.Clock = &clock;
    NetworkConnection connection(EndpointList({NetworkEndpoint("127.0.0.1", 1001), NetworkEndpoint("127.0.0.1", 1002)}),
                                 std::move(options));
    ASSERT_TRUE(connector.WaitForStarts(2));
    connector.Finish(1001, false);
    connector.Finish(1002, false);
    // Each refused address writes its own log line, so two lines mean that both attempts are over.
    ASSERT_TRUE(WaitUntil([&] { return log.Lines().size() == 2u; }));
    // The reason is known while the connection still counts as connecting, so the state and not
    // the text tells when it has ended.
    EXPECT_EQ(connection.ErrorText(), std::string(NetworkConnection::ConnectFailedText));
    for (const std::string& line : log.Lines()) {
        // The start of the line is cut before the last digit of the port, so it fits both 1001 and
        // 1002.
        EXPECT_EQ(line.rfind("network: Connecting to 127.0.0.1:100", 0), 0u) << line;
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
    }
    clock.Advance(NetworkConnection::ConnectTimeoutMs - 1);
    // A short real pause gives the connection's thread the chance to end too early. One
    // millisecond before the limit it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(connection.State(), ConnectionState::Connecting);
    clock.Advance(1);
    EXPECT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::NotConnected; }));
}

TEST(NetworkConnection, DisposeStopsPendingAttempts) {
    ControlledConnector connector;
    TempDirectory directory;
    NetworkConnection::Options options = TestOptions();
    options.Connector = connector.Connector();
    auto connection =
        std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", 1001), std::move(options));
    // A recorder can be attached before the connection stands, and disposing has to finish it as
    // well.
    connection->AttachRecorder(MakeRecorder(directory));
    ASSERT_TRUE(connector.WaitForStarts(1));
    // The attempt is blocked and no outcome is ever given, so only the stop request from Dispose
    // can release it.
    connection->Dispose();
    EXPECT_EQ(connection->State(), ConnectionState::NotConnected);
    EXPECT_TRUE(connection->Recorder()->Disposed());
    // Disposing a second time is allowed and changes nothing.
    connection->Dispose();
}

TEST_F(NetworkConnectionOnHost, ReceiveStopsAfterThePacketDuringWhichItWasDisposed) {
    // The connection is disposed from inside the pass that is handing its packets on. The packet
    // being handled is finished, and the second one is not handed on.
    target.OnHandle = [&] { connection->Dispose(); };
    Deliver({{2, PacketBytes().Int32(0).Bytes(Encoded({"a"})).Take()},
             {2, PacketBytes().Int32(0).Bytes(Encoded({"b"})).Take()}});
    connection->Receive(target);
    EXPECT_EQ(target.Calls, std::vector<std::string>{"handle 2 " + HexOf({"a"})});
    EXPECT_EQ(connection->State(), ConnectionState::NotConnected);
}

// A host that turns the player away sends its reason and closes: the end is
// reported only once the reason was handed on.
TEST_F(NetworkConnectionOnHost, WhatTheHostSentBeforeItClosedIsHandedOnBeforeTheEnd) {
    host.WritePacket(2, PacketBytes().Int32(0).Bytes(Encoded({"r"})).Take());
    host.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return connection->ErrorText().has_value(); }));
    // The receive thread stores the end right after the error text.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(connection->QueuedPacketCount(), 1);
    EXPECT_EQ(connection->State(), ConnectionState::Connected) << "the reason is not handed on yet";
    connection->Receive(target);
    EXPECT_EQ(target.Calls, std::vector<std::string>{"handle 2 " + HexOf({"r"})});
    // The end shows as soon as this pass has emptied the queue, without waiting for another
    // Receive.
    EXPECT_EQ(connection->State(), ConnectionState::NotConnected);
    EXPECT_EQ(connection->ErrorText(), std::string(NetworkConnection::ConnectionEndedText));
}

TEST_F(NetworkConnectionOnHost, SendsAfterTheHostLeftAreLostQuietly) {
    host.CloseClient();
    // Nothing was queued when the host closed, so the end shows by itself and no Receive is
    // needed.
    ASSERT_TRUE(WaitUntil([&] { return connection->State() == ConnectionState::NotConnected; }));
    EXPECT_NO_THROW(connection->Send(1, Commands({"late"})));
    EXPECT_NO_THROW(connection->SendImmediate(Commands({"late"})));
    // The sends after the end neither throw nor replace the reason that was already stored.
    EXPECT_EQ(connection->ErrorText(), std::string(NetworkConnection::ConnectionEndedText));
}

} // namespace NetworkConnectionTests
} // namespace Veltor

namespace Veltor {
namespace NetworkConnectionTests {

// The connection under a frame command manager, as a network game runs it.
TEST(NetworkConnection, ManagerTicksReceiveTheHostsPackets) {
    CapturedLog log;
    LoopbackTestHost host;
    auto owned = std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()));
    // The reference is taken before the pointer moves into the manager, which owns the connection
    // from then on.
    NetworkConnection& connection = *owned;
    FrameCommandManager manager(
        std::move(owned), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    std::vector<std::string> dispatched;
    manager.SetCommandDispatcher(
        [&](FrameCommandManager&, SimulationWorld*, int32_t client, const CommandRecord& record) {
            dispatched.push_back(fmt::format("{}:{}", client, record.Name()));
        });
    // Client 5 is the index the greeting will give and client 0 is the host. StartGame needs both
    // in the setup, since only clients listed there get a queue.
    for (const int32_t index : {0, 5}) {
        SessionClient client;
        client.Index = index;
        manager.GameSetup().Clients.push_back(client);
    }
    ASSERT_TRUE(host.Accept());
    host.WriteGreeting(7, 5);
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
    manager.StartGame();
    for (int32_t frame = 1; frame <= 3; ++frame) connection.Send(frame, Commands({"m"}));
    // The host reads all three sends first, so they have surely gone out before it acknowledges
    // them.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.ReadPacket().has_value());

    const auto deliver = [&](int32_t client, const Bytes& data) {
        // Delivers one packet at a time and waits for it, so all three are in the queue before the
        // tick.
        const int32_t before = connection.QueuedPacketCount();
        host.WritePacket(client, data);
        ASSERT_TRUE(WaitUntil([&] { return connection.QueuedPacketCount() == before + 1; }));
    };
    deliver(0, PacketBytes().Int32(1).Byte(0x10).Byte(3).Take());
    deliver(0, PacketBytes().Int32(0).Bytes(Encoded({"hello"})).Take());
    deliver(0, PacketBytes().Int32(1).Bytes(Encoded({"h1"})).Take());
    manager.Tick();
    // The command with frame 0 is dispatched within the tick itself, while the commands for frame
    // 1 stay in the queues.
    EXPECT_EQ(dispatched, std::vector<std::string>{"0:hello"});
    ASSERT_EQ(manager.ClientFrames().size(), 2u);
    for (const auto& queue : manager.ClientFrames()) {
        ASSERT_EQ(queue.Frames.size(), 1u) << queue.Client;
        EXPECT_EQ(queue.Frames.front().Frame, 1);
        // The acknowledgement of three sends gives client 5 one packet with m three times. The
        // host's own packet for the frame lies unchanged in the queue of client 0.
        EXPECT_EQ(queue.Frames.front().Packet->Bytes(), queue.Client == 5 ? Encoded({"m", "m", "m"}) : Encoded({"h1"}));
    }

    // Data for a client outside the match ends the connection, not the tick.
    deliver(3, PacketBytes().Int32(2).Take());
    EXPECT_NO_THROW(manager.Tick());
    EXPECT_EQ(connection.State(), ConnectionState::NotConnected);
    EXPECT_TRUE(host.WaitForClientClose());
}

// Frame data of the host out of turn ends the connection where it arrives,
// with its reason, and never reaches the match's tick.
TEST(NetworkConnection, FramesOutOfTurnEndTheConnectionAndNotTheTick) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Frames;
        const char* Reason;
    };
    // After frame 1 only frame 2 is in turn. A repeated frame, an earlier one and one that skips
    // ahead are each refused, and the reason names the frame that came and the last one accepted.
    const Case cases[] = {
        {"a valid frame repeated", {1, 2, 2}, "arrived for frame 2; its last was for frame 2"},
        {"a frame from the past", {1, 2, 1}, "arrived for frame 1; its last was for frame 2"},
        {"a frame from the future", {1, 5}, "arrived for frame 5; its last was for frame 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CapturedLog log;
        LoopbackTestHost host;
        auto owned =
            std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()));
        NetworkConnection& connection = *owned;
        FrameCommandManager manager(
            std::move(owned), [] { return int64_t{0}; },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        for (const int32_t index : {1, 5}) {
            SessionClient client;
            client.Index = index;
            manager.GameSetup().Clients.push_back(client);
        }
        ASSERT_TRUE(host.Accept());
        host.WriteGreeting(7, 5);
        ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
        manager.StartGame();
        for (int32_t frame : c.Frames) host.WritePacket(1, PacketBytes().Int32(frame).Bytes(Encoded({"m"})).Take());
        // All packets have to be queued before the tick, so that a single pass meets the accepted
        // frames and the refused one.
        ASSERT_TRUE(WaitUntil([&] { return connection.QueuedPacketCount() == static_cast<int32_t>(c.Frames.size()); }));
        EXPECT_NO_THROW(manager.Tick());
        EXPECT_EQ(connection.State(), ConnectionState::NotConnected);
        ASSERT_TRUE(connection.ErrorText());
        EXPECT_NE(connection.ErrorText()->find(c.Reason), std::string::npos) << *connection.ErrorText();
        EXPECT_TRUE(host.WaitForClientClose());
        // The frames accepted before the end are still queued, and trying to run them after the
        // connection has closed must not throw either.
        EXPECT_NO_THROW(manager.TryTick());
    }
}

} // namespace NetworkConnectionTests
} // namespace Veltor
