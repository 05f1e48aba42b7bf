#pragma once

// Put on the world descriptor, forces a terrain type onto the cells that
// terrain further down the map hides on screen, once the world has loaded.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class HiddenCellTerrainConfig final : public ComponentConfig {
public:
    std::string TerrainType = "Hidden";

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
