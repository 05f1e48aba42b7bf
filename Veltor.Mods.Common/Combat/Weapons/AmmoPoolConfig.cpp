/*
 * Describes the settings of an ammunition pool to the type system and builds the pool from them.
 * Create ties the two together: the AmmoPool it returns reads its limits from this object.
 */
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"

namespace Veltor::Common {

// The pool stores a pointer to this config rather than a copy, so the config must live at least as
// long as each pool made from it.
std::unique_ptr<Object> AmmoPoolConfig::Create(EntityInitContext&) const { return std::make_unique<AmmoPool>(*this); }

const TypeInfo& AmmoPoolConfig::StaticType() {
    // The marker names no field itself, so it has to stay directly after RoundFlagName, the field
    // that holds a flag name.
    static const TypeInfo& info = TypeInfo::Describe<AmmoPoolConfig>("AmmoPoolConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PoolName", &AmmoPoolConfig::PoolName)
                                      .Field("WeaponGroups", &AmmoPoolConfig::WeaponGroups)
                                      .Field("RoundFlagName", &AmmoPoolConfig::RoundFlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("RoundCapacity", &AmmoPoolConfig::RoundCapacity)
                                      .Field("StartingRounds", &AmmoPoolConfig::StartingRounds)
                                      .Field("RoundsPerRefill", &AmmoPoolConfig::RoundsPerRefill)
                                      .Field("RefillInterval", &AmmoPoolConfig::RefillInterval)
                                      .Field("RefillSound", &AmmoPoolConfig::RefillSound)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
