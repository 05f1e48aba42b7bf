#pragma once

// The settings of the order lines an allied entity shows: a chain of
// segments from its centre through the targets of its pending orders, and
// marker sprites at targets that carry one.
//
//     OrderLineDisplay:
//         DisplayTime: 2400
//         MarkerPalette: effect
//
// DisplayTime is in milliseconds of the engine clock: how long the lines
// stay after the entity's orders changed. The first segment takes its own
// thickness and end size.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class OrderLineDisplayConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultMarkerPalette = "effect";

    std::string MarkerPalette{DefaultMarkerPalette};
    int32_t DisplayTime = 2400;
    int32_t FirstSegmentThickness = 1;
    int32_t SegmentThickness = 1;
    int32_t FirstSegmentEndSize = 2;
    int32_t SegmentEndSize = 2;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
