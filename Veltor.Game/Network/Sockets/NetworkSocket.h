#pragma once

// A connected stream socket as the network connection sees it: a readable
// and writable Stream that can be shut down from another thread. Keeping it
// this narrow lets tests and fuzzers put a socket of their own in place.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace Veltor {

class NetworkSocket : public Stream {
public:
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return true; }

    // Read blocks until bytes arrive and returns 0 once the peer closed the
    // connection or Shutdown was called; Write sends every byte or raises
    // IoError. One reader and one writer may work at the same time.

    // Ends both directions: a blocked Read returns 0, later writes raise
    // IoError. Any thread, any number of times.
    virtual void Shutdown() noexcept = 0;

    virtual IpEndPoint RemoteEndPoint() const = 0;

protected:
    NetworkSocket() = default;
};

// Opens a connection to an end point; raises (IoError) when it cannot. A
// stop request gives up the attempt (OperationCanceledError).
using NetworkSocketConnector =
    std::function<std::unique_ptr<NetworkSocket>(const IpEndPoint& endPoint, std::stop_token stop)>;

} // namespace Veltor
