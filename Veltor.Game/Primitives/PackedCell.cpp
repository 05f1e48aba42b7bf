/*
 * Writes a cell as text; the stream operator goes through ToString, so both give the same form.
 */
#include "Veltor.Game/Primitives/PackedCell.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

std::string PackedCell::ToString() const {
    if (Layer() == 0) return fmt::format("{},{}", X(), Y());
    return fmt::format("{},{},{}", X(), Y(), Layer());
}

std::ostream& operator<<(std::ostream& out, const PackedCell& cell) { return out << cell.ToString(); }

} // namespace Veltor
