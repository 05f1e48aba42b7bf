/*
 * Formats a resource as its two numbers, so kind 3 with density 7 gives "3,7".
 */
#include "Veltor.Game/Map/CellResource.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

std::string CellResource::ToString() const { return fmt::format("{},{}", Kind, Density); }

std::ostream& operator<<(std::ostream& out, const CellResource& resource) { return out << resource.ToString(); }

} // namespace Veltor
