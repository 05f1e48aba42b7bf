#pragma once

// The rules of an entity a tether beam can catch: the flag of the external
// flag granter that shows the tether, the damage of a fatal drop, and how
// the tether carries it (the height above the puller, the pull per tick and
// the slack within which it is not pulled sideways).
//
//     Tethered:
//         TetherFlag: tethered
//         HoverHeight: 2048

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class TetheredConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultTetherFlag = "tethered";

    std::string TetherFlag{DefaultTetherFlag};
    DamageKindSet DropDamageTypes;
    int32_t HoverHeight = 2048;
    int32_t PullSpeed = 256;
    int32_t PullSlack = 2048;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
