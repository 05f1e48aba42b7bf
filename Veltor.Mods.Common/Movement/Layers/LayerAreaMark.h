#pragma once

// The runtime side of a configuration that only declares an area of a
// movement layer on the world's definition (a raised span, a footprint
// section): the layer reads the configuration when the world loads, and
// this keeps it on the world entity without any behaviour of its own.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor {
class ComponentConfig;
}

namespace Veltor::Common {

// The largest X or Y a cell can have (cells pack them in 12 signed bits);
// an area reaching past it would wrap around onto other cells.
inline constexpr int32_t LargestCellCoordinate = 2047;

class LayerAreaMark final : public Object {
public:
    explicit LayerAreaMark(const ComponentConfig& config) noexcept : config_(&config) {}
    const ComponentConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ComponentConfig* config_;
};

} // namespace Veltor::Common
