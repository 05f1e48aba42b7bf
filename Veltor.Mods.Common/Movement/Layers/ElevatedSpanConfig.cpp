/*
 * Checks that a raised span fits the coordinate range and describes the span's fields for the type
 * registry. The object it creates is a bare mark that points back to the configuration.
 */
#include "Veltor.Mods.Common/Movement/Layers/ElevatedSpanConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerAreaMark.h"

#include <fmt/format.h>

#include <cstdint>

namespace Veltor::Common {

void ElevatedSpanConfig::CheckLength(std::string_view owner) const {
    // The sums below are made in 64 bits, because a Length near the 32-bit maximum would overflow
    // int32_t and could slip past the comparison.
    const int64_t along = RunsAlongX() ? Origin.X() : Origin.Y();
    const int64_t across = RunsAlongX() ? Origin.Y() : Origin.X();
    // Length counts steps, not cells, so the last cell lies at along + Length: from 2040, a Length
    // of 7 ends on 2047 and passes, while 8 throws. Across, the strip covers two cells beyond the
    // origin, so 2045 is the last origin that passes.
    if (Length < 0 || along + Length > LargestCellCoordinate || across + 2 > LargestCellCoordinate)
        throw ContentError(fmt::format("The raised span '{}' of '{}' from {} with length {} runs past the largest "
                                       "cell coordinate {}.",
                                       InstanceName, owner, Origin.ToString(), Length, LargestCellCoordinate));
}

std::unique_ptr<Object> ElevatedSpanConfig::Create(EntityInitContext&) const {
    // The mark stores this object's address, so the configuration must outlive it.
    return std::make_unique<LayerAreaMark>(*this);
}

const TypeInfo& ElevatedSpanConfig::StaticType() {
    using C = ElevatedSpanConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ElevatedSpanConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TerrainType", &C::TerrainType)
                                      .Field("Origin", &C::Origin)
                                      .Field("Orientation", &C::Orientation)
                                      .Field("Length", &C::Length)
                                      .Field("Height", &C::Height)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
