#pragma once

// The extra cost of working at a cell on the way between an entity and the
// place it returns to (its host, its link): about 0 for a cell on the
// segment between the two, about weight / 2 beside them and about weight
// for a cell beyond either end. It comes from the cosine of the angle at
// the cell between the directions to the home and to the entity, in
// integer maths: 64-bit squared lengths, floor square roots and divisions
// truncating toward zero, so that every participant gets the same value.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>

namespace Veltor::Common {

// 0 when the cell's position coincides with the home or the entity (the
// zero vectors are tested before any division). The result is kept within
// 0..INT32_MAX - 1: the floor roots can take the cosine a little past ±1,
// and a path search must see neither a negative cost nor the blocked value.
int32_t DetourCost(Int3Position cell, Int3Position home, Int3Position entity, int32_t weight);

} // namespace Veltor::Common
