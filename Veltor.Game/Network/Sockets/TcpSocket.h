#pragma once

// A TCP connection over the system's sockets, with send coalescing off
// (packets of a frame go out at once). Connecting is cancellable, so that the
// thread that tries an address can always be stopped and joined.

#include "Veltor.Game/Network/Sockets/NetworkSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Veltor {

class TcpSocket final : public NetworkSocket {
public:
    // Connects to the end point (IPv4 or IPv6). IoError naming the end point
    // and the reason when the connection is refused or fails;
    // OperationCanceledError when the stop was requested first.
    static std::unique_ptr<TcpSocket> Connect(const IpEndPoint& endPoint, std::stop_token stop = {});
    // The connector that the network connection uses by default.
    static NetworkSocketConnector Connector();

    // Takes over a connected descriptor (as a listener accepted it).
    TcpSocket(int descriptor, IpEndPoint remoteEndPoint);
    ~TcpSocket() override;

    using Stream::Read;
    using Stream::Write;
    // IoError for a failure other than the peer's orderly close or a reset
    // (which read as the end, 0).
    int32_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    void Shutdown() noexcept override;
    // Shuts down and releases the descriptor; only once no other thread
    // uses the socket any more.
    void Close() override;

    IpEndPoint RemoteEndPoint() const override { return remoteEndPoint_; }

private:
    int descriptor_;
    IpEndPoint remoteEndPoint_;
    std::atomic<bool> shutDown_{false};
    std::once_flag closed_;
};

} // namespace Veltor
