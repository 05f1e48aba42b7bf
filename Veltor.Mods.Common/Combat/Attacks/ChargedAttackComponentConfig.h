#pragma once

// The settings of an attack component that must charge up before it fires:
// the charge needed (also its upper bound), what each tick of trying to
// attack adds and each other tick takes away, and the state flag held while
// any charge is left.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ChargedAttackComponentConfig final : public AttackComponentConfig {
public:
    std::string ChargingFlagName;
    int32_t ChargeNeeded = 25;
    int32_t ChargeGain = 1;
    int32_t ChargeLoss = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
