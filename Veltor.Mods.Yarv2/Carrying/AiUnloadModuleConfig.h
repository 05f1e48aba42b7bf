#pragma once

// The tuning of a computer participant's unloading, on the participant's
// own entity: which of its carriers set their passengers down, how near
// (in cells) an enemy must come for that, and how often the check runs.
// Names are descriptor names compared exactly.
//
//     AiUnloadModule:
//         CarrierTypes: vanguard-carryall, syndicate-carryall
//         EnemyRadius: 5
//         CheckInterval: 15

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Yarv2 {

class AiUnloadModuleConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> CarrierTypes;
    int32_t EnemyRadius = 5;
    int32_t CheckInterval = 15;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
