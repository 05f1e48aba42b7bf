/*
 * Computes depth keys from an entity's centre, directly or through a bound function.
 */
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

int32_t DepthKeyWithOffset(const SimEntity& entity, Int3Position position, int32_t bias) {
    Int3Offset d = entity.CenterPosition() - position;
    // -fwrapv: the sum wraps around in 32 bits.
    return bias + d.Y + d.Z;
}

std::function<int32_t(Int3Position)> DepthKeyFunction(const SimEntity& entity, int32_t bias) {
    // The entity is captured by reference, so each call reads its current centre. With bias 1000
    // and an offset of Y 100 and Z 50, the key is 1000 - 150 = 850.
    return [&entity, bias](Int3Position position) { return DepthKeyWithOffset(entity, position, bias); };
}

} // namespace Veltor::Common
