/*
 * Runs connection bridges over real loopback sockets. An incoming bridge joins an accepted
 * connection to the local game port; an outgoing one listens on a loopback port, takes one client
 * and carries it to the remote. Each bridge reports its closing through a callback, which the
 * tests count in an atomic because it may come from another thread. Blocking reads and waits are
 * bounded, so a broken bridge fails a test instead of hanging it.
 */
#include "Veltor.Platforms.Default/Lan/ConnectionBridge.h"

#include "LoopbackTcp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace Veltor::Platforms {
namespace ConnectionBridgeTests {

using namespace std::chrono_literals;

using Testing::ConnectTo;
using Testing::LoopbackServer;

void Send(int fd, const std::string& text) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would end the
    // whole test program.
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// Reads until the text has come or the peer ended; "<eof>" for an end.
std::string Receive(int fd, std::size_t count) {
    std::string text;
    while (text.size() < count) {
        pollfd waiting{fd, POLLIN, 0};
        // The limit applies to each wait, not to the whole text. The marker is appended to what
        // did arrive, so a failed comparison shows how far it got.
        if (::poll(&waiting, 1, 3000) <= 0) return text + "<timeout>";
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        // A receive error is reported as an end too.
        if (got <= 0) return text + "<eof>";
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Waits for an exact value: a counter that has already gone from 1 to 2 never matches 1, so a
// double close seen here fails.
bool WaitUntil(const std::atomic<int>& value, int expected, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (value.load() != expected && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return value.load() == expected;
}

TEST(ConnectionBridgeTest, AnIncomingBridgeCarriesBothWaysAndClosesAfterTheRemoteEnds) {
    LoopbackServer game;
    int pair[2];
    // The pair stands in for an accepted connection: the bridge gets pair[0], and the test plays
    // the remote on pair[1].
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::atomic<int> closes{0};
    auto bridge = ConnectionBridge::CreateIncoming(pair[0], game.Port, [&](ConnectionBridge&) { ++closes; });
    bridge->Start();
    const int local = game.Accept();
    ASSERT_GE(local, 0);
    Send(pair[1], "hello");
    EXPECT_EQ(Receive(local, 5), "hello");
    Send(local, "back");
    EXPECT_EQ(Receive(pair[1], 4), "back");

    // The remote ends its stream: the game sees the end, and the bridge
    // closes within the drain time although the game keeps its side open.
    const auto ended = std::chrono::steady_clock::now();
    ::shutdown(pair[1], SHUT_WR);
    // Nothing more was sent, so asking for one byte can only be answered by the end of the stream.
    EXPECT_EQ(Receive(local, 1), "<eof>");
    EXPECT_TRUE(WaitUntil(closes, 1, 3s));
    EXPECT_LE(std::chrono::steady_clock::now() - ended, 2500ms);
    EXPECT_TRUE(bridge->IsClosed());
    ::close(local);
    ::close(pair[1]);
}

TEST(ConnectionBridgeTest, AnOutgoingTunnelTakesOneLocalClientToTheRemote) {
    LoopbackServer remote;
    std::atomic<int> closes{0};
    IpEndPoint local;
    // The last argument is filled in with the address the tunnel listens on, which a client needs
    // in order to connect.
    auto bridge = ConnectionBridge::CreateOutgoing(
        IpEndPoint(IpAddress::V4({127, 0, 0, 1}), remote.Port), [&](ConnectionBridge&) { ++closes; }, local);
    EXPECT_EQ(local.Address(), IpAddress::V4({127, 0, 0, 1}));
    ASSERT_GT(local.Port(), 0);
    bridge->Start();
    const int client = ConnectTo(local.Port());
    ASSERT_GE(client, 0);
    const int served = remote.Accept();
    ASSERT_GE(served, 0);
    Send(client, "join");
    EXPECT_EQ(Receive(served, 4), "join");
    EXPECT_LT(ConnectTo(local.Port()), 0); // the listener is gone

    // The local game closes its socket: the remote sees the end.
    ::close(client);
    EXPECT_EQ(Receive(served, 1), "<eof>");
    ::close(served);
    EXPECT_TRUE(WaitUntil(closes, 1, 3s));
}

TEST(ConnectionBridgeTest, BridgesThatCannotConnectCloseOnce) {
    std::atomic<int> closes{0};
    IpEndPoint local;
    LoopbackServer remote;
    auto tunnel = ConnectionBridge::CreateOutgoing(
        IpEndPoint(IpAddress::V4({127, 0, 0, 1}), remote.Port), [&](ConnectionBridge&) { ++closes; }, local);
    // Set before Start, and short enough for the tunnel to give up well within the two seconds
    // allowed below.
    tunnel->SetTimeouts(200ms, 200ms);
    tunnel->Start(); // nobody connects to the tunnel
    EXPECT_TRUE(WaitUntil(closes, 1, 2s));

    // A game port nobody listens on: closed at once.
    int32_t unused = 0;
    {
        // Borrows a port number from a server that is destroyed at the end of this block.
        LoopbackServer gone;
        unused = gone.Port;
    }
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    auto incoming = ConnectionBridge::CreateIncoming(pair[0], unused, [&](ConnectionBridge&) { ++closes; });
    incoming->Start();
    // Both bridges share the counter: one close came from the tunnel, so 2 means one more from
    // this bridge.
    EXPECT_TRUE(WaitUntil(closes, 2, 2s));
    ::close(pair[1]);
}

TEST(ConnectionBridgeTest, CloseFromTwoThreadsTearsDownOnce) {
    LoopbackServer game;
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::atomic<int> closes{0};
    auto bridge = ConnectionBridge::CreateIncoming(pair[0], game.Port, [&](ConnectionBridge&) { ++closes; });
    bridge->Start();
    std::jthread other([&] { bridge->Close(); });
    bridge->Close();
    // After the join both racing calls have returned; the third Close then checks that closing
    // again is harmless.
    other.join();
    bridge->Close();
    EXPECT_EQ(closes.load(), 1);
    ::close(pair[1]);
}

} // namespace ConnectionBridgeTests
} // namespace Veltor::Platforms
