#pragma once

// What the join windows read of a connection to a game host: its state,
// which the network thread writes (read with acquire ordering), the
// endpoints it was made for and the text of its failure. Connections that
// never join a host (local echo, replays) do not implement it.

#include "Veltor.Game/Network/ConnectionState.h"

#include <optional>
#include <string>

namespace Veltor {

class EndpointList;

class JoinableConnection {
public:
    virtual ~JoinableConnection() = default;

    virtual ConnectionState State() const noexcept = 0;
    virtual const EndpointList& Endpoints() const noexcept = 0;
    // None while nothing failed.
    virtual std::optional<std::string> ErrorText() const = 0;

protected:
    JoinableConnection() = default;
    JoinableConnection(const JoinableConnection&) = default;
    JoinableConnection& operator=(const JoinableConnection&) = default;
};

} // namespace Veltor
