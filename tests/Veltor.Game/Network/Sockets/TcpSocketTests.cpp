/*
 * Runs TcpSocket against a listener on the loopback interface: bytes in both directions, a
 * shutdown that ends a read on another thread, and a refused connection.
 */
#include "Veltor.Game/Network/Sockets/TcpSocket.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Network/LoopbackTestHost.h"
#include "TestSupport/Network/PacketBytes.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor {
namespace TcpSocketTests {

TEST(TcpSocket, ExchangesBytesAndShutdownEndsABlockedRead) {
    Testing::LoopbackTestHost host;
    std::unique_ptr<TcpSocket> socket = TcpSocket::Connect(host.EndPoint());
    ASSERT_TRUE(host.Accept());
    EXPECT_EQ(socket->RemoteEndPoint(), host.EndPoint());
    socket->Write(Testing::PacketBytes().Int32(42).Get());
    EXPECT_EQ(host.Read(4), Testing::PacketBytes().Int32(42).Get());
    host.Write(Testing::PacketBytes().Int32(-3).Get());
    EXPECT_EQ(ReadInt32(*socket), -3);

    // Starts at -1 so that the final 0 can only come from Read, where it means the end of the
    // stream.
    int32_t result = -1;
    std::jthread reader([&] {
        uint8_t byte = 0;
        result = socket->Read(std::span<uint8_t>(&byte, 1));
    });
    socket->Shutdown();
    // The thread writes result through a reference, so it must have finished before the check
    // reads it.
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_THROW(socket->Write(Testing::PacketBytes().Int32(1).Get()), IoError);
}

TEST(TcpSocket, RefusedConnectionNamesTheEndPoint) {
    IpEndPoint closed;
    {
        // A port that was just free again: nothing listens there.
        Testing::LoopbackTestHost host;
        // Copied out because the host, and its listener with it, is gone when the block ends.
        closed = host.EndPoint();
    }
    try {
        TcpSocket::Connect(closed);
        FAIL() << "connected to a closed port";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find(closed.ToString()), std::string::npos) << error.what();
    }
}

} // namespace TcpSocketTests
} // namespace Veltor
