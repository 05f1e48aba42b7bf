#pragma once

// What the host's map status cache needs of the loaded content for one map:
// the facts its status is made of, read while the map's rules are built,
// and the content's map checks. The content side implements it; the host
// gets it through HostContent.

#include <cstdint>
#include <functional>
#include <string_view>

namespace Veltor {

class MapStatusChecks {
public:
    struct MapFacts {
        // The map asks to be checked before it is played.
        bool NeedsCheck = false;
        // The map brings rules of its own.
        bool BringsRules = false;
        // The map's player definitions: a match tells its participants apart
        // in 64-bit masks, so a map with 64 or more cannot be played.
        int32_t DefinitionCount = 0;
    };
    using Report = std::function<void(std::string_view message)>;

    virtual ~MapStatusChecks() = default;

    // Builds the map's rules (kept for its checks) and tells its facts.
    // Called on the host thread.
    virtual MapFacts Examine(std::string_view mapId) = 0;
    // Runs every map check of the content over the map with the rules
    // Examine built, reporting through the two callbacks. Called on a
    // background thread of the status cache.
    virtual void RunLintChecks(std::string_view mapId, const Report& onError, const Report& onWarning) = 0;

protected:
    MapStatusChecks() = default;
    MapStatusChecks(const MapStatusChecks&) = default;
    MapStatusChecks& operator=(const MapStatusChecks&) = default;
};

} // namespace Veltor
