/*
 * Joins the three components with commas and no spaces through fmt.
 */
#include "Veltor.Game/Primitives/Float3Vector.h"

#include <fmt/format.h>

namespace Veltor {

std::string Float3Vector::ToString() const { return fmt::format("{},{},{}", X, Y, Z); }

} // namespace Veltor
