#pragma once

// The sort key that picks what lies nearest a position: the squared
// distance from the position to the centre of the entity an item stands
// for, in 64 bits, so the nearest item has the smallest key.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <utility>

namespace Veltor {

// Selector maps an item to its entity (a SimEntity pointer or reference).
template <class Selector>
class DistanceKey {
public:
    DistanceKey(Selector selector, Int3Position reference) : selector_(std::move(selector)), reference_(reference) {}

    // NullReferenceError when the item stands for no entity.
    template <class T>
    int64_t operator()(const T& item) const {
        const SimEntity* entity = EntityOf(selector_(item));
        if (entity == nullptr) throw NullReferenceError("The item's entity is missing.");
        return SquaredDistance(entity->CenterPosition(), reference_);
    }

private:
    static const SimEntity* EntityOf(const SimEntity* entity) noexcept { return entity; }
    static const SimEntity* EntityOf(const SimEntity& entity) noexcept { return &entity; }

    Selector selector_;
    Int3Position reference_;
};

} // namespace Veltor
