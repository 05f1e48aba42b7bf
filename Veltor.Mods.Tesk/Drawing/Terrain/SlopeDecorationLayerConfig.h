#pragma once

// A cell decoration layer whose decorations on the four simple slopes
// (ramp values 1..4) use sequences drawn for that slope: per slope, the
// sequence names of the layer's image by decoration type. It makes the
// SlopeDecorationLayer.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {

class SlopeDecorationLayerConfig : public Common::CellDecorationLayerConfig {
public:
    using SlopeTable = OrderedMap<std::string, std::vector<std::string>>;

    SlopeTable SlopeSequences1;
    SlopeTable SlopeSequences2;
    SlopeTable SlopeSequences3;
    SlopeTable SlopeSequences4;

    // The table of the ramp value, 1..4.
    const SlopeTable& SlopeSequences(int32_t ramp) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
