#pragma once

// Put on the editor world's descriptor: the map editor's store of the
// entities placed on the map (see MapEntityRegistry). BinSize is the bin
// edge of its screen index in pixels and, over the tile width, of its cell
// index in cells.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>

namespace Veltor::Common {

class MapEntityRegistryConfig final : public ComponentConfig {
public:
    int32_t BinSize = 250;
    // Three eighths of a cell; read by the editor's tools.
    WorldLength LengthSetting{384};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
