/*
 * Builds a one-endpoint list by constructing the endpoint in place and moving the vector in.
 */
#include "Veltor.Game/Network/EndpointList.h"

namespace Veltor {

EndpointList EndpointList::CreateSingle(std::string host, int32_t port) {
    std::vector<NetworkEndpoint> endpoints;
    endpoints.emplace_back(std::move(host), port);
    return EndpointList(std::move(endpoints));
}

} // namespace Veltor
