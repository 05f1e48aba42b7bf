#pragma once

// A row of pips over a controller: one per unit of its ControlSource's
// Capacity (or PipCount), full for each entity it controls.
//
//     ControlPips:
//         PipStride: 0, -4

#include "Veltor.Mods.Yarv2/Drawing/CountPipsConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class ControlPipsConfig final : public CountPipsConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
