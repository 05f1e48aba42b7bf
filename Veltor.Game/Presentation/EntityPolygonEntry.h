#pragma once

// An entity with the interaction polygon the entity index holds for it.

#include "Veltor.Game/Primitives/Polygon.h"

#include <string>

namespace Veltor {

class SimEntity;

struct EntityPolygonEntry {
    SimEntity* Entity = nullptr;
    Veltor::Polygon Polygon;

    // The entity's hash XOR the polygon's.
    int32_t GetHashCode() const;
    // "<entity>: <bounding rectangle>", for diagnostics.
    std::string ToString() const;
};

} // namespace Veltor
