#pragma once

// A row of pips over a docking spawner: one per child type (or PipCount),
// full for each child that is docked (alive and not launched).
//
//     ChildPips:
//         Position: BottomLeft

#include "Veltor.Mods.Yarv2/Drawing/CountPipsConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class ChildPipsConfig final : public CountPipsConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
