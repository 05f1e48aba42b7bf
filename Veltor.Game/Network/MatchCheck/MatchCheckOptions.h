#pragma once

// What the launch values ask of the network match check. Problems never
// raise: they give options that are not Valid, with one reason in Error.

#include "Veltor.Game/Network/Sockets/EndpointList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

struct MatchCheckOptions {
    static constexpr std::string_view ModeKey = "CheckMode";
    static constexpr std::string_view EndpointKey = "CheckEndpoint";
    static constexpr std::string_view DiscoverKey = "CheckDiscover";
    static constexpr std::string_view BuildIdentityKey = "CheckBuildIdentity";
    static constexpr std::string_view RunIdentityKey = "CheckRunIdentity";
    static constexpr std::string_view OwnTokenKey = "CheckOwnToken";
    static constexpr std::string_view PeerTokenKey = "CheckPeerToken";
    static constexpr std::string_view MapKey = "CheckMap";
    static constexpr std::string_view PortKey = "CheckPort";
    static constexpr std::string_view RunNameKey = "CheckRunName";
    static constexpr std::string_view FrameTargetKey = "CheckFrameTarget";
    static constexpr std::string_view TimeoutKey = "CheckTimeout";
    static constexpr std::string_view DefaultMapName = "Check Field";

    static constexpr int32_t HostMode = 1;
    static constexpr int32_t ClientMode = 2;

    std::string Endpoint;
    std::string MapName;
    std::string RunName;
    std::string BuildIdentity;
    std::string RunIdentity;
    std::string OwnToken;
    std::string PeerToken;
    std::string Error;
    bool Valid = false;
    int32_t Mode = 0;
    int32_t Discover = 0;
    int32_t Port = 1234;
    int32_t FrameTarget = 100;
    int32_t TimeoutSeconds = 120;

    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

    // Reads the keys above; values are trimmed of white space. Without a
    // mode nothing is asked for (not Valid, no Error).
    static MatchCheckOptions FromLookup(const Lookup& lookup);

    // The one endpoint of Endpoint; false when it does not parse.
    bool TryGetEndpoint(std::optional<EndpointList>& endpoints) const;
};

} // namespace Veltor
