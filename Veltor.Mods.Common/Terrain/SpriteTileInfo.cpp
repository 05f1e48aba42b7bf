/*
 * Describes the two depth fields to the type system on top of what TileInfo describes, once, on
 * the first call.
 */
#include "Veltor.Mods.Common/Terrain/SpriteTileInfo.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& SpriteTileInfo::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteTileInfo>("SpriteTileInfo")
                                      .Base<TileInfo>()
                                      .Field("DepthOffset", &SpriteTileInfo::DepthOffset)
                                      .Field("DepthRamp", &SpriteTileInfo::DepthRamp);
    return info;
}

} // namespace Veltor::Common
