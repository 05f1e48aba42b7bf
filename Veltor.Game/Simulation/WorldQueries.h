#pragma once

// The nearest of a set of entities or positions. Distances are compared
// squared in 64 bits, so nothing is rounded; of equally near elements the
// first in sequence order wins.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {

class SimEntity;

// dx*dx + dy*dy + dz*dz in int64, the offset taken with int32 wrapping.
int64_t SquaredDistance(Int3Position a, Int3Position b) noexcept;

// The element nearest to the position; null (or the default position) for
// an empty sequence.
SimEntity* ClosestTo(std::span<SimEntity* const> entities, Int3Position position);
// The same to the entity's centre; ArgumentNullError for a null entity.
SimEntity* ClosestTo(std::span<SimEntity* const> entities, const SimEntity* entity);
Int3Position ClosestPositionTo(std::span<const Int3Position> positions, Int3Position position);

// The nearest element by the selector's position.
template <class T, class Selector>
const T* ClosestTo(std::span<const T> items, Selector&& positionOf, Int3Position position) {
    const T* best = nullptr;
    int64_t bestDistance = 0;
    for (const T& item : items) {
        int64_t d = SquaredDistance(positionOf(item), position);
        if (best == nullptr || d < bestDistance) {
            best = &item;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace Veltor
