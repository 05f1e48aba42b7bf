#pragma once

// A configured game server, written either as a plain address of host and
// port ("example.org:1234") or as a full URI ("veltor://example.org:1234").

#include "Veltor.Game/Network/Sockets/EndpointList.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class TypeInfo;

struct ServerAddress {
    // Host and port without a scheme; may be absent or empty.
    std::optional<std::string> address;
    // A full URI; may be absent or empty, and wins over address when set.
    std::optional<std::string> uri;

    // What a plain address is read as: this scheme followed by the address.
    static constexpr std::string_view AddressScheme = "veltor://";
    static constexpr std::string_view LogChannel = "network";

    // One endpoint of the URI's host and port, or none when neither text is
    // set. Never raises: a malformed URI, or a host or port that an endpoint
    // refuses (a plain address needs its port), is logged and gives none.
    std::optional<EndpointList> ToEndpointList() const;

    static const TypeInfo& StaticType();
};

} // namespace Veltor
