// Text as a typed game address: endpoint-list parsing never raises (no join
// service is registered, so a link resolves to nothing) and what it accepts
// is a usable host and port; the IP end point parser likewise.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Veltor::EndpointList> list;
    if (Veltor::EndpointList::TryParse(text, list)) {
        Check(list && list->Count() == 1);
        const Veltor::NetworkEndpoint& endpoint = list->Endpoints()[0];
        Check(!endpoint.Host().empty() && endpoint.Port() >= 1 && endpoint.Port() <= 65535);
    } else {
        Check(!list);
    }

    if (std::optional<Veltor::IpEndPoint> endpoint = Veltor::IpEndPoint::TryParse(text)) {
        std::optional<Veltor::IpEndPoint> again = Veltor::IpEndPoint::TryParse(endpoint->ToString());
        Check(again && *again == *endpoint);
    }
    return 0;
}
