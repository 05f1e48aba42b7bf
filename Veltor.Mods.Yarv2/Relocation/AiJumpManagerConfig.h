#pragma once

// The jumping of a computer participant, on the participant's own entity:
// which units can jump, how often the idle ones are sent, and the ring of
// cells around a jumper a jump goes to. Distances are in cells.
//
//     AiJumpManager:
//         JumperTypes: jumper
//         CheckInterval: 75
//         JumpMinDistance: 3
//         JumpMaxDistance: 6

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Yarv2 {

class AiJumpManagerConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> JumperTypes;
    int32_t CheckInterval = 75;
    int32_t JumpMinDistance = 3;
    int32_t JumpMaxDistance = 6;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
