/*
 * Finds nearest entities and positions by passing selectors to the header's template and turning
 * its element pointer into a plain result.
 */
#include "Veltor.Game/Simulation/WorldQueries.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

int64_t SquaredDistance(Int3Position a, Int3Position b) noexcept {
    Int3Offset d = a - b;
    // Widened before multiplying: an offset of 100000 squares to 10000000000, beyond int32.
    return int64_t{d.X} * d.X + int64_t{d.Y} * d.Y + int64_t{d.Z} * d.Z;
}

SimEntity* ClosestTo(std::span<SimEntity* const> entities, Int3Position position) {
    // The template returns a pointer into the span, hence the dereference below. The selector
    // reads every element, so none may be null.
    const auto* best = ClosestTo<SimEntity*>(
        entities, [](SimEntity* e) { return e->CenterPosition(); }, position);
    return best == nullptr ? nullptr : *best;
}

SimEntity* ClosestTo(std::span<SimEntity* const> entities, const SimEntity* entity) {
    if (entity == nullptr) throw ArgumentNullError("entity");
    return ClosestTo(entities, entity->CenterPosition());
}

Int3Position ClosestPositionTo(std::span<const Int3Position> positions, Int3Position position) {
    const Int3Position* best = ClosestTo<Int3Position>(
        positions, [](Int3Position p) { return p; }, position);
    // An empty span gives the default position, which looks the same as a real match there.
    return best == nullptr ? Int3Position() : *best;
}

} // namespace Veltor
