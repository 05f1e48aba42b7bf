#pragma once

// The one-value listings of components whose value may depend on the map
// being played: each yields the configured value at most once. The map name
// is the one the caller has for the world's map.

#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class SingleValueListings {
public:
    // The value, once.
    static Generator<int32_t> ValueOnce(int32_t value);
    // The value when no map is named or the named one is being played.
    static Generator<int32_t> ForNamedMap(int32_t value, std::optional<std::string> mapName, std::string mapPlayed);
    // The value unless a non-empty allow list lacks the map being played or
    // the deny list holds it.
    static Generator<int32_t> ForAllowedMap(int32_t value, std::vector<std::string> allow,
                                            std::vector<std::string> deny, std::string mapPlayed);
};

} // namespace Veltor::Common
