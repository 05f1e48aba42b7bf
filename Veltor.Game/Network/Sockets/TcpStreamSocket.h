#pragma once

// The host's end of one accepted TCP connection: readiness waits with a
// timeout, non-blocking receives and sends, and a blocking send with a time
// limit for the rest of a packet after the socket reported would-block.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <cstdint>
#include <span>

namespace Veltor {

class TcpStreamSocket {
public:
    // Takes over a connected descriptor.
    TcpStreamSocket(int descriptor, IpEndPoint remoteEndPoint) noexcept
        : descriptor_(descriptor), remoteEndPoint_(remoteEndPoint) {}
    ~TcpStreamSocket();
    TcpStreamSocket(const TcpStreamSocket&) = delete;
    TcpStreamSocket& operator=(const TcpStreamSocket&) = delete;

    const IpEndPoint& RemoteEndPoint() const noexcept { return remoteEndPoint_; }

    // IoError carrying errno when an option cannot be set.
    void SetNonBlocking(bool on);
    void SetNoDelay(bool on);
    // Whether bytes (or the peer's close) can be read within the time. A
    // readable `wakeDescriptor` (when not -1) ends the wait early.
    bool WaitReadable(int32_t timeoutMs, int wakeDescriptor = -1);
    // Bytes read; 0 when the peer closed; -1 when nothing was there. IoError
    // for any other failure (a reset reads as the peer's close).
    int32_t Receive(std::span<uint8_t> buffer);
    // Bytes sent (maybe fewer than given); -1 for would-block. IoError
    // carrying errno otherwise.
    int32_t Send(std::span<const uint8_t> buffer);
    // Sends every byte, waiting for the socket at most `timeoutMs` in all;
    // IoError when the time passes or the send fails.
    void SendAll(std::span<const uint8_t> buffer, int32_t timeoutMs);
    void Close() noexcept;

private:
    int descriptor_;
    IpEndPoint remoteEndPoint_;
};

} // namespace Veltor
