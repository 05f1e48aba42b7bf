/*
 * Hashes an entry and prints it for diagnostics; both accept an entry without an entity, which
 * adds 0 to the hash and prints as "(none)".
 */
#include "Veltor.Game/Presentation/EntityPolygonEntry.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <fmt/format.h>

namespace Veltor {

int32_t EntityPolygonEntry::GetHashCode() const {
    return (Entity != nullptr ? Entity->Hash() : 0) ^ Polygon.GetHashCode();
}

std::string EntityPolygonEntry::ToString() const {
    return fmt::format("{}: {}", Entity != nullptr ? Entity->ToString() : std::string("(none)"),
                       Polygon.BoundingRect().ToString());
}

} // namespace Veltor
