// The host against the engine's own client connection over loopback.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameDataTarget.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include "TestSupport/Network/OnHostThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Veltor {
namespace ServerWithNetworkConnectionTests {

// Records what a connection delivers during Receive. Commands and Frames only ever grow, so a
// check can still find something that arrived in an earlier wait. Each entry is paired with the
// client index it came from.
class CommandLog final : public FrameDataTarget {
public:
    void HandleFrameCommands(int32_t client, const FramePacketPtr& packet) override {
        // One packet may carry several commands back to back. A read that yields no command is
        // skipped without ending the loop, so the loop finishes only because reading moves the
        // stream position forward.
        SpanReadStream stream(packet->Bytes());
        while (stream.Position() < stream.Length())
            if (auto command = CommandRecordReader::Read(nullptr, stream)) Commands.emplace_back(client, *command);
    }
    void StoreClientFrameData(int32_t client, int32_t frame, const FramePacketPtr&) override {
        // Only the pair of client and frame is kept, because the test asks whether a frame arrived
        // and not what it held.
        Frames.emplace_back(client, frame);
    }
    void CheckSyncValue(const SyncCheckEntry&) override {}
    void ClientDropped(int32_t, int32_t) override {}
    void SetSpeedFactor(float) override {}
    uint8_t QueuedFrameValue() const override { return 0; }

    // Returns the first match in arrival order, or null. The pointer leads into Commands, so it
    // must not be kept across another Receive, which may grow the vector and move its elements.
    const CommandRecord* Find(std::string_view name) const {
        for (const auto& [client, command] : Commands)
            if (command.Name() == name) return &command;
        return nullptr;
    }

    std::vector<std::pair<int32_t, CommandRecord>> Commands;
    std::vector<std::pair<int32_t, int32_t>> Frames;
};

// Receives into the log until the condition holds. The condition is tested before the first
// Receive and before the deadline, so one that already holds succeeds at once. After ten seconds
// the result is false, which the callers turn into a test failure.
bool Pump(NetworkConnection& connection, CommandLog& log, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        connection.Receive(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(ServerWithNetworkConnectionTest, TwoClientsJoinAndExchangeFrames) {
    // The handshake response below repeats this id and version, so change them together.
    HostContent content;
    content.ContentId = "test-content";
    content.ContentVersion = "1.0";
    Server::Options options;
    options.EventWaitMs = 20;
    options.AcceptWaitMs = 20;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real port is
    // read back from the host afterwards.
    const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
    // A local host: a network host's start checks ask for a map.
    Server host(endPoints, {}, content, 1, std::move(options));
    const int32_t port = host.ListenEndPoints().front().Port();

    struct Client {
        std::unique_ptr<NetworkConnection> Connection;
        CommandLog Log;
    };
    Client clients[2];
    // The second client connects only after the first has received its game setup. That fixed
    // order is what makes the expected indices 1 and 2 predictable.
    for (int i = 0; i < 2; ++i) {
        Client& client = clients[i];
        client.Connection = std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", port));
        ASSERT_TRUE(Pump(*client.Connection, client.Log,
                         [&] { return client.Log.Find(EngineCommandNames::HandshakeRequest) != nullptr; }));
        // Index 0 is the host's own.
        EXPECT_EQ(client.Connection->LocalClientIndex(), i + 1);
        // Find cannot return null here, since the wait above ended on the same lookup. A command
        // without text is parsed as an empty string.
        const auto request = HandshakeRequest::Parse(
            client.Log.Find(EngineCommandNames::HandshakeRequest)->TargetText().value_or(""), "request");
        EXPECT_EQ(request.ContentId, "test-content");
        const HandshakeResponse response =
            HandshakeResponse::ForJoin("test-content", "1.0", StorageKey::Default(), std::nullopt, std::nullopt,
                                       std::nullopt, SessionClient::ForJoiningPlayer(i == 0 ? "Ann" : "Bo", 0));
        const CommandRecord answer =
            CommandRecord::CreateNamed(std::string(EngineCommandNames::HandshakeResponse), true, response.Serialize());
        client.Connection->SendImmediate(std::span<const CommandRecord>(&answer, 1));
        ASSERT_TRUE(Pump(*client.Connection, client.Log,
                         [&] { return client.Log.Find(EngineCommandNames::GameSetup) != nullptr; }));
    }

    Testing::OnHostThread(host, [](Server& server) {
        // The clients are marked ready first, in the same action that starts the game.
        for (SessionClient& client : server.LobbyInfo().Clients) client.State = ClientState::Ready;
        server.StartGame();
    });
    // After the start frame 1, Ann's frame 1 reaches Bo as Ann's frame 2.
    const CommandRecord order = CommandRecord::CreateBasic("Move", nullptr, false);
    clients[0].Connection->Send(1, std::span<const CommandRecord>(&order, 1));
    ASSERT_TRUE(Pump(*clients[1].Connection, clients[1].Log, [&] {
        // Here client is the sender's index from the log, not an entry of the clients array: 1 is
        // Ann, who sits at clients[0].
        for (const auto& [client, frame] : clients[1].Log.Frames)
            if (client == 1 && frame == 2) return true;
        return false;
    }));
    for (Client& client : clients) client.Connection->Dispose();
}

} // namespace ServerWithNetworkConnectionTests
} // namespace Veltor
