#include "Veltor.Mods.Common/Helpers/DetourCost.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntegerMath.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

int32_t DetourCost(Int3Position cell, Int3Position home, Int3Position entity, int32_t weight) {
    const Int3Offset a = cell - home;
    const Int3Offset b = cell - entity;
    const Int3Offset c = entity - home;
    const int64_t squaredA = a.LengthSquared();
    const int64_t squaredB = b.LengthSquared();
    if (squaredA == 0 || squaredB == 0) return 0;
    // Non-zero integer vectors have floor roots of 1 or more.
    const int64_t lengthA = IntegerSqrt64(squaredA);
    const int64_t lengthB = IntegerSqrt64(squaredB);
    // 1024 times the cosine of the angle at the cell.
    const int64_t cosine = (squaredA + squaredB - c.LengthSquared()) * 512 / lengthA / lengthB;
    const int64_t cost = int64_t{weight} / 2 + int64_t{weight} * cosine / 2048;
    return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, std::numeric_limits<int32_t>::max() - 1));
}

} // namespace Veltor::Common
