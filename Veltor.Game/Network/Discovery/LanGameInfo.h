#pragma once

// The game a DNS-SD advertisement describes: its TXT record holds the
// game's info text in keyed chunks (DiscoveryCodec::EncodeChunks).

#include <map>
#include <string>

namespace Veltor {

class LanGameInfo {
public:
    // The TXT entries keyed by ordinal comparison. False with a reason for
    // a record that is incomplete or damaged.
    static bool TryParseTxt(const std::map<std::string, std::string>& txt, std::string& info, std::string& reason);
};

} // namespace Veltor
