/*
 * Describes the fields of a span entry and creates a LayerAreaMark for it; the span's cells are
 * worked out by ElevatedCellLayer, which reads these entries from the world entity's descriptor.
 */
#include "Veltor.Mods.Common/Movement/ElevatedSpanConfig.h"

#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/LayerAreaMark.h"

namespace Veltor::Common {

// The mark is made from this entry alone; the init context plays no part.
std::unique_ptr<Object> ElevatedSpanConfig::Create(EntityInitContext&) const {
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
