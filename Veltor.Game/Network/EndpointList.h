#pragma once

// The endpoints under which one game host may be reached, tried in order.

#include "Veltor.Game/Network/NetworkEndpoint.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class EndpointList {
public:
    EndpointList() = default;
    explicit EndpointList(std::vector<NetworkEndpoint> endpoints) : endpoints_(std::move(endpoints)) {}

    // A list of the one endpoint; the endpoint's errors for a bad host or port.
    static EndpointList CreateSingle(std::string host, int32_t port);

    std::span<const NetworkEndpoint> Endpoints() const noexcept { return endpoints_; }
    std::size_t Count() const noexcept { return endpoints_.size(); }

    friend bool operator==(const EndpointList&, const EndpointList&) = default;

private:
    std::vector<NetworkEndpoint> endpoints_;
};

} // namespace Veltor
