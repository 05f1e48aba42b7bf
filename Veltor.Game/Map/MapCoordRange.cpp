/*
 * Joins the text of both corners with the separator, and streams that same text.
 */
#include "Veltor.Game/Map/MapCoordRange.h"

#include <ostream>

namespace Veltor {

std::string MapCoordRange::ToString() const { return topLeft_.ToString() + Separator + bottomRight_.ToString(); }

std::ostream& operator<<(std::ostream& out, const MapCoordRange& range) { return out << range.ToString(); }

} // namespace Veltor
