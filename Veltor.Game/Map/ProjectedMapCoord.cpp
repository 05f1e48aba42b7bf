/*
 * Prints projected coordinates through MapCoord, so both types share one text form.
 */
#include "Veltor.Game/Map/ProjectedMapCoord.h"

#include <ostream>

namespace Veltor {

std::string ProjectedMapCoord::ToString() const { return ToMapCoord().ToString(); }

std::ostream& operator<<(std::ostream& out, const ProjectedMapCoord& coord) { return out << coord.ToString(); }

} // namespace Veltor
