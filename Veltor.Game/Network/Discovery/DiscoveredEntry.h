#pragma once

// One game found on the local network: its key (a service key for a
// DNS-SD advertisement, the endpoint text for a probe reply) and its info
// text.

#include <string>

namespace Veltor {

struct DiscoveredEntry {
    std::string Key;
    std::string Info;

    DiscoveredEntry() = default;
    DiscoveredEntry(std::string key, std::string info) : Key(std::move(key)), Info(std::move(info)) {}

    friend bool operator==(const DiscoveredEntry&, const DiscoveredEntry&) = default;
};

} // namespace Veltor
