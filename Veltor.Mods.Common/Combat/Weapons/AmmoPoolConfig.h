#pragma once

// The settings of an ammunition pool: which weapon groups draw from it, how
// many rounds it holds and starts with, the state flag it holds once per
// round, and the reload pace that resupplying components read.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class AmmoPoolConfig final : public ComponentConfig {
public:
    std::string PoolName{WeaponMountConfig::PrimaryGroup};
    std::vector<std::string> WeaponGroups{std::string(WeaponMountConfig::PrimaryGroup),
                                          std::string(WeaponMountConfig::SecondaryGroup)};
    // Empty: the pool holds no flag.
    std::string RoundFlagName;
    int32_t RoundCapacity = 1;
    // Below 0, or not below the capacity: the pool starts full.
    int32_t StartingRounds = -1;
    int32_t RoundsPerRefill = 1;
    int32_t RefillInterval = 50;
    // Played at the entity for its owner at each refill step; empty: none.
    std::string RefillSound;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
