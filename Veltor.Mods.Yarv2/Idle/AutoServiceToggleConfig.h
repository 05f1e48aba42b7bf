#pragma once

// A switch of a participant's own entity: while it is on, every Interval
// ticks it starts the repair of the first damaged entity of the participant
// that can be repaired and is not repaired for it yet.
//
//     AutoServiceToggle:
//         Interval: 10

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class AutoServiceToggleConfig final : public ComponentConfig {
public:
    int32_t Interval = 10;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
