/*
 * Holds the sequence lists for each slope, serves them by ramp value and makes the layer that uses
 * them. The layer reads the lists when its world loads, not when it is made, so the configuration
 * must outlive it.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/SlopeDecorationLayer.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

// Returns the field itself, not a copy. Flat ground (0) and values from 5 up throw.
const SlopeDecorationLayerConfig::SlopeTable& SlopeDecorationLayerConfig::SlopeSequences(int32_t ramp) const {
    switch (ramp) {
    case 1: return SlopeSequences1;
    case 2: return SlopeSequences2;
    case 3: return SlopeSequences3;
    case 4: return SlopeSequences4;
    default: throw ArgumentOutOfRangeError("ramp", fmt::format("No slope table for ramp value {}.", ramp));
    }
}

std::unique_ptr<Object> SlopeDecorationLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SlopeDecorationLayer>(context.World(), *this, Common::EntitySequences(context));
}

const TypeInfo& SlopeDecorationLayerConfig::StaticType() {
    using C = SlopeDecorationLayerConfig;
    // No slope table is marked as required here. One left empty is refused later, when a layer
    // with sequences builds its tables.
    static const TypeInfo& info = TypeInfo::Describe<C>("SlopeDecorationLayerConfig")
                                      .Base<Common::CellDecorationLayerConfig>()
                                      .Field("SlopeSequences1", &C::SlopeSequences1)
                                      .Field("SlopeSequences2", &C::SlopeSequences2)
                                      .Field("SlopeSequences3", &C::SlopeSequences3)
                                      .Field("SlopeSequences4", &C::SlopeSequences4)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
