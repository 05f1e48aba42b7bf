#pragma once

// The rules by which a ground mover crosses terrain. The path search keys
// its connectivity graphs by them; here they are only passed through.

namespace Veltor::Common {

class TerrainMovementRules {
public:
    virtual ~TerrainMovementRules() = default;
};

} // namespace Veltor::Common
