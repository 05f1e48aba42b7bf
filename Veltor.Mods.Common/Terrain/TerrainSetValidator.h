#pragma once

// A configuration of the world's rules that checks terrain set definitions
// (the developer's terrain set check runs every one the world descriptor
// carries over every terrain set).

#include <functional>
#include <string_view>

namespace Veltor::Common {

class TerrainTileSet;

class TerrainSetValidator {
public:
    using Report = std::function<void(std::string_view line)>;

    virtual ~TerrainSetValidator() = default;

    // Reports each problem as one line; true when the set is at fault.
    virtual bool ValidateTerrainSet(const TerrainTileSet& terrainSet, const Report& report) const = 0;

protected:
    TerrainSetValidator() = default;
    TerrainSetValidator(const TerrainSetValidator&) = default;
    TerrainSetValidator& operator=(const TerrainSetValidator&) = default;
};

} // namespace Veltor::Common
