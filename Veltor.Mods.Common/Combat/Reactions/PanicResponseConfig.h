#pragma once

// Makes the entity panic for PanicTicks frames when it is hurt or alarmed:
// it drops what it was doing, runs to a free neighbouring cell (of one of
// the FleeTerrain types, when listed) whenever it is idle, moves at
// PanicSpeedPercent and shows the PanicSequence variant of its sequences.
// A new trigger during a panic starts the count again.
//
//     PanicResponse:
//         FleeTerrain: Clear, Road
//         DamagePanicPercent: 50

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class PanicResponseConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultPanicSequence = "panic-";

    std::set<std::string> FleeTerrain;
    std::string PanicSequence{DefaultPanicSequence};
    int32_t DamagePanicPercent = 100;
    int32_t PanicTicks = 250;
    int32_t PanicSpeedPercent = 200;
    int32_t AlarmPanicPercent = 20;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
