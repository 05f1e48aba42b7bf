#pragma once

// A configured value that the producible configuration of a descriptor may
// override: its forced faction, where the descriptor is producible and the
// faction is set and not empty; otherwise the fallback.

#include <string>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

// The result refers to the descriptor's configuration or to the fallback:
// it lives as long as the shorter of the two.
const std::string& ComponentFieldOrDefault(const EntityDescriptor& descriptor, const std::string& fallback);

} // namespace Veltor::Common
