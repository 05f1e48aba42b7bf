#pragma once

// What the launch arguments ask to start once the content is set up: a join
// text to hand to the direct connection, a server to connect to, a file to
// open, or other installed content to switch to. Read once from the
// arguments; an absent key is the empty text.
//
//     Launch.Join=veltor-join:abc     Launch.Connect=host:1234
//     Launch.Open=/path/match.vrep    Launch.Content=other-package

#include "Veltor.Game/Network/Sockets/EndpointList.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class LaunchArguments;

class LaunchRecord {
public:
    static constexpr std::string_view DirectConnectKey = "Launch.Join";
    static constexpr std::string_view ConnectKey = "Launch.Connect";
    static constexpr std::string_view FileKey = "Launch.Open";
    static constexpr std::string_view ContentKey = "Launch.Content";

    LaunchRecord() = default;
    explicit LaunchRecord(const LaunchArguments& arguments);

    std::string DirectConnect;
    std::string Connect;
    std::string File;
    std::string ContentId;

    // The server of the connect text, or none for an empty text or one that
    // names no server.
    std::optional<EndpointList> ConnectionTarget() const;
};

} // namespace Veltor
