/*
 * Writes a range's text form by joining its corners' texts, and streams that same text.
 */
#include "Veltor.Game/Map/CellRange.h"

#include <ostream>

namespace Veltor {

std::string CellRange::ToString() const { return topLeft_.ToString() + Separator + bottomRight_.ToString(); }

std::ostream& operator<<(std::ostream& out, const CellRange& range) { return out << range.ToString(); }

} // namespace Veltor
